#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/app.h"
#include "model/packs.h"

namespace quilora {

// From this relevance on, an offer is of exactly what was asked for, or close to it.
inline constexpr float EXACT_MATCH = 0.99f;
inline constexpr float CLOSE_MATCH = 0.7f;

// How well the offer answers the search on screen, from 0 to 1.
float result_relevance(const App& app, const Offer& offer);
// That of each of `app.offers`, without reading their names again.
std::vector<float> result_relevances(const App& app);

struct ResultRow {
    const Offer* offer = nullptr;
    float relevance = 0;
    Pack pack;
    // An accessory of the product, or other goods that only mention it.
    bool side_product = false;
};

// The offers that pass the filters, in the chosen order. They point into `app.offers`.
std::vector<ResultRow> collect_rated_rows(const App& app);
std::vector<const Offer*> collect_result_rows(const App& app);

// By store name, the nearest shop that stands for it. They point into `app.nearby_shops`.
using NearbyMatches = std::unordered_map<std::string, const NearbyShop*>;
NearbyMatches match_nearby_shops(const App& app);

// By shop name, what the wanted pieces cost there. The rows are those of `collect_result_rows`.
using ShopCosts = std::unordered_map<std::string, double>;
ShopCosts cost_by_nearby_shop(const App& app, std::span<const Offer* const> rows);

}  // namespace quilora
