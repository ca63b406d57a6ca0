/*
 * Builds one frame of the window from `app`: the side rail, the panels of the current tab, the
 * floating windows and the status line. `update` first refreshes the clock, the upkeep and the
 * loaded photos, so that the drawing works from current state. As nothing may happen between
 * frames, whatever must change by itself asks for a repaint.
 */
#include "app/shell/frame.h"

#include "app/photo_cache.h"
#include "app/shell/screenshot.h"
#include "app/shell/side_rail.h"
#include "app/upkeep.h"
#include "app/widgets.h"
#include "orders/screens/orders_tab.h"
#include "screens/assistant/assistant_tab.h"
#include "screens/budget/budget_tab.h"
#include "screens/budget/inperson_quote_window.h"
#include "screens/budget/project_bar.h"
#include "screens/budget/project_window.h"
#include "screens/history/history_tab.h"
#include "screens/roles/roles_tab.h"
#include "screens/search/search_panel.h"
#include "screens/search/search_tab.h"
#include "shops/screens/add_store_window.h"
#include "shops/screens/nearby_tab.h"
#include "shops/screens/sources_tab.h"
#include "shops/screens/stores_tab.h"
#include "shops/screens/supplier_window.h"
#include "shops/screens/suppliers_tab.h"

namespace quilora {
namespace {

bool has_search_panel(Tab tab) {
    return tab != Tab::Asistente && tab != Tab::Historial;
}

bool has_project_card(Tab tab) {
    return tab == Tab::Asistente || tab == Tab::Historial || tab == Tab::Buscar ||
           tab == Tab::Roles || tab == Tab::Tiendas;
}

void show_tab_page(Ui& ui, App& app) {
    switch (app.tab) {
        case Tab::Asistente:
            return show_asistente_tab(ui, app);

        case Tab::Buscar:
            return show_search_tab(ui, app);

        case Tab::Roles:
            return show_roles_tab(ui, app);

        case Tab::Tiendas:
            return show_stores_tab(ui, app);

        case Tab::Cerca:
            return show_cerca_tab(ui, app);

        case Tab::Presupuesto:
            return show_presupuesto_tab(ui, app);

        case Tab::Historial:
            return show_historial_tab(ui, app);

        case Tab::Pedidos:
            return show_orders_tab(ui, app);

        case Tab::Proveedores:
            return show_proveedores_tab(ui, app);

        case Tab::Fuentes:
            return show_sources_tab(ui, app);
    }
}

// The search panel stays above the page and the project bar below it, both outside the scroll
// area. The scroll area has the same id on each tab, so the tab's number is used as a key to tell
// the pages apart.
void show_panels(Ui& ui, App& app) {
    ui.column({.width = FILL, .height = FILL, .gap = 10, .padding = {16, 14, 16, 12}}, [&] {
        if (has_search_panel(app.tab)) show_search_panel(ui, app);

        // A page fills this height where it can, and scrolls where it cannot.
        ui.keyed(static_cast<std::uint64_t>(app.tab),
                 [&] { ui.scroll({.id = "page"}, [&] { show_tab_page(ui, app); }); });

        if (has_project_card(app.tab)) show_project_bar(ui, app);
    });
}

// Called in each frame whatever the tab, so a window can stay up while the user changes tabs.
void show_windows(Ui& ui, App& app) {
    show_inperson_quote_window(ui, app);
    show_add_store_window(ui, app);
    show_project_editor(ui, app);
    show_price_list_window(ui, app);
}

void show_status_line(Ui& ui, App& app) {
    // Expiry is only checked while drawing, against the time that `update` took at the start of
    // the frame.
    if (app.status && app.now > app.status->expires_at) app.status.reset();
    if (!app.status) return;
    const Color fill = app.status->failure ? palette().danger : palette().accent;
    ui.toast(80, [&] {
        ui.column({.padding = {16, 10}, .fill = fill, .radius = 10}, [&] {
            ui.label(app.status->text, {.color = palette().on_accent, .strong = true});
        });
    });
    // Keeps frames coming while a message shows; without input there might otherwise be no frame
    // in which it expires.
    ui.repaint_after(0.2);
}

}  // namespace

void update(Ui& ui, App& app) {
    // Set before all else, since the later steps, such as the status line's expiry, compare
    // against it.
    app.now = ui.time();
    // The upkeep returns how long the next frame may wait.
    ui.repaint_after(run_upkeep(app));
    app.images->take_results(ui);

    // Set before the first widget is drawn, so that the whole frame follows the current theme.
    ui.set_style(widget_style());
    ui.row({.height = FILL, .gap = 0, .align = Align::Start}, [&] {
        show_side_rail(ui, app);
        show_panels(ui, app);
    });
    show_windows(ui, app);
    show_status_line(ui, app);
    // Comes last, once the frame's content has been laid out in full.
    if (app.screenshot_path) run_screenshot_step(ui, app);
}

}  // namespace quilora
