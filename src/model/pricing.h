#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/offer.h"

namespace quilora {

// Both counts are taken as at least 1.
std::uint32_t packs_needed(std::uint32_t quantity, std::uint32_t pieces_per_pack);
// What the wanted pieces really cost: whole packs.
double cost_for_quantity(const Offer& offer, std::uint32_t quantity);
double piece_price(const Offer& offer);

// How far the price is below the list price, from 0 to 1.
double discount_fraction(const Offer& offer);
bool is_promotion(const Offer& offer);

// "Grapas para engrapadora" has every word of "engrapadora" and costs far less. Such offers go,
// unless there are no others.
void drop_side_products(std::vector<const Offer*>& offers, std::string_view query);
// The offers that may be bought for the query, in order and without side products.
std::vector<const Offer*> matching_offers(std::span<const Offer> offers, std::string_view query,
                                          float min_similarity);

// These pass over what is sold out and take the first of equal costs. Null when none is left.
const Offer* cheapest_offer(std::span<const Offer* const> offers, std::uint32_t quantity);
const Offer* cheapest_matching_offer(std::span<const Offer> offers, std::string_view query,
                                     std::uint32_t quantity);
const Offer* cheapest_offer_of_store(std::span<const Offer* const> offers, std::string_view store,
                                     std::uint32_t quantity);

// Stable sorts.
void order_cost_for_quantity(std::vector<const Offer*>& offers, std::uint32_t quantity);
void order_discount_desc(std::vector<const Offer*>& offers);

}  // namespace quilora
