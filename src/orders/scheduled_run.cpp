#include "orders/scheduled_run.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/dates.h"
#include "base/lists.h"
#include "model/history.h"
#include "model/session.h"
#include "model/session_merge.h"
#include "orders/quoting.h"
#include "settings/config_file.h"
#include "shops/suppliers.h"
#include "sources/browser.h"

namespace quilora {
namespace {

struct QuotedOrder {
    Pedido before;
    Pedido after;
};

std::vector<QuotedOrder> quote_due_orders(const Services& services, const Guardado& session,
                                          const Config& config, const std::string& today,
                                          History& history) {
    const std::vector<std::string>& favourites = session.tiendas_favoritas;
    std::vector<QuotedOrder> quoted;
    for (const Pedido& order : session.pedidos) {
        if (!order_is_due(order, today)) continue;
        const Result<OrderOffers> offers =
            quote_order(services, order, stores_for_order(order, config.fuente, favourites),
                        load_proveedores(), favourites);
        if (!offers) continue;
        for (const std::vector<Offer>& found : *offers) record_prices_today(history, found);
        Pedido after = order;
        // One that found nothing stays due, with its last quote.
        if (apply_order_quote(after, pick_order_lines(order, *offers), today, AUTOMATIC_QUOTE)) {
            quoted.push_back({order, std::move(after)});
        }
    }
    return quoted;
}

// An order edited during the run is recognised by its name, unless another order shares or shared
// that name: it then stays due rather than risk taking the other's quote. `find_counterpart` may
// guess from its place, which minutes of editing can have changed too.
Pedido* find_quoted_order(std::vector<Pedido>& current, const std::vector<Pedido>& at_start,
                          const Pedido& quoted) {
    const auto is_unchanged = [&](const Pedido& order) { return order == quoted; };
    if (Pedido* unchanged = find_first(current, is_unchanged)) return unchanged;

    const auto has_its_name = [&](const Pedido& order) { return order.nombre == quoted.nombre; };
    const bool is_ambiguous = std::count_if(current.begin(), current.end(), has_its_name) > 1 ||
                              std::count_if(at_start.begin(), at_start.end(), has_its_name) > 1;
    return is_ambiguous ? nullptr : find_first(current, has_its_name);
}

Guardado merge_quotes(Guardado current, const Guardado& at_start,
                      const std::vector<QuotedOrder>& quoted) {
    for (const auto& [before, after] : quoted) {
        if (Pedido* order = find_quoted_order(current.pedidos, at_start.pedidos, before)) {
            copy_quote(after, *order);
        }
    }
    return current;
}

}  // namespace

void run_scheduled_orders(const Services& services) {
    const std::optional<Guardado> session = read_session(session_path());
    if (!session) return;
    const Config config = load_config(config_path()).config;
    const std::string today = today_iso();
    History history = load_history(history_path());

    set_browser_switches(config);
    const std::vector<QuotedOrder> quoted =
        quote_due_orders(services, *session, config, today, history);
    close_browser_session();
    if (quoted.empty()) return;

    // There is nobody to tell of a failed write: the orders stay due and the next run tries again.
    std::ignore = update_session(session_path(), [&](std::optional<Guardado> stored) {
        return merge_quotes(std::move(stored).value_or(*session), *session, quoted);
    });
    prune_history(history, today);
    std::ignore = save_history(history, history_path());
}

}  // namespace quilora
