/*
 * Shows the price history tab: a header with a filter field, a list of products on the left and
 * the card of the selected one on the right. Rows come from collect_history_rows, and the
 * selection is an address kept in app.history_selected, which clicks on rows set and the card
 * reads. The list is drawn before the card, so the card looks up the selection as the clicks left
 * it.
 */
#include "screens/history/history_tab.h"

#include "app/history_rows.h"
#include "app/photo_widgets.h"
#include "app/widgets.h"
#include "model/money.h"
#include "screens/history/history_card.h"
#include "screens/history/price_chart.h"

namespace quilora {
namespace {

// The list and the frame of a row both take this height, and they have to agree for the rows to
// sit where the list expects them.
constexpr float ROW_HEIGHT = 70;
constexpr float CARD_WIDTH = 420;
// In a narrower row the small chart gives half its width to the title.
constexpr float ROOMY_ROW = 520;

void show_history_header(Ui& ui, App& app) {
    ui.row({.gap = 12}, [&] {
        show_page_title(ui, "Historial de precios");
        // Counts the whole history, whatever the filter leaves in the list.
        ui.label(fmt::format("{} productos · se guardan los últimos {} días",
                             app.history.items.size(), DAYS_KEPT),
                 one_line(secondary_text(13)));
        ui.spacer();
        ui.field(app.history_filter, {.hint = "Filtrar: producto o tienda", .width = 240});
    });
}

void show_history_empty(Ui& ui) {
    show_empty_state(ui, 60, "Todavía no hay historial",
                     {"Cada vez que buscas, la app guarda el precio de cada producto con su fecha. "
                      "Vuelve mañana y verás cómo cambian."},
                     13);
}

void show_row_texts(Ui& ui, const Entry& entry, std::string_view today) {
    ui.column({.width = FILL, .gap = 3}, [&] {
        ui.label(entry.title, one_line({.size = 13.5f}));
        ui.label(fmt::format("{} · visto {} · {} precios", entry.source,
                             relative_day_label(last_point(entry).day, today), entry.points.size()),
                 one_line(muted_text(11)));
    });
}

void show_last_price(Ui& ui, const History& history, const HistoryItem& item,
                     std::string_view today) {
    const double price = last_point(item.second).price;
    const std::string amount = format_currency(price);
    // The same style is measured and drawn. The width is at least 78 and grows for a longer
    // amount: 90 measured gives 91.
    const Text style = strong(money_text());
    // One width for most prices, so that the charts line up.
    const float width = std::max(ui.measure(amount, style).x + 1, 78.f);
    ui.column({.width = width, .gap = 3, .align = Align::End}, [&] {
        ui.label(amount, style);
        const auto previous = find_previous_price(history, item.first, price, today);
        // Without an earlier price the amount stands alone.
        if (!previous) return;
        if (previous->is_same()) {
            ui.label("sin cambio", muted_text(11));
        } else {
            show_change_percent(ui, previous->change, 11.5f);
        }
    });
}

void show_history_row(Ui& ui, App& app, const HistoryItem& item, std::string_view today) {
    const Entry& entry = item.second;
    // Read before the row opens, so it is the width of the whole row: 500 gives a chart of 55, and
    // 520 or more gives 110.
    const float chart_width = ui.available().x < ROOMY_ROW ? 55 : 110;
    Box frame = choice_card_frame(item.first == app.history_selected, 8);
    frame.height = ROW_HEIGHT;
    frame.gap = 10;
    // The photo reports a click of its own, so it is kept here and counts below as a click on the
    // row.
    bool photo_clicked = false;
    const Response row = ui.row(frame, [&] {
        photo_clicked = show_photo_cell(ui, app, entry.image, 54).clicked;
        show_row_texts(ui, entry, today);
        // A line needs two points. With fewer the chart is left out and the texts take its room.
        if (entry.points.size() >= 2) draw_price_chart(ui, entry.points, {chart_width, 34}, today);
        show_last_price(ui, app.history, item, today);
    });
    if (row.clicked || photo_clicked) app.history_selected = item.first;
}

}  // namespace

void show_historial_tab(Ui& ui, App& app) {
    // Collected before the header draws the filter field, so text typed in this pass takes effect
    // in the next one.
    const std::span<const HistoryItem* const> rows = collect_history_rows(app);
    show_history_header(ui, app);
    ui.space(6);
    // Has to come before front() below, which needs at least one row.
    if (rows.empty()) return show_history_empty(ui);
    if (!app.history_selected) app.history_selected = rows.front()->first;

    // Taken once, so that the rows and the card name days alike even around midnight.
    const std::string today = today_iso();
    ui.row({.height = FILL, .gap = 10, .align = Align::Start}, [&] {
        ui.list(
            {.scroll = {.id = "history"}, .rows = rows.size(), .row_height = ROW_HEIGHT, .gap = 4},
            [&](std::size_t row) { show_history_row(ui, app, *rows[row], today); });
        ui.column({.width = CARD_WIDTH}, [&] {
            // Looks in the whole history, not in `rows`, so the card stays when the filter hides
            // its row. An address no longer in the history leaves the column empty.
            const auto selected = app.history.items.find(*app.history_selected);
            if (selected != app.history.items.end()) show_history_card(ui, app, *selected, today);
        });
    });
}

}  // namespace quilora
