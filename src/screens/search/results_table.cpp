/*
 * Draws the search results as a table with one row per offer and reports clicks by changing App.
 * show_results_list works out the values shared by the rows once, then show_result_row fills the
 * cells of a row from left to right. A click on the photo or the product sets app.detail_offer,
 * which the search tab reads to open the detail beside the table. The last cell starts a link
 * check or adds the offer to the budget.
 */
#include "screens/search/results_table.h"

#include "app/budget_actions.h"
#include "app/page_jobs.h"
#include "app/photo_widgets.h"
#include "app/status.h"
#include "app/widgets.h"
#include "base/dates.h"
#include "base/text.h"
#include "model/money.h"
#include "screens/search/result_cells.h"

namespace quilora {
namespace {

// What every row needs, worked out once.
struct RowValues {
    // A reference, so a RowValues must not outlive the summary given to show_results_list.
    const ResultsSummary& summary;
    std::uint32_t wanted_pieces;
    std::string today;
    NearbyMatches matches;
};

// The columns stand in the order in which show_result_row calls cells.cell: a column added, moved
// or removed here needs the same change there, or values land under the wrong title. With 100
// pieces wanted, the seventh title reads "PARA 100".
Table results_table(std::size_t rows, std::uint32_t wanted) {
    return {.scroll = {.id = "resultados", .min_height = 320},
            .columns = {{.width = 44, .fixed = true},
                        {.title = "PRODUCTO", .width = FILL, .min_width = 180},
                        {.title = "TIENDA Y UBICACIÓN", .width = 170, .min_width = 130},
                        {.title = "SE VENDE", .width = 72},
                        {.title = "PRECIO", .width = 66},
                        {.title = "POR PIEZA", .width = 74},
                        {.title = fmt::format("PARA {}", wanted), .width = 66},
                        {.width = 94, .fixed = true}},
            .rows = rows,
            .header_height = 28,
            .row_height = 52,
            .resizable = true};
}

void show_result_actions_cell(Ui& ui, App& app, const Offer& offer) {
    ui.row({.gap = 4}, [&] {
        if (ui.button("Abrir ↗", {.size = 12.5f, .padding = {8, 4}}).tooltip(offer.url).clicked) {
            start_link_check(app, offer.url);
        }
        // The click is tested first, so the offer is added just when the button was pressed, and
        // the status appears only if adding returned true.
        if (primary_button(ui, "+").tooltip("Agregar al presupuesto").clicked &&
            add_offer_to_budget(app, offer)) {
            show_added_status(
                app, offer.example,
                fmt::format("Agregado: {} ({})", truncate_text(offer.name, 40), offer.store));
        }
    });
}

void show_result_row(Ui& ui, App& app, const TableRow& cells, const ResultRow& row,
                     const RowValues& values) {
    const Offer& offer = *row.offer;
    const bool cheapest = is_cheapest(values.summary, row, values.wanted_pieces);
    cells.cell([&] {
        // An offer without an image passes an empty string instead of skipping the cell, so the
        // later cells keep their columns.
        if (show_photo_cell(ui, app, offer.image.value_or(""), 42).clicked) {
            app.detail_offer = offer;
        }
    });
    cells.cell([&] {
        if (show_result_product_cell(ui, app, offer, cheapest, values.today)) {
            app.detail_offer = offer;
        }
    });
    cells.cell([&] { show_result_store_cell(ui, app, offer, values.matches); });
    cells.cell([&] { show_result_sale_mode_cell(ui, row.pack); });
    cells.cell([&] { ui.label(format_currency(offer.price), money_text()); });
    cells.cell([&] { show_result_piece_price_cell(ui, row, values.summary.max_piece_price); });
    cells.cell([&] { show_result_quantity_cost_cell(ui, row, values.wanted_pieces, cheapest); });
    cells.cell([&] { show_result_actions_cell(ui, app, offer); });
}

}  // namespace

void show_results_list(Ui& ui, App& app, std::span<const ResultRow> rows,
                       const ResultsSummary& summary) {
    const RowValues values{summary, parse_piece_count(app), today_iso(), match_nearby_shops(app)};
    show_table_card(ui, [&] {
        ui.table(results_table(rows.size(), values.wanted_pieces), [&](const TableRow& cells) {
            // row.offer must point into app.offers, because the row's key is its index there: the
            // offer at index 7 keeps key 7 wherever sorting puts its row.
            const ResultRow& row = rows[cells.index];
            // Rows move as stores answer, and a click begun on one offer must not buy another.
            ui.keyed(static_cast<std::uint64_t>(row.offer - app.offers.data()),
                     [&] { show_result_row(ui, app, cells, row, values); });
        });
    });
}

}  // namespace quilora
