#include "screens/budget/inperson_quote_window.h"

#include "app/budget_actions.h"
#include "app/demo.h"
#include "app/saving.h"
#include "app/status.h"
#include "app/widgets.h"
#include "base/numbers.h"
#include "base/text.h"

namespace quilora {
namespace {

// Nothing until the form has a product and a price that the budget's total can take.
std::optional<BudgetLine> quoted_line(const InPersonQuoteForm& form,
                                      std::span<const BudgetLine> budget) {
    // Blanks inside stay: "12 50" is no price here.
    const std::optional<double> price = parse_real(remove_chars(trim(form.price), "$,"));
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
    if (!can_join_total(budget, line)) return std::nullopt;
    return line;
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
    std::optional<BudgetLine> line;
    bool add = false;
    const char* title = form.canal == Canal::EnPersona ? "Cotización en persona" : "Agregar";
    const bool open = ui.dialog({.id = "inperson quote", .title = title}, [&] {
        if (form.example || app.proyectos[app.proyecto_actual].example) {
            show_notice_badge(ui, EXAMPLE_NOTICE);
        }
        show_quote_fields(ui, form);
        ui.space(8);
        line = quoted_line(form, app.presupuesto);
        add = primary_button(ui, "Agregar al presupuesto", line.has_value()).clicked;
    });
    if (add || !open) app.inperson_quote.reset();
    if (!add) return;

    const bool example = line->example;
    app.presupuesto.push_back(*std::move(line));
    save_session(app);
    show_added_status(app, example, "Cotización agregada al presupuesto");
}

}  // namespace quilora
