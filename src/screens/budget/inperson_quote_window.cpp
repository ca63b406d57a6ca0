#include "screens/budget/inperson_quote_window.h"

#include "app/budget_actions.h"
#include "app/saving.h"
#include "app/status.h"
#include "app/widgets.h"
#include "base/numbers.h"
#include "base/text.h"

namespace quilora {
namespace {

// Nothing until the form has a product and a price.
std::optional<BudgetLine> quoted_line(const InPersonQuoteForm& form) {
    const std::optional<double> price = parse_real(remove_chars(trim(form.precio), "$,"));
    if (is_blank(form.producto) || !price) return std::nullopt;
    return BudgetLine{
        .item = std::string(trim(form.producto)),
        .store = std::string(is_blank(form.tienda) ? "Sin tienda" : trim(form.tienda)),
        .canal = form.en_persona ? Canal::EnPersona : Canal::EnLinea,
        .pack = count_or_one(form.piezas),
        .packs = count_or_one(form.paquetes),
        .price_pack = *price,
        .phone = form.telefono,
        .fetched = now_label()};
}

void show_quote_fields(Ui& ui, InPersonQuoteForm& form) {
    const auto show_field = [&](std::string_view label, std::string& text, float width) {
        ui.label(label);
        ui.field(text, {.width = width});
    };
    ui.grid({.columns = 2, .gap = {12, 8}}, [&] {
        show_field("Producto", form.producto, 300);
        show_field("Tienda", form.tienda, 300);
        show_field("Teléfono", form.telefono, 300);
        show_field("Piezas por paquete", form.piezas, 120);
        show_field("Paquetes", form.paquetes, 120);
        show_field("Precio por paquete", form.precio, 120);
        ui.label("Canal");
        ui.row({.gap = 16}, [&] {
            if (ui.radio("En persona", form.en_persona).clicked) form.en_persona = true;
            if (ui.radio("En línea", !form.en_persona).clicked) form.en_persona = false;
        });
    });
}

}  // namespace

void show_inperson_quote_window(Ui& ui, App& app) {
    if (!app.inperson_form) return;
    InPersonQuoteForm& form = *app.inperson_form;
    std::optional<BudgetLine> line;
    bool add = false;
    const char* title = form.en_persona ? "Cotización en persona" : "Agregar";
    const bool open = ui.dialog({.id = "inperson quote", .title = title}, [&] {
        show_quote_fields(ui, form);
        ui.space(8);
        line = quoted_line(form);
        add = primary_button(ui, "Agregar al presupuesto", line.has_value()).clicked;
    });
    if (add || !open) app.inperson_form.reset();
    if (!add) return;

    app.presupuesto.push_back(*std::move(line));
    save_session(app);
    show_status(app, "Cotización agregada al presupuesto");
}

}  // namespace quilora
