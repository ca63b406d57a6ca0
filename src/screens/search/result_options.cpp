/*
 * Draws the row of search options: the AI switch, the sort order, the filter chips, the price and
 * text fields and the stores menu. Each control writes straight into App, and the offers
 * themselves are neither filtered nor sorted here. Only the AI switch saves the session; the other
 * controls change App and leave it at that.
 */
#include "screens/search/result_options.h"

#include <algorithm>

#include "app/ai_jobs.h"
#include "app/budget_actions.h"
#include "app/saving.h"
#include "app/widgets.h"

namespace quilora {
namespace {

constexpr float OPTION_SIZE = 12.5f;

void show_ai_switch(Ui& ui, App& app) {
    const bool ready = check_ai_ready(app);
    if (ui.checkbox("Búsqueda con IA", app.busqueda_ia, ready)
            .tooltip(ready ? "La IA entiende qué buscas, elige las tiendas que lo venden y aparta "
                             "lo que no es. Los precios siempre vienen de las tiendas."
                           : "Configura una IA en Asistente (Ollama gratis, Claude u otra) para "
                             "usarla")
            .changed) {
        // The checkbox has already written the new value into app.busqueda_ia, so only the saving
        // remains.
        save_session(app);
    }
}

std::string sort_label(const App& app, SortOrder order) {
    switch (order) {
        case SortOrder::PerPiece:
            return "Por pieza";
        case SortOrder::Price:
            return "Precio";
        case SortOrder::Store:
            return "Tienda";
        case SortOrder::Nearest:
            return "Más cerca";
        default:
            // Cheapest lands here. Its label names the wanted count, so the text changes whenever
            // that count does.
            return fmt::format("Más barato para {}", parse_piece_count(app));
    }
}

void show_sort_choices(Ui& ui, App& app) {
    using enum SortOrder;
    for (const SortOrder order : {Cheapest, PerPiece, Price, Nearest, Store}) {
        if (ui.entry(sort_label(app, order), app.sort_order == order).clicked) {
            app.sort_order = order;
        }
    }
}

void show_filter_chip(Ui& ui, std::string_view text, bool& on) {
    // on refers to the filter itself, so the flip takes effect at once, while the chip just drawn
    // still shows the old state.
    if (chip_button(ui, text, on).clicked) on = !on;
}

void show_piece_chip(Ui& ui, App& app, PieceFilter filter, std::string_view text,
                     std::string_view explanation) {
    const bool on = app.piece_filter == filter;
    if (chip_button(ui, text, on).tooltip(explanation).clicked) {
        // Both piece chips share one value, so at most one is lit: clicking the lit one goes back
        // to All, and clicking the other switches over.
        app.piece_filter = on ? PieceFilter::All : filter;
    }
}

void show_store_choices(Ui& ui, App& app) {
    // The set holds the stores that are hidden, not those shown, so a store that turns up for the
    // first time starts out visible.
    std::set<std::string>& hidden = app.filters.tiendas_ocultas;
    for (const StoreStatus& row : app.store_status) {
        // Counted without looking at the hidden set, so a store keeps its number after being
        // unticked.
        const auto offers = std::ranges::count(app.offers, row.name, &Offer::store);
        bool shown = !hidden.contains(row.name);
        if (!ui.checkbox(fmt::format("{} ({})", row.name, offers), shown).changed) continue;
        // The checkbox has changed this local, so it now holds the new state: ticked means taking
        // the name out of the hidden set.
        if (shown) {
            hidden.erase(row.name);
        } else {
            hidden.insert(row.name);
        }
    }
}

void show_stores_menu(Ui& ui, App& app) {
    // Counted over the stores of this search, so a hidden name that is not among them does not
    // lower the figure. With 8 stores and 2 of them hidden the menu reads "Tiendas (6/8)".
    const auto shown = std::ranges::count_if(app.store_status, [&](const StoreStatus& row) {
        return !app.filters.tiendas_ocultas.contains(row.name);
    });
    ui.menu(fmt::format("Tiendas ({}/{})", shown, app.store_status.size()), {.size = OPTION_SIZE},
            [&] { show_store_choices(ui, app); });
}

}  // namespace

void show_options_row(Ui& ui, App& app) {
    ResultFilters& filters = app.filters;
    ui.wrap({.gap = 6}, [&] {
        show_ai_switch(ui, app);
        // The title changes with the order and the piece count, so the combo gets a fixed id of
        // its own.
        ui.combo("Ordenar: " + sort_label(app, app.sort_order),
                 {.id = "orden", .width = 226, .size = OPTION_SIZE},
                 [&] { show_sort_choices(ui, app); });
        show_filter_chip(ui, "Mayoreo", filters.mayoreo);
        show_filter_chip(ui, "✔ Certificadas", filters.certificadas);
        show_filter_chip(ui, "Con existencia", filters.con_existencia);
        show_filter_chip(ui, "Promociones", filters.promociones);
        show_piece_chip(ui, app, PieceFilter::Loose, "Sueltos",
                        "Lo que se vende por pieza o en caja de piezas iguales");
        show_piece_chip(ui, app, PieceFilter::Kits, "Kits", "Juegos y sets de piezas surtidas");
        ui.field(filters.precio_max, {.hint = "Precio máx.", .width = 92, .size = OPTION_SIZE});
        ui.field(filters.que_diga, {.hint = "Que diga…", .width = 120, .size = OPTION_SIZE});
        // Before there is any store status the menu would only read "0/0" and open empty.
        if (!app.store_status.empty()) show_stores_menu(ui, app);
    });
}

}  // namespace quilora
