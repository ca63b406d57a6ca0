/*
 * Shows how the search went in each store and how the AI read the query. show_manual_stores turns
 * the entries of app.store_status into chips, and a failed store becomes a link to its own search
 * page when its settings are found. show_search_bar describes app.interpretation and offers two
 * links: one shows or hides the results set aside, the other repeats the search without the AI.
 */
#include "screens/search/search_progress.h"

#include "app/links.h"
#include "app/search_jobs.h"
#include "app/widgets.h"
#include "base/text.h"
#include "settings/store_scope.h"
#include "sources/store_search.h"

namespace quilora {
namespace {

constexpr float CHIP_SIZE = 11.5f;

void show_chip_text(Ui& ui, Color dot, std::string_view text) {
    show_dot(ui, dot);
    ui.label(text, one_line(secondary_text(CHIP_SIZE)));
}

// The link needs the store's settings, which are found by name. If no store has that name, the
// chip is plain text with the error cut to 34 characters.
void show_failed_store(Ui& ui, App& app, const StoreStatus& row) {
    const Fuente* store = find_store(app.config, row.name);
    if (!store) {
        return show_chip_text(ui, palette().danger,
                              fmt::format("{}: {}", row.name, truncate_text(row.error, 34)));
    }
    // The error's own text tells the two cases apart: the prefix "manual: " gives the warning
    // colour and asks the user to search there, and any other error gives the danger colour.
    // Changing that prefix where errors are made changes the chip.
    const bool manual = row.error.starts_with("manual: ");
    const Color color = manual ? palette().warning : palette().danger;
    show_dot(ui, color);
    if (ui.label(row.name + (manual ? ": búscala tú ↗" : ": abrir ↗"),
                 one_line({.size = CHIP_SIZE, .color = color, .clickable = true}))
            .tooltip(row.error + "\nNo se pudo leer sola: se abre la búsqueda en tu navegador.")
            .clicked) {
        // Uses the query that was searched, not app.query, which the user may have edited since.
        open_link(app, build_store_search_link(app.services, *store, app.searched_query));
    }
}

// A store that answered with no results keeps its chip, with a count of 0 in the muted colour.
void show_store_chip(Ui& ui, App& app, const StoreStatus& row) {
    switch (row.state) {
        case StoreStatus::State::Pending:
            return show_chip_text(ui, palette().warning, row.name + "…");
        case StoreStatus::State::Done:
            return show_chip_text(ui, row.count > 0 ? palette().accent : palette().text_muted,
                                  fmt::format("{}: {}", row.name, row.count));
        case StoreStatus::State::Failed:
            return show_failed_store(ui, app, row);
    }
}

// An empty brand or presentation is left out. The categories are named just when chose_stores is
// true, which the caller passes when the user left the scope empty.
void show_reading(Ui& ui, const Interpretacion& reading, bool chose_stores) {
    std::string product = "producto: " + reading.producto;
    if (!reading.marca.empty()) product += " · marca: " + reading.marca;
    if (!reading.presentacion.empty()) product += " · presentación: " + reading.presentacion;
    ui.label(product, {.size = 12});
    ui.label(fmt::format("· buscó \"{}\"", reading.busqueda), secondary_text(12));
    if (!chose_stores || reading.categorias.empty()) return;

    std::vector<std::string_view> labels;
    for (const std::string& key : reading.categorias) labels.push_back(category_label(key));
    ui.label("· en " + join(labels, ", "), secondary_text(12));
}

// The same link works both ways: its text depends on app.show_set_aside, and a click flips it. The
// caller skips it when no name is hidden.
void show_set_aside_link(Ui& ui, App& app) {
    const std::size_t count = app.hidden_names.size();
    const std::string text = app.show_set_aside
                                 ? fmt::format("ocultar los {} que no son", count)
                                 : fmt::format("la IA apartó {} que no son · ver", count);
    if (ui.label(text, {.size = 12, .color = palette().info, .clickable = true}).clicked) {
        app.show_set_aside = !app.show_set_aside;
    }
}

}  // namespace

void show_manual_stores(Ui& ui, App& app) {
    ui.wrap({.gap = 3}, [&] {
        for (const StoreStatus& row : app.store_status) {
            ui.row({.gap = 4, .padding = {0, 0, 9, 0}}, [&] { show_store_chip(ui, app, row); });
        }
    });
}

// app.interpretation must be set, as it is read here without a test.
void show_search_bar(Ui& ui, App& app) {
    ui.wrap({.gap = 6}, [&] {
        show_badge_label(ui, "IA", palette().on_accent, palette().accent);
        show_reading(ui, *app.interpretation, app.search_scope.empty());
        if (!app.hidden_names.empty()) show_set_aside_link(ui, app);
        if (ui.label("buscar sin IA",
                     {.size = 12, .color = palette().text_muted, .clickable = true})
                .tooltip("Busca tal cual lo escribiste, en todas las tiendas")
                .clicked) {
            // Puts the searched text back into the field, dropping later edits, so that the same
            // words are searched again. start_search comes last, after the interpretation has been
            // drawn.
            app.query = app.searched_query;
            start_search(app, false);
        }
    });
}

}  // namespace quilora
