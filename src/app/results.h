#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/app.h"

namespace quilora {

// How well the offer answers the search on screen, from 0 to 1.
float result_relevance(const App& app, const Offer& offer);

// The offers that pass the filters, in the chosen order. They point into `app.offers`.
std::vector<const Offer*> collect_result_rows(const App& app);

// By store name, the nearest shop that stands for it. They point into `app.nearby_shops`.
using NearbyMatches = std::unordered_map<std::string, const NearbyShop*>;
NearbyMatches match_nearby_shops(const App& app);

// By shop name, what the wanted pieces cost there.
using ShopCosts = std::unordered_map<std::string, double>;
ShopCosts cost_by_nearby_shop(const App& app, std::span<const Offer* const> rows);

}  // namespace quilora
