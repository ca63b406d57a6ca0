/*
 * Draws the table of articles for the current role, with the best offer found for each and a
 * button that adds it to the budget. The items of the role, app.role_rows and quote.best are
 * parallel lists read with the same index, so they have to match in length and order. The mark and
 * the quantity are edited in place in app.role_rows, while the best offers come ready from the
 * caller as pointers that may be null.
 */
#include "screens/roles/role_table.h"

#include "app/links.h"
#include "app/offer_widgets.h"
#include "app/roles.h"
#include "app/status.h"
#include "app/widgets.h"
#include "base/dates.h"
#include "base/text.h"
#include "model/money.h"
#include "model/pricing.h"

namespace quilora {
namespace {

void show_article_cell(Ui& ui, const RoleItem& item, bool marked) {
    ui.label(item.nombre, one_line(marked ? Text{.size = 13.5f} : muted_text(13.5f)));
    ui.label(fmt::format("busca: {}", item.busqueda), one_line(muted_text(10.5f)));
}

void show_previous_price_badge(Ui& ui, const App& app, const Offer& offer) {
    const std::string today = today_iso();
    const auto previous = find_previous_price(app.history, offer.url, offer.price, today);
    // Shows nothing when there is no earlier price or when it is the same.
    if (!previous || previous->is_same()) return;
    show_badge_label(ui,
                     fmt::format("{} {}", relative_day_label(previous->day, today),
                                 format_currency(previous->price)),
                     change_color(previous->change), palette().field_fill);
}

void show_best_option_cell(Ui& ui, const App& app, const RoleRow& row, const Offer* best) {
    // Null has two causes: no offers at all for the row, or offers of which none was chosen as
    // best. The text tells them apart.
    if (!best) {
        ui.label(row.offers.empty() ? "Sin cotizar" : "Sin coincidencias", muted_text(12.5f));
        return;
    }
    // The name is held to one line, so the tooltip gives it in full.
    ui.label(best->name, one_line({.size = 12.5f})).tooltip(best->name);
    ui.row({.gap = 4}, [&] {
        ui.label(certified_store_label(*best), one_line(secondary_text(11)));
        show_discount_badge(ui, *best);
        show_previous_price_badge(ui, app, *best);
    });
}

void show_cost_cell(Ui& ui, const Offer& best, std::uint32_t quantity) {
    ui.label(format_currency(cost_for_quantity(best, quantity)),
             money_text(12.5f, palette().accent));
}

void show_actions_cell(Ui& ui, App& app, const Offer& best, std::uint32_t quantity) {
    ui.row({.gap = 4}, [&] {
        if (secondary_button(ui, "↗").clicked) open_link(app, best.url);
        // Without a click the test stops before add_offer_to_budget, so nothing is added. The
        // message needs both a click and a successful add.
        if (!primary_button(ui, "+").clicked || !add_offer_to_budget(app, best, quantity)) return;
        show_added_status(app, best.example, "Agregado: " + truncate_text(best.name, 40));
    });
}

void show_role_row(Ui& ui, App& app, const TableRow& cells, const Offer* best) {
    const RoleItem& item = get_current_role(app).items[cells.index];
    // A reference, not a copy, so that the checkbox and the quantity field change the app's own
    // row.
    RoleRow& row = app.role_rows[cells.index];
    cells.cell([&] { ui.checkbox("", row.marked); });
    cells.cell([&] { show_article_cell(ui, item, row.marked); });
    cells.cell([&] { count_field(ui, row.quantity, " " + first_words(item.unidad, 1)); });
    cells.cell([&] { show_best_option_cell(ui, app, row, best); });
    // The cell is opened even without an offer, and the test sits inside it. Skipping the call
    // would move the later cells one column to the left.
    cells.cell([&] {
        if (best) show_cost_cell(ui, *best, row.quantity);
    });
    cells.cell([&] { ui.label(std::to_string(row.offers.size()), secondary_text(12.5f)); });
    cells.cell([&] {
        if (best) show_actions_cell(ui, app, *best, row.quantity);
    });
}

}  // namespace

void show_role_table(Ui& ui, App& app, const RoleQuote& quote) {
    Table table{.scroll = {.id = "role"},
                .columns = {{"", 22},
                            {"ARTÍCULO", FILL, 180},
                            {"CANTIDAD", 100},
                            {"MEJOR OPCIÓN", 300, 200},
                            {"COSTO", 90},
                            {"OPCIONES", 62},
                            {"", 70}},
                .rows = app.role_rows.size(),
                .row_height = 46};
    // Set once the columns and rows are known. The table gets the height of its whole content, so
    // it has nothing to scroll by itself.
    table.scroll.height = table.whole_height();
    // A quantity being typed must not pass to the same row of another trade.
    ui.keyed(std::hash<std::string>()(app.rol), [&] {
        ui.table(table, [&](const TableRow& cells) {
            // Read for each row drawn, so quote.best needs an entry per row, null where there is
            // no offer to show.
            show_role_row(ui, app, cells, quote.best[cells.index]);
        });
    });
}

}  // namespace quilora
