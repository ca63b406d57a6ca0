/*
 * Decides when an order is due, gathers offers for its articles and turns them into a new quote.
 * The steps run in a fixed order: quote_order collects one list of offers per article,
 * pick_order_lines chooses from each list, and apply_order_quote stores the result in the order.
 * The lists are matched to the articles by position, so the articles must not change between the
 * first two steps. Only the last step changes the order.
 */
#include "orders/quoting.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "base/clock.h"
#include "base/dates.h"
#include "base/lists.h"
#include "base/stop.h"
#include "base/text.h"
#include "model/matching.h"
#include "model/money.h"
#include "model/pricing.h"
#include "shops/suppliers.h"
#include "sources/store_search.h"

namespace quilora {
namespace {

// Stricter than a search, since nobody looks over what an order picks.
constexpr float ORDER_SIMILARITY = 0.6F;
// In days. next_quote_day gives no date for a longer interval, which keeps its cast and sum to
// modest numbers.
constexpr std::uint32_t LONGEST_INTERVAL = 1000 * 365;
// Two totals closer than a cent are the same.
constexpr double SAME_TOTAL = 0.01;

// An order that asks for favourites but has none is quoted everywhere.
bool is_quoted_at(const Pedido& order, std::string_view seller,
                  std::span<const std::string> favourites) {
    if (order.donde == "favoritas" && !favourites.empty()) return holds(favourites, seller);
    if (order.donde == "favorita" && !order.tienda_favorita.empty()) {
        return seller == order.tienda_favorita;
    }
    // Any other value, "todas" included, means everywhere, as does "favorita" without a named
    // store.
    return true;
}

std::vector<const Offer*> similar_offers(std::span<const Offer> offers, const Articulo& article) {
    // Every name is similar to a text that was erased.
    if (is_blank(article.busqueda)) return {};
    return matching_offers(offers, article.busqueda, ORDER_SIMILARITY);
}

// The very product, known by its address, wins even when another is cheaper or its name no longer
// resembles the search text. If it is gone or sold out, the cheapest similar offer for the
// quantity takes its place.
const Offer* pick_offer(std::span<const Offer> offers, const Articulo& article) {
    const Offer* chosen = find_first(offers, [&](const Offer& offer) {
        // Without the first test, an article with no address would match any offer that has none.
        return !article.url.empty() && offer.url == article.url && !is_sold_out(offer);
    });
    return chosen ? chosen : cheapest_offer(similar_offers(offers, article), article.cantidad);
}

}  // namespace

bool order_is_due(const Pedido& order, std::string_view today) {
    if (!order.activo || order.cada_dias == 0 || order.articulos.empty()) return false;
    const std::optional<Day> last = parse_day(order.ultima);
    const std::optional<Day> now = parse_day(today);
    // A date that cannot be read makes the order due. With a last quote on day 100 and an interval
    // of 7, it is due from day 107 on; a last day in the future makes it wait. The 64-bit sum
    // holds any interval.
    return !last || !now || std::int64_t{*now} - *last >= std::int64_t{order.cada_dias};
}

// Says nothing of whether the order is active, and the day may already lie in the past for an
// overdue order. One never quoted gets today.
std::optional<Day> next_quote_day(const Pedido& order, std::string_view today) {
    if (order.cada_dias == 0 || order.cada_dias > LONGEST_INTERVAL) return std::nullopt;
    const Day now = parse_day(today).value_or(0);
    if (order.ultima.empty()) return now;
    return parse_day(order.ultima).value_or(now) + static_cast<Day>(order.cada_dias);
}

// Positive when the order became dearer: 120 after 100 gives 20. Nothing without both totals.
std::optional<double> quote_change(const Pedido& order) {
    if (!order.total_anterior || order.cotizado.empty()) return std::nullopt;
    return budget_total(order.cotizado) - *order.total_anterior;
}

bool has_quote_changed(const Pedido& order) {
    return order.total_anterior && !order.cotizado.empty() &&
           prices_differ(*order.total_anterior, budget_total(order.cotizado), SAME_TOTAL);
}

std::string describe_missing(const Pedido& order) {
    const std::size_t missing = order.faltantes.size();
    if (missing == 0) return {};
    return missing == 1 ? "falta 1 artículo" : fmt::format("faltan {} artículos", missing);
}

// quote_order asks every store it receives, so its caller has to narrow them down here first;
// suppliers it filters itself.
std::vector<Fuente> stores_for_order(const Pedido& order, std::span<const Fuente> stores,
                                     std::span<const std::string> favourites) {
    std::vector<Fuente> chosen;
    for (const Fuente& store : stores) {
        if (store.activa && is_quoted_at(order, store.nombre, favourites)) chosen.push_back(store);
    }
    return chosen;
}

std::vector<Proveedor> suppliers_for_order(const Pedido& order,
                                           std::span<const Proveedor> suppliers,
                                           std::span<const std::string> favourites) {
    std::vector<Proveedor> chosen;
    for (const Proveedor& supplier : suppliers) {
        if (is_quoted_at(order, supplier.nombre, favourites)) chosen.push_back(supplier);
    }
    return chosen;
}

Result<OrderOffers> quote_order(const Services& services, const Pedido& order,
                                std::span<const Fuente> stores,
                                std::span<const Proveedor> suppliers,
                                std::span<const std::string> favourites) {
    return quote_order(services, order, stores, suppliers, favourites,
                       [](const Fuente& store, const std::string& query) {
                           StoreSearchResult found = search_store(store, query);
                           // The pause follows each request, also a failed one, to space out the
                           // questions to a store.
                           pause_for(STORE_REQUEST_PAUSE);
                           return found;
                       });
}

Result<OrderOffers> quote_order(const Services& services, const Pedido& order,
                                std::span<const Fuente> stores,
                                std::span<const Proveedor> suppliers,
                                std::span<const std::string> favourites, StoreAsker ask) {
    const std::vector<Proveedor> asked = suppliers_for_order(order, suppliers, favourites);
    if (stores.empty() && asked.empty()) return fail("no tiene tiendas");

    OrderOffers offers;
    bool answered = false;
    bool failed = false;
    for (const Articulo& article : order.articulos) {
        // A blank article would take every price list as an answer, and so lose the last quote.
        offers.push_back(
            is_blank(article.busqueda)
                ? std::vector<Offer>()
                : offers_from_proveedores(services, asked, article.busqueda, ORDER_SIMILARITY));
        // Suppliers without a match count neither as an answer nor as a failure.
        if (!offers.back().empty()) answered = true;
    }
    for (const Fuente& store : stores) {
        for (std::size_t index = 0; index < offers.size(); ++index) {
            // A store that replies with no offers has still answered. If one store fails and
            // another finds nothing, the quote goes on; it fails only when some request failed and
            // nobody answered.
            StoreSearchResult found = ask(store, normalize_query(order.articulos[index].busqueda));
            (found ? answered : failed) = true;
            append(offers[index], std::move(found).value_or({}));
            // Checked after each request; the offers gathered so far are dropped, since a partial
            // quote would report articles as missing that were never asked for.
            if (stop_requested()) return fail("se interrumpió la cotización");
        }
    }
    if (failed && !answered) return fail("ninguna tienda respondió");
    return offers;
}

OrderQuote pick_order_lines(const Pedido& order, const OrderOffers& offers) {
    OrderQuote quote;
    for (std::size_t index = 0; index < order.articulos.size(); ++index) {
        const Articulo& article = order.articulos[index];
        // An article beyond the end of the lists has no offers and counts as not found.
        const Offer* offer = index < offers.size() ? pick_offer(offers[index], article) : nullptr;
        // An offer whose cost would leave the quote's total without a number was not found.
        std::optional<BudgetLine> line;
        if (offer) line = budget_line_from_offer(*offer, article.cantidad);
        // Tested against the lines already chosen, so earlier articles have precedence when the
        // total reaches its limit.
        if (line && can_join_total(quote.lines, *line)) {
            quote.lines.push_back(*std::move(line));
        } else if (!is_blank(article.busqueda)) {
            // A blank article can still get a line through its address; without one it is left
            // out, having no text to report.
            quote.faltantes.push_back(article.busqueda);
        }
    }
    return quote;
}

Result<void> apply_order_quote(Pedido& order, OrderQuote quote, std::string_view day,
                               std::string_view label) {
    // Returns before anything is changed, so a quote that found nothing leaves the last one and
    // its date in place.
    if (quote.lines.empty()) {
        if (quote.faltantes.empty()) return fail("no se encontró ninguno de sus artículos");
        return fail("no se encontró ninguno de sus artículos ({})", join(quote.faltantes, ", "));
    }
    // Two totals compare only over the same articles: one that was not found would read as a
    // saving, and one found again as a rise.
    if (!order.cotizado.empty()) {
        // The texts are compared in order, and the number of lines catches articles added or
        // removed. After 5 lines with none missing, a quote with 4 lines and one missing clears
        // the earlier total, and quote_change then gives nothing.
        const bool same_articles =
            order.faltantes == quote.faltantes && order.cotizado.size() == quote.lines.size();
        order.total_anterior =
            same_articles ? std::optional(budget_total(order.cotizado)) : std::nullopt;
    } else if (!quote.faltantes.empty()) {
        // A last quote without lines, as one that found nothing was once kept, says nothing of
        // which articles the total before it had: only a whole quote is compared with that.
        order.total_anterior.reset();
    }
    // Has to come after the comparison above, which still needs the old lines and missing
    // articles.
    order.cotizado = std::move(quote.lines);
    order.faltantes = std::move(quote.faltantes);
    // The next interval counts from this day.
    order.ultima = day;
    order.cotizado_el = fmt::format("{} · {}", now_label(), label);
    return {};
}

}  // namespace quilora
