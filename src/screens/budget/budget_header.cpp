/*
 * Draws the bar above the budget: a combo to switch project on one side, and the actions on the
 * whole budget on the other. Apart from emptying the list, clicks mostly set state in `App` that
 * other screens act on, such as a filled `project_editor`, a filled `inperson_quote` or another
 * `tab`. The rest goes to the project, order and export functions.
 */
#include "screens/budget/budget_header.h"

#include "app/budget_actions.h"
#include "app/demo.h"
#include "app/order_actions.h"
#include "app/project_actions.h"
#include "app/saving.h"
#include "app/widgets.h"
#include "orders/new_orders.h"
#include "screens/budget/budget_export.h"
#include "screens/budget/project_window.h"

namespace quilora {
namespace {

// Narrower than this, the actions take a row of their own.
constexpr float ONE_ROW_WIDTH = 1200;

// Gives the project that was clicked.
std::optional<std::size_t> show_project_list(Ui& ui, const App& app) {
    std::optional<std::size_t> chosen;
    for (std::size_t index = 0; index < app.proyectos.size(); ++index) {
        const Proyecto& project = app.proyectos[index];
        const bool current = index == app.proyecto_actual;
        // The current project's lines are counted in `app.presupuesto`, where the screens edit
        // them; `lineas` is read for the other projects.
        const std::size_t lines = (current ? app.presupuesto : project.lineas).size();
        if (ui.entry(fmt::format("{}  ({})", project.nombre, lines), current).clicked)
            chosen = index;
    }
    return chosen;
}

void show_project_choice(Ui& ui, App& app) {
    show_muted_label(ui, "Proyecto");
    std::optional<std::size_t> chosen;
    ui.combo(app.proyectos[app.proyecto_actual].nombre,
             {.id = "proyecto", .width = 260, .size = 18, .strong = true},
             [&] { chosen = show_project_list(ui, app); });
    // Switching waits until the loop over `app.proyectos` is over, so the list is not changed
    // while it is being drawn.
    if (chosen) switch_project(app, *chosen);

    if (secondary_button(ui, "+ Nuevo").clicked) app.project_editor.emplace();
    if (secondary_button(ui, "Editar").clicked) app.project_editor = editor_of_current_project(app);
}

void show_budget_actions(Ui& ui, App& app) {
    const bool has_lines = !app.presupuesto.empty();
    if (secondary_button(ui, "Carpeta de Excel").clicked) open_budget_export_dir(app);
    if (secondary_button(ui, "Vaciar", has_lines).clicked) {
        app.presupuesto.clear();
        save_session(app);
    }
    if (secondary_button(ui, "+ Agregar a mano").clicked) {
        // Opens the quote window with the last search already filled in as product and count. A
        // form that was open is replaced.
        app.inperson_quote = {.item = app.searched_query,
                              .packs = std::to_string(parse_piece_count(app))};
    }

    // An order of the example's lines is the example's.
    const bool example = std::ranges::any_of(app.presupuesto, &BudgetLine::example);
    const Response order = secondary_button(ui, "🔁 Hacer pedido frecuente", has_lines);
    if (has_lines) {
        order.tooltip(example ? EXAMPLE_NOTICE
                              : "Lo que compras siempre: se vuelve a cotizar solo");
    }
    if (order.clicked) {
        // The order takes its name from the project and its lines from the budget as it stands
        // now; the tab then changes so that the new order comes into view.
        add_order(app,
                  order_from_budget(app.proyectos[app.proyecto_actual].nombre, app.presupuesto));
        app.tab = Tab::Pedidos;
    }
    if (primary_button(ui, "⬇ Exportar a Excel", has_lines).clicked) export_budget_xlsx(app);
}

}  // namespace

void show_budget_header(Ui& ui, App& app) {
    // Read once, so both tests below agree and the actions are drawn exactly once: inside the row
    // at a width of 1200, under it at 1199.
    const bool one_row = ui.available().x >= ONE_ROW_WIDTH;
    ui.row([&] {
        show_project_choice(ui, app);
        if (!one_row) return;
        ui.spacer();
        show_budget_actions(ui, app);
    });
    if (!one_row) ui.wrap([&] { show_budget_actions(ui, app); });
}

}  // namespace quilora
