/*
 * Lays out the orders tab: a header that creates orders and switches the daily task, then the list
 * beside the detail of the selected order. `app.selected_order` links the two columns: the list
 * reports a click, and the detail edits a copy of the order at that index. Changes are stored and
 * saved before any request that depends on them is carried out.
 */
#include "orders/screens/orders_tab.h"

#include "app/demo.h"
#include "app/order_actions.h"
#include "app/saving.h"
#include "app/widgets.h"
#include "orders/new_orders.h"
#include "orders/screens/order_editor.h"
#include "orders/screens/order_list.h"
#include "orders/screens/order_quote_card.h"

namespace quilora {
namespace {

constexpr float COLUMNS_MIN_HEIGHT = 220;

// Takes the order by value so that a template stays untouched. The user's first own favourite
// store replaces the one in the order; without favourites, the order keeps what it came with.
void start_order(App& app, Pedido order) {
    const std::vector<std::string> favourites = own_favourite_stores(app);
    if (!favourites.empty()) order.tienda_favorita = favourites.front();
    add_order(app, std::move(order));
}

void show_template_menu(Ui& ui, App& app) {
    for (const Pedido& model : order_templates()) {
        const std::string text =
            fmt::format("{}  ({} artículos)", model.nombre, model.articulos.size());
        if (ui.entry(text).clicked) start_order(app, model);
    }
}

void show_daily_task_switch(Ui& ui, App& app) {
    // A copy for the checkbox to change. The setting is read again in each frame, so the box
    // follows what `switch_daily_task` leaves in `App`.
    bool on = app.pedidos_con_app_cerrada;
    const Response box = ui.checkbox("Cotizar aunque la app esté cerrada (7:00 a. m.)", on);
    box.tooltip("Crea una tarea de Windows que cotiza tus pedidos todos los días");
    if (box.changed) switch_daily_task(app, on);
}

void show_orders_header(Ui& ui, App& app) {
    ui.row([&] {
        show_page_title(ui, "Pedidos frecuentes");
        ui.spacer();
        show_daily_task_switch(ui, app);
        ui.menu("Usar plantilla ▾", {}, [&] { show_template_menu(ui, app); });
        if (primary_button(ui, "+ Nuevo pedido").clicked) start_order(app, new_order());
    });
}

void show_orders_intro(Ui& ui) {
    ui.column({.gap = 3}, [&] {
        ui.label(
            "Lo que compras siempre se vuelve a cotizar solo, en tu tienda favorita o donde salga "
            "más barato.",
            secondary_text(13));
        ui.label(
            "La app no paga ni compra por ti: deja el pedido listo con precios de hoy y tú lo "
            "confirmas (WhatsApp, la tienda o en persona).",
            muted_text(12));
    });
}

void show_orders_empty(Ui& ui) {
    show_empty_state(
        ui, 30, "Todavía no tienes pedidos frecuentes.",
        {"Ejemplo: un puesto de tacos compra tortilla, carbón, aceite y desechables cada semana.",
         "Crea uno con una plantilla, desde tu presupuesto (botón 🔁) o con tus productos ★ "
         "favoritos."});
}

// The cards work on a copy, so that one comparison notices any edit.
void show_order_detail(Ui& ui, App& app, std::size_t index) {
    Pedido order = app.pedidos[index];
    bool remove = false;
    QuoteRequests requests;
    ui.scroll({.id = "order", .min_height = COLUMNS_MIN_HEIGHT}, [&] {
        remove = show_order_editor(ui, app, order);
        requests = show_order_quote_card(ui, app, order, is_order_quoting(app, index));
    });

    // Removal goes first and ends the function: the index no longer stands for this order, and
    // edits made in the same frame are dropped with it.
    if (remove) return remove_order(app, index);
    // Must run before the requests below, which get only the index and so work on the stored
    // order, not on this copy. `order` is moved from here and must not be read afterwards.
    if (order != app.pedidos[index]) {
        app.pedidos[index] = std::move(order);
        save_session(app);
    }
    if (requests.move_to_budget) move_quote_to_budget(app, index);
    if (requests.quote_now) start_order_quote(app, index, false);
}

void show_order_columns(Ui& ui, App& app) {
    // Needs at least one order, since `size() - 1` would wrap around on an empty list. It also
    // repairs the selection after a removal: with index 2 selected and two orders left, it becomes
    // 1.
    app.selected_order = std::min(app.selected_order, app.pedidos.size() - 1);
    const float list_width = ui.available().x < 1000 ? 290 : 330;
    std::optional<std::size_t> clicked;
    ui.row({.height = FILL, .gap = 10, .align = Align::Start}, [&] {
        ui.scroll({.id = "orders", .width = list_width, .min_height = COLUMNS_MIN_HEIGHT},
                  [&] { clicked = show_order_list(ui, app); });
        // Keyed by the selection so that the widgets of one order do not share their state with
        // those of another.
        ui.keyed(app.selected_order, [&] { show_order_detail(ui, app, app.selected_order); });
    });
    // Applied once both columns are drawn, so the highlighted card and the detail agree within a
    // frame.
    if (clicked) app.selected_order = *clicked;
}

}  // namespace

void show_orders_tab(Ui& ui, App& app) {
    show_orders_header(ui, app);
    show_orders_intro(ui);
    ui.space(4);
    // This return is what guarantees `show_order_columns` a list that is not empty.
    if (app.pedidos.empty()) return show_orders_empty(ui);
    show_order_columns(ui, app);
}

}  // namespace quilora
