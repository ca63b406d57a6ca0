/*
 * Puts the budget screen together from top to bottom: header, example notice, bar of the spending
 * cap, a note on the export, then the table and its totals. It keeps no state and reads the
 * current project from `App` on each draw.
 */
#include "screens/budget/budget_tab.h"

#include "app/demo.h"
#include "app/widgets.h"
#include "screens/budget/budget_header.h"
#include "screens/budget/budget_table.h"
#include "screens/budget/budget_totals.h"

namespace quilora {
namespace {

void show_budget_empty(Ui& ui) {
    show_empty_state(
        ui, 40, "Todavía no agregas nada.",
        {"Toca \"+\" en los resultados, cotiza un rol o anota lo que te cotizaron en persona."});
}

}  // namespace

void show_presupuesto_tab(Ui& ui, App& app) {
    show_budget_header(ui, app);
    if (app.proyectos[app.proyecto_actual].example) show_notice_badge(ui, EXAMPLE_NOTICE);
    if (const std::optional<double> cap = app.proyectos[app.proyecto_actual].tope) {
        show_budget_cap_bar(ui, budget_total(app.presupuesto), *cap);
    }
    ui.label(
        "El Excel lleva la página de cada tienda, la fecha de cada precio y el historial de los "
        "últimos 30 días.",
        secondary_text(12.5f));
    // The header has been drawn by now, so an empty budget can still switch project or take a
    // quote by hand.
    if (app.presupuesto.empty()) return show_budget_empty(ui);

    // Leaves room for the totals below.
    const float body_height = std::max(ui.available().y - 170, 160.f);
    // With 700 left the rows get 530; with 300 they keep the minimum of 160 instead of 130.
    show_table_card(ui, [&] { show_budget_table(ui, app, body_height); });
    show_budget_totals(ui, app.presupuesto);
}

}  // namespace quilora
