#include "app/order_actions.h"

#include "app/budget_actions.h"
#include "app/demo.h"
#include "app/jobs.h"
#include "app/price_recording.h"
#include "app/saving.h"
#include "app/status.h"
#include "app/supplier_actions.h"
#include "base/dates.h"
#include "base/function_ref.h"
#include "base/lists.h"
#include "model/budget.h"
#include "model/money.h"
#include "model/session_merge.h"
#include "orders/daily_task.h"

namespace quilora {
namespace {

// Moves each running quote to its order's new place.
void follow_orders(App& app, FunctionRef<std::optional<std::size_t>(std::size_t)> new_index) {
    for (RunningQuote& quote : app.quoting_orders) {
        if (quote.order) quote.order = new_index(*quote.order);
    }
}

// Whom a quote of the order asks. The example's order is quoted by its own stores and suppliers,
// whatever the user has, without the network. The user's is quoted as if the example were not
// there: its suppliers would bring made-up prices, and its favourite store would keep the real
// stores out.
struct Asked {
    std::vector<Fuente> stores;
    std::vector<Proveedor> suppliers;
    std::vector<std::string> favourites;
};

Asked asked_for(const App& app, const Pedido& order) {
    if (order.example) return {.favourites = app.tiendas_favoritas};
    Asked asked{.suppliers = all_suppliers(app), .favourites = own_favourite_stores(app)};
    std::erase_if(asked.suppliers, [](const Proveedor& supplier) { return supplier.example; });
    asked.stores = stores_for_order(order, app.config.fuente, asked.favourites);
    return asked;
}

bool has_own_supplier(const App& app, const Pedido& order, const Asked& asked) {
    return std::ranges::any_of(suppliers_for_order(order, own_suppliers(app), asked.favourites),
                               [&](const Proveedor& supplier) {
                                   return order.donde == "todas" ||
                                          supplier.nombre == order.tienda_favorita ||
                                          holds(asked.favourites, supplier.nombre);
                               });
}

Result<OrderOffers> run_quote(const Services& services, const Pedido& order, const Asked& asked) {
    if (order.example) return quote_example_order(services, order, asked.favourites);
    return quote_order(services, order, asked.stores, asked.suppliers, asked.favourites);
}

std::string quote_status(const Pedido& order) {
    const std::string total = format_currency(budget_total(order.cotizado));
    std::string status = has_quote_changed(order)
                             ? fmt::format("{}: {} (antes {})", order.nombre, total,
                                           format_currency(*order.total_anterior))
                             : fmt::format("{} cotizado: {}", order.nombre, total);
    if (!order.faltantes.empty()) status += fmt::format(" · {}", describe_missing(order));
    return status;
}

}  // namespace

void add_order(App& app, Pedido order) {
    // A user's order need not be named apart from the example's, which go.
    const auto is_namesake = [&](const Pedido& other) {
        return other.nombre == order.nombre && (order.example || !other.example);
    };
    while (std::ranges::any_of(app.pedidos, is_namesake)) order.nombre += " (2)";
    app.selected_order = app.pedidos.size();
    app.pedidos.push_back(std::move(order));
    save_session(app);
}

void remove_order(App& app, std::size_t index) {
    follow_orders(app, [&](std::size_t order) {
        return order == index ? std::nullopt : std::optional(order - (order > index));
    });
    app.pedidos.erase(app.pedidos.begin() + static_cast<std::ptrdiff_t>(index));
    app.selected_order = index > 0 ? index - 1 : 0;
    save_session(app);
}

void replace_orders(App& app, std::vector<Pedido> orders) {
    follow_orders(app,
                  [&](std::size_t order) { return find_counterpart(app.pedidos, order, orders); });
    app.pedidos = std::move(orders);
    app.selected_order = std::min(app.selected_order, app.pedidos.size() - 1);
}

bool is_order_quoting(const App& app, std::size_t index) {
    return std::ranges::count(app.quoting_orders, std::optional(index), &RunningQuote::order) > 0;
}

void start_order_quote(App& app, std::size_t index, bool automatico) {
    if (index >= app.pedidos.size() || is_order_quoting(app, index)) return;
    const Pedido& order = app.pedidos[index];
    if (order.articulos.empty()) return;
    Asked asked = asked_for(app, order);
    if (!order.example && asked.stores.empty() && !has_own_supplier(app, order, asked)) {
        return show_status(
            app,
            "Ese pedido no tiene tiendas: elige tu tienda favorita o marca favoritas en Tiendas");
    }
    app.quoting_orders.push_back({++app.last_ticket, index, order.articulos, order.example});
    app.jobs->start([order, asked = std::move(asked), automatico, &services = app.services,
                     ticket = app.last_ticket](Jobs& jobs) {
        jobs.send(OrderQuoted{ticket, run_quote(services, order, asked), automatico});
    });
}

void start_due_order_quotes(App& app) {
    const std::string today = today_iso();
    for (std::size_t index = 0; index < app.pedidos.size(); ++index) {
        if (order_is_due(app.pedidos[index], today)) start_order_quote(app, index, true);
    }
}

void move_quote_to_budget(App& app, std::size_t index) {
    const std::vector<BudgetLine>& quoted = app.pedidos[index].cotizado;
    // Each total is a number alone, but together they need not be.
    std::size_t moved = 0;
    for (const BudgetLine& line : quoted) {
        if (!can_join_total(app.presupuesto, line)) continue;
        app.presupuesto.push_back(line);
        ++moved;
    }
    const bool example =
        app.pedidos[index].example || std::ranges::any_of(quoted, &BudgetLine::example);
    std::string status = fmt::format("{} artículos pasaron al presupuesto{}", moved,
                                     describe_unjoined(moved, quoted.size()));
    save_session(app);
    show_added_status(app, example, std::move(status));
}

void switch_daily_task(App& app, bool on) {
    const System system = app.surroundings.system;
    const Result<void> done =
        on ? create_daily_task(system, executable_path()) : delete_daily_task(system);
    if (!done) return show_failure(app, fmt::format("No se pudo programar: {}", done.error().text));
    app.pedidos_con_app_cerrada = on;
    save_session(app);
    show_status(app, on ? "Listo: tus pedidos se cotizan solos todos los días a las 7:00, aunque "
                          "la app esté cerrada"
                        : "Se quitó la cotización automática con la app cerrada");
}

void apply_message(App& app, OrderQuoted message) {
    const auto running =
        std::ranges::find(app.quoting_orders, message.ticket, &RunningQuote::ticket);
    // Forgotten with the example, whose suppliers it may have asked.
    if (running == app.quoting_orders.end()) return;
    const RunningQuote quote = std::move(*running);
    app.quoting_orders.erase(running);
    if (message.offers) {
        for (const std::vector<Offer>& found : *message.offers) record_offers(app, found);
    }
    if (!quote.order) return;

    Pedido& order = app.pedidos[*quote.order];
    if (!message.offers) {
        return show_failure(app, fmt::format("No se pudo cotizar {}: {}", order.nombre,
                                             message.offers.error().text));
    }
    if (order.articulos != quote.articulos) {
        return show_failure(
            app, fmt::format("No se pudo cotizar {}: cambiaron sus artículos", order.nombre));
    }
    const Result<void> applied =
        apply_order_quote(order, pick_order_lines(order, *message.offers), today_iso(),
                          message.automatico ? AUTOMATIC_QUOTE : MANUAL_QUOTE);
    if (!applied) {
        return show_failure(
            app, fmt::format("No se pudo cotizar {}: {}", order.nombre, applied.error().text));
    }
    std::string status = quote_status(order);
    save_session(app);
    show_status(app, std::move(status));
}

}  // namespace quilora
