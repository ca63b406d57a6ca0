/*
 * Works out what an offer costs for a wanted number of pieces, and filters, orders and picks
 * offers by that cost or by their discount. Costs are for whole packs, so a cheap pack that is too
 * small can lose to a dearer one that holds enough. The list functions pass around pointers to the
 * caller's offers and copy none, so those offers must outlive every result. Side products are
 * dropped before stock is looked at, and sold-out offers are passed over only when the cheapest is
 * picked.
 */
#include "model/pricing.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "model/matching.h"

namespace quilora {
namespace {

// A list price within a cent of the price is rounding, not a discount.
constexpr double MIN_DISCOUNT = 0.009;
constexpr std::string_view PROMOTION_WORDS[] = {"promo",  "oferta", "descuento", "liquidacion",
                                                "rebaja", "2x1",    "3x2"};

// A cost that is not a number is dearer than any other.
bool costs_less(const Offer& a, const Offer& b, std::uint32_t quantity) {
    const double cost_a = cost_for_quantity(a, quantity);
    const double cost_b = cost_for_quantity(b, quantity);
    // A plain `<` is false both ways against NaN, which would make NaN equal to every cost and
    // break the strict weak ordering that the sort needs. Here two NaN costs are equal and any
    // number comes before them.
    return std::isnan(cost_b) ? !std::isnan(cost_a) : cost_a < cost_b;
}

bool has_discount(const Offer& offer) {
    return offer.list_price && *offer.list_price > offer.price + MIN_DISCOUNT;
}

}  // namespace

// Rounds up without adding the two counts, which could overflow. For 25 pieces in packs of 10, 24
// / 10 + 1 gives 3; for 20 pieces, 19 / 10 + 1 gives 2. The lower bound of 1 keeps the subtraction
// from wrapping and the division from dividing by zero.
std::uint32_t packs_needed(std::uint32_t quantity, std::uint32_t pieces_per_pack) {
    return (std::max(quantity, 1u) - 1) / std::max(pieces_per_pack, 1u) + 1;
}

// At a price of 50 for a pack of 10, 25 pieces take 3 packs and cost 150, not 125.
double cost_for_quantity(const Offer& offer, std::uint32_t quantity) {
    return offer.price * packs_needed(quantity, offer.pieces);
}

double piece_price(const Offer& offer) {
    return offer.price / std::max(offer.pieces, 1u);
}

double discount_fraction(const Offer& offer) {
    // A price of 150 against a list price of 200 gives 0.25. The check comes first because the
    // list price may be absent.
    return has_discount(offer) ? 1 - offer.price / *offer.list_price : 0;
}

bool is_promotion(const Offer& offer) {
    if (has_discount(offer)) return true;
    // The promotion words are lower case and have no accents, so the name is brought to that form
    // before the search. They match inside longer words too: "promo" also finds "promocion".
    const std::string name = fold_accents_lower(offer.name);
    return std::ranges::any_of(PROMOTION_WORDS,
                               [&](std::string_view word) { return contains(name, word); });
}

void drop_side_products(std::vector<const Offer*>& offers, std::string_view query) {
    const auto is_side_product = [&](const Offer* offer) {
        return only_mentions_product(query, offer->name);
    };
    // Without the first test, a list made up of side products alone would end up empty. The offers
    // that stay keep their order.
    if (!std::ranges::all_of(offers, is_side_product)) std::erase_if(offers, is_side_product);
}

std::vector<const Offer*> matching_offers(std::span<const Offer> offers, std::string_view query,
                                          float min_similarity) {
    std::vector<const Offer*> matching;
    for (const Offer& offer : offers) {
        if (name_similarity(query, offer.name) >= min_similarity) matching.push_back(&offer);
    }
    drop_side_products(matching, query);
    return matching;
}

const Offer* cheapest_offer(std::span<const Offer* const> offers, std::uint32_t quantity) {
    const Offer* cheapest = nullptr;
    for (const Offer* offer : offers) {
        if (is_sold_out(*offer)) continue;
        if (!cheapest || costs_less(*offer, *cheapest, quantity)) cheapest = offer;
    }
    return cheapest;
}

const Offer* cheapest_matching_offer(std::span<const Offer> offers, std::string_view query,
                                     std::uint32_t quantity) {
    // When the one real product is sold out, it has already pushed the side products off the list,
    // so the result is null and not an accessory. The list is a temporary, but the pointer
    // returned leads into `offers`.
    return cheapest_offer(matching_offers(offers, query, MIN_SIMILARITY), quantity);
}

const Offer* cheapest_offer_of_store(std::span<const Offer* const> offers, std::string_view store,
                                     std::uint32_t quantity) {
    // Filters a copy of the pointers, so the caller's list stays whole. Store names must match
    // exactly.
    std::vector<const Offer*> of_store(offers.begin(), offers.end());
    std::erase_if(of_store, [&](const Offer* offer) { return offer->store != store; });
    return cheapest_offer(of_store, quantity);
}

void order_cost_for_quantity(std::vector<const Offer*>& offers, std::uint32_t quantity) {
    std::ranges::stable_sort(
        offers, [&](const Offer* a, const Offer* b) { return costs_less(*a, *b, quantity); });
}

void order_discount_desc(std::vector<const Offer*>& offers) {
    // Offers without a discount count as 0 and so follow the discounted ones in the order they
    // had.
    std::ranges::stable_sort(offers, std::greater(),
                             [](const Offer* offer) { return discount_fraction(*offer); });
}

}  // namespace quilora
