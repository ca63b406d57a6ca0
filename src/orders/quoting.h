#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/dates.h"
#include "base/function_ref.h"
#include "base/result.h"
#include "model/offer.h"
#include "model/pedido.h"
#include "model/proveedor.h"
#include "net/services.h"
#include "settings/config.h"

// One quote is: stores_for_order, quote_order, pick_order_lines, apply_order_quote.
namespace quilora {

// One list per article, in the order's order.
using OrderOffers = std::vector<std::vector<Offer>>;

struct OrderQuote {
    std::vector<BudgetLine> lines;
    // The search texts of the articles without a line.
    std::vector<std::string> faltantes;
};

// Who asked for a quote.
inline constexpr std::string_view AUTOMATIC_QUOTE = "automático";
inline constexpr std::string_view MANUAL_QUOTE = "a mano";

bool order_is_due(const Pedido& order, std::string_view today);
// Nothing for an order that is quoted only on request, or so seldom that no calendar holds the day.
std::optional<Day> next_quote_day(const Pedido& order, std::string_view today);

// The last quote's total less the one before it, when there are both.
std::optional<double> quote_change(const Pedido& order);
// By more than a cent.
bool has_quote_changed(const Pedido& order);
// "faltan 2 artículos" of the last quote; empty when it found them all.
std::string describe_missing(const Pedido& order);

std::vector<Fuente> stores_for_order(const Pedido& order, std::span<const Fuente> stores,
                                     std::span<const std::string> favourites);
std::vector<Proveedor> suppliers_for_order(const Pedido& order,
                                           std::span<const Proveedor> suppliers,
                                           std::span<const std::string> favourites);

// Searches every article in the order's suppliers and then in each store, slowly. Fails when there
// is nobody to ask, when none of the stores answered and no supplier has an offer, and when the
// thread is asked to stop: the order must then keep its last quote.
Result<OrderOffers> quote_order(const Services& services, const Pedido& order,
                                std::span<const Fuente> stores,
                                std::span<const Proveedor> suppliers,
                                std::span<const std::string> favourites);
// The same, asking each store through `ask`, which keeps its own pace.
using StoreAsker = FunctionRef<StoreSearchResult(const Fuente& store, const std::string& query)>;
Result<OrderOffers> quote_order(const Services& services, const Pedido& order,
                                std::span<const Fuente> stores,
                                std::span<const Proveedor> suppliers,
                                std::span<const std::string> favourites, StoreAsker ask);

// For each article the very product the user chose, else the cheapest similar one.
OrderQuote pick_order_lines(const Pedido& order, const OrderOffers& offers);
// A quote that found none of the articles is no new quote: the order keeps its last one, and the
// failure names what was looked for.
Result<void> apply_order_quote(Pedido& order, OrderQuote quote, std::string_view day,
                               std::string_view label);

}  // namespace quilora
