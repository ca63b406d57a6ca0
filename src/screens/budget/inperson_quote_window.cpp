/*
 * Shows the dialog in which a quote is typed by hand, and adds it to the budget. The form lives in
 * `app.inperson_quote`: while that is filled the dialog is drawn, and adding or closing empties
 * it. On each draw the text fields are turned into a line, which gives one of three results: an
 * error to show, nothing yet, or a line ready to add. The last alone enables the button.
 */
#include "screens/budget/inperson_quote_window.h"

#include "app/budget_actions.h"
#include "app/demo.h"
#include "app/saving.h"
#include "app/status.h"
#include "app/widgets.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/money.h"

namespace quilora {
namespace {

// Past what the table's field holds. A text that is no count at all is read as 1 instead.
bool is_past_most_packs(std::string_view text) {
    // Commas count as thousands marks and are dropped, so "1,200" is compared as 1200.
    const std::optional<double> typed = parse_decimal(remove_chars(trim(text), ","));
    // An empty optional is not greater than any number, so text that is no number is not refused
    // here.
    return typed > double{MOST_FIELD_COUNT};
}

// Nothing until the form has a product and a price. What the budget table's own fields would not
// hold is refused, with the reason.
Result<std::optional<BudgetLine>> quoted_line(const InPersonQuoteForm& form,
                                              std::span<const BudgetLine> budget) {
    // Blanks inside stay: "12 50" is no price here.
    const std::optional<double> typed = parse_decimal(remove_chars(trim(form.price), "$,"));
    const std::optional<double> price = typed ? to_amount(*typed) : std::nullopt;
    // An empty `price` fails the first comparison, so a number that `to_amount` turns down is
    // refused as well. Text that is no number skips this test and ends in the quiet result below.
    // The range tests come before the one for a blank product, so a bad price is reported even
    // before a product is typed.
    if (typed && !(price >= 0.0 && price <= MOST_FIELD_PRICE)) {
        return fail("No se agrega: el precio por paquete va de {} a {}", format_currency(0),
                    format_currency(MOST_FIELD_PRICE));
    }
    if (is_past_most_packs(form.packs)) {
        return fail("No se agrega: los paquetes van de 1 a {}", format_integer(MOST_FIELD_COUNT));
    }
    // A half-filled form is a success without a line: the button stays off and no error shows.
    if (is_blank(form.item) || !price) return std::nullopt;
    BudgetLine line{.item = std::string(trim(form.item)),
                    .store = std::string(is_blank(form.store) ? "Sin tienda" : trim(form.store)),
                    .canal = form.canal,
                    .pack = count_or_one(form.pack),
                    .packs = count_or_one(form.packs),
                    .price_pack = *price,
                    .phone = form.phone,
                    .fetched = now_label(),
                    .example = form.example};
    // Comes last because it needs the finished line: price and count can each be in range and
    // still make too large a total with the rest of the budget.
    if (!can_join_total(budget, line)) return fail("No se agrega: {}", PRICE_TOO_LARGE);
    return std::optional(std::move(line));
}

void show_quote_fields(Ui& ui, InPersonQuoteForm& form) {
    const auto show_field = [&](std::string_view label, std::string& text, float width) {
        ui.label(label);
        ui.field(text, {.width = width});
    };
    ui.grid({.columns = 2, .gap = {12, 8}}, [&] {
        show_field("Producto", form.item, 300);
        show_field("Tienda", form.store, 300);
        show_field("Teléfono", form.phone, 300);
        show_field("Piezas por paquete", form.pack, 120);
        show_field("Paquetes", form.packs, 120);
        show_field("Precio por paquete", form.price, 120);
        ui.label("Canal");
        ui.row({.gap = 16}, [&] {
            for (const Canal canal : {Canal::EnPersona, Canal::EnLinea}) {
                if (ui.radio(canal_label(canal), form.canal == canal).clicked) form.canal = canal;
            }
        });
    });
}

}  // namespace

void show_inperson_quote_window(Ui& ui, App& app) {
    if (!app.inperson_quote) return;
    InPersonQuoteForm& form = *app.inperson_quote;
    // Starts as a success without a line, the same state as an unfinished form.
    Result<std::optional<BudgetLine>> line = std::nullopt;
    bool add = false;
    const char* title = form.canal == Canal::EnPersona ? "Cotización en persona" : "Agregar";
    const bool open = ui.dialog({.id = "inperson quote", .title = title}, [&] {
        if (form.example || app.proyectos[app.proyecto_actual].example) {
            show_notice_badge(ui, EXAMPLE_NOTICE);
        }
        show_quote_fields(ui, form);
        ui.space(8);
        // Built after the fields are drawn, so the message and the button answer to what was typed
        // in this same draw.
        line = quoted_line(form, app.presupuesto);
        if (!line) ui.label(line.error().text, {.size = 12.5f, .color = palette().danger});
        add = primary_button(ui, "Agregar al presupuesto", line && *line).clicked;
    });
    // Ends the life of `form`, which refers into this optional. What follows reads only `line`.
    if (add || !open) app.inperson_quote.reset();
    // The button is enabled only when `line` holds a quote, so past this point both dereferences
    // below are valid.
    if (!add) return;

    // Read before the line is moved into the budget.
    const bool example = (*line)->example;
    app.presupuesto.push_back(**std::move(line));
    save_session(app);
    show_added_status(app, example, "Cotización agregada al presupuesto");
}

}  // namespace quilora
