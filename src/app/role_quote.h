#pragma once

#include <vector>

#include "app/app.h"
#include "app/budget_actions.h"

namespace quilora {

// What the offers found for the chosen trade come to. It points into `role_rows`.
struct RoleQuote {
    // By row, the cheapest way to buy its quantity; null when no offer matches.
    std::vector<const Offer*> best;
    // Of every row, marked or not; the biggest discount first.
    std::vector<const Offer*> promotions;
};

RoleQuote make_role_quote(App& app);

// Those of the marked rows.
std::vector<Purchase> pick_best_role_offers(const App& app, const RoleQuote& quote);

}  // namespace quilora
