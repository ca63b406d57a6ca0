/*
 * Draws the budget as a table whose counts and pack prices can be edited in place. An accepted
 * edit goes into `app.presupuesto` at once, while removing a line, opening its page and saving are
 * noted in `BudgetTableActions` and done after the last row is drawn. The column limits, the edit
 * check and the row keys serve one aim: a row keeps its shape and its line while someone types in
 * it.
 */
#include "screens/budget/budget_table.h"

#include <cmath>

#include "app/links.h"
#include "app/offer_widgets.h"
#include "app/photo_widgets.h"
#include "app/saving.h"
#include "app/widgets.h"
#include "model/budget.h"
#include "model/money.h"

namespace quilora {
namespace {

// What the rows ask for, to be done once the table is drawn.
struct BudgetTableActions {
    // An index into `app.presupuesto`, good only until the lines change, so it is used once,
    // straight after drawing.
    std::optional<std::size_t> remove;
    // A copy of the address, so that it outlives its line.
    std::optional<std::string> open_url;
    // Set by accepted edits only, so a draw that changes nothing does not write the session.
    bool changed = false;
};

// Given to the table and also added to its greatest height, so that `body_height` is left whole
// for the rows.
constexpr float HEADER_HEIGHT = 26;

Text subtotal_text() {
    return strong(money_text());
}

// The largest subtotal that a line's own fields can make. A line that comes from elsewhere with
// wider amounts has them cut, rather than pushing the other columns out of view.
float widest_amount(const Ui& ui) {
    // Has to be measured in the very style the subtotals are drawn in, or the limit would not fit
    // them.
    return ui.measure(format_currency(MOST_FIELD_PRICE * MOST_FIELD_COUNT), subtotal_text()).x;
}

Table budget_table(const Ui& ui, std::size_t rows, float body_height) {
    // The pack price shares this limit: one pack at the highest price is no wider than that price
    // times the highest count.
    const float amounts = widest_amount(ui);
    return {.scroll = {.id = "presupuesto",
                       .height = FIT,
                       .min_height = 160,
                       .max_height = body_height + HEADER_HEIGHT},
            .columns = {{.width = 38, .fixed = true},
                        {.title = "PRODUCTO", .width = FILL, .min_width = 98},
                        {.title = "TIENDA", .width = 170, .min_width = 56},
                        {.title = "CANAL", .width = 68},
                        {.title = "PZAS/PAQ", .width = 56},
                        {.title = "PAQUETES", .width = 64},
                        {.title = "PRECIO PAQ.", .width = 72, .max_width = amounts},
                        {.title = "SUBTOTAL", .width = 68, .max_width = amounts},
                        {.title = "CAMBIO DE PRECIO", .width = 140, .min_width = 100},
                        {.width = 116, .fixed = true}},
            .rows = rows,
            .header_height = HEADER_HEIGHT,
            .row_height = 50,
            .resizable = true};
}

void show_product(Ui& ui, const BudgetLine& line) {
    ui.label(line.item, one_line({.size = 13})).tooltip(line.item);
    if (!line.fetched.empty()) ui.label("precio del " + line.fetched, one_line(muted_text(10.5f)));
}

void show_store(Ui& ui, const BudgetLine& line) {
    ui.label(line.store, one_line({.size = 13})).tooltip(line.store);
    if (!line.phone.empty()) ui.label(line.phone, one_line(muted_text(10.5f)));
}

void show_canal(Ui& ui, Canal canal) {
    const Palette& colors = palette();
    const bool in_person = canal == Canal::EnPersona;
    show_badge_label(ui, canal_label(canal), in_person ? colors.accent : colors.info,
                     in_person ? colors.tint_fill : colors.field_fill);
}

void show_price_change(Ui& ui, const History& history, const BudgetLine& line,
                       std::string_view today) {
    // Looks up an earlier price of the same address. Without one the cell falls back to the line's
    // note, or to a dash if there is none.
    const auto previous = find_previous_price(history, line.url, line.price_pack, today);
    if (!previous) {
        ui.label(line.note.empty() ? "—" : line.note, one_line(muted_text(11.5f)))
            .tooltip(line.note);
        return;
    }
    const std::string day = relative_day_label(previous->day, today);
    if (previous->is_same()) {
        ui.label("igual que " + day, muted_text(11.5f));
        return;
    }
    // `change` is a fraction and the word carries its sign: 0.125 reads "subió 12.5%" and -0.08
    // reads "bajó 8.0%".
    ui.label(fmt::format("{} {:.1f}%", previous->change > 0 ? "subió" : "bajó",
                         std::abs(previous->change) * 100),
             one_line({.size = 12.5f, .color = change_color(previous->change)}));
    ui.label(fmt::format("{} estaba a {}", day, format_currency(previous->price)),
             muted_text(10.5f));
}

void show_line_actions(Ui& ui, const BudgetLine& line, std::size_t index,
                       BudgetTableActions& actions) {
    ui.row({.width = FILL, .gap = 6, .justify = Align::End}, [&] {
        const Button style{.size = 12.5f, .padding = {8, 4}};
        // A line quoted by hand is built without an address, so it gets no button to open a page,
        // only the one to remove it.
        if (line.url.starts_with("http") && ui.button("Abrir ↗", style).clicked)
            actions.open_url = line.url;
        if (ui.button("Quitar", style).clicked) actions.remove = index;
    });
}

// What is typed or dragged into one of the line's numbers is taken only while every total stays a
// number; otherwise the field keeps the line's value.
template <typename Number, typename Field>
bool edit_number(std::vector<BudgetLine>& budget, std::size_t index, Number BudgetLine::*number,
                 Field field) {
    // The field works on a copy, so a refused value never reaches the budget.
    Number value = budget[index].*number;
    if (!field(value).changed) return false;
    BudgetLine edited = budget[index];
    edited.*number = value;
    // The whole edited line is tried, as the total depends on count and price together. The index
    // tells the check which line this one replaces.
    if (!can_join_total(budget, edited, index)) return false;
    budget[index] = std::move(edited);
    return true;
}

void show_line(Ui& ui, App& app, const TableRow& row, std::string_view today,
               BudgetTableActions& actions) {
    // Edits assign to this same element without moving the vector, so the reference stays good and
    // the subtotal further on shows the number just typed.
    BudgetLine& line = app.presupuesto[row.index];
    row.cell([&] { show_photo_cell(ui, app, line.image, 38); });
    row.cell([&] { show_product(ui, line); });
    row.cell([&] { show_store(ui, line); });
    row.cell([&] { show_canal(ui, line.canal); });
    row.cell([&] { ui.label(std::to_string(line.pack), one_line({.size = 12.5f})); });
    row.cell([&] {
        // `|=` evaluates its right side even when `changed` is already true, so the field is drawn
        // in each row. A `||` would skip it after the first edit.
        actions.changed |=
            edit_number(app.presupuesto, row.index, &BudgetLine::packs,
                        [&](std::uint32_t& packs) { return count_field(ui, packs); });
    });
    row.cell([&] {
        actions.changed |= edit_number(app.presupuesto, row.index, &BudgetLine::price_pack,
                                       [&](double& price) { return price_field(ui, price, 0.5); });
    });
    row.cell([&] { ui.label(format_currency(line_subtotal(line)), subtotal_text()); });
    row.cell([&] { show_price_change(ui, app.history, line, today); });
    row.cell([&] { show_line_actions(ui, line, row.index, actions); });
}

// A reload may put another line in a row whose price is being typed.
std::uint64_t line_key(const App& app, std::size_t index) {
    // Made from project, store and product and not from the row number, so a row that receives
    // another line gets another key and does not hand it the half-typed text.
    const BudgetLine& line = app.presupuesto[index];
    return std::hash<std::string>()(
        fmt::format("{} {} {}", app.proyecto_actual, line.store, line.item));
}

}  // namespace

void show_budget_table(Ui& ui, App& app, float body_height) {
    // Taken once per draw, so that the rows are compared with the same day even across midnight.
    const std::string today = today_iso();
    BudgetTableActions actions;
    ui.table(budget_table(ui, app.presupuesto.size(), body_height), [&](const TableRow& row) {
        ui.keyed(line_key(app, row.index), [&] { show_line(ui, app, row, today, actions); });
    });

    // Erasing inside the row callback would shift the lines under a table that was told its row
    // count beforehand, and the last rows would read past the end.
    if (actions.remove) {
        app.presupuesto.erase(app.presupuesto.begin() +
                              static_cast<std::ptrdiff_t>(*actions.remove));
    }
    // Comes after the removal, so one save covers both the removal and any edit of the same draw.
    if (actions.remove || actions.changed) save_session(app);
    if (actions.open_url) open_link(app, *actions.open_url);
}

}  // namespace quilora
