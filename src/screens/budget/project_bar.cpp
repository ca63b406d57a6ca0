/*
 * Draws a one-row card that sums up the current project: its name, counts of its lines, the total,
 * and buttons to go to the budget or export it. The figures are worked out from `app.presupuesto`
 * on each draw, so they follow edits without being told.
 */
#include "screens/budget/project_bar.h"

#include "app/widgets.h"
#include "base/text.h"
#include "model/money.h"
#include "model/store_totals.h"
#include "screens/budget/budget_export.h"

namespace quilora {
namespace {

std::string describe_lines(std::span<const BudgetLine> lines) {
    const auto in_person = std::ranges::count(lines, Canal::EnPersona, &BudgetLine::canal);
    // Whatever is not in person counts as online: 5 lines with 2 in person leave 3. `ssize` keeps
    // the subtraction signed, like the count.
    return fmt::format("{} artículos · {} tiendas · {} en persona · {} en línea", lines.size(),
                       collect_store_totals(lines).size(), in_person,
                       std::ssize(lines) - in_person);
}

void show_budget_summary(Ui& ui, App& app) {
    ui.label(
        format_currency(budget_total(app.presupuesto)),
        {.size = 24, .color = palette().warning, .strong = true, .overflow = Overflow::Extend});
    // Only sets the tab; the budget screen itself is drawn elsewhere from that value.
    if (secondary_button(ui, "Ver").clicked) app.tab = Tab::Presupuesto;
    if (primary_button(ui, "⬇ Exportar Excel", !app.presupuesto.empty()).clicked)
        export_budget_xlsx(app);
}

}  // namespace

void show_project_bar(Ui& ui, App& app) {
    Box frame = show_card_frame({16, 10});
    frame.gap = 10;
    ui.row(frame, [&] {
        show_muted_label(ui, "Proyecto");
        ui.label(truncate_text(app.proyectos[app.proyecto_actual].nombre, 28),
                 one_line({.size = 13}));
        ui.label(describe_lines(app.presupuesto), one_line(secondary_text(13)));
        ui.spacer();
        show_budget_summary(ui, app);
    });
}

}  // namespace quilora
