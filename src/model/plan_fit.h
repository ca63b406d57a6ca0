#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "model/offer.h"
#include "model/plan.h"

namespace quilora {

// The offers that may be bought for one article; they point into the caller's lists.
using Candidates = std::vector<const Offer*>;

struct PlanFit {
    // Per article, the index of the chosen offer among its candidates.
    std::vector<std::optional<std::size_t>> choices;
    // The optional articles given up to stay within the budget, in the order they went.
    std::vector<std::size_t> removed;
    double total = 0;
};

// Half a cent over still counts as within.
constexpr bool is_within_budget(double total, double budget) {
    return total <= budget + 0.005;
}

// Scales the shares to add up to 100, or makes them equal when they add up to nothing.
void normalize_shares(std::span<PlanItem> items);

// The offers in stock that match the article or an alternative of it, cheapest first.
Candidates collect_item_candidates(const PlanItem& item, std::span<const Offer> offers);
// One list per article. `offers` may be shorter than `items`: an article beyond it has none yet.
std::vector<Candidates> collect_plan_candidates(std::span<const PlanItem> items,
                                                std::span<const std::vector<Offer>> offers);

// Picks at most one offer per article: the cheapest without a budget, else the best that its share
// and the whole budget afford. Essential articles are kept even when they alone cost too much.
PlanFit fit_plan_to_budget(std::span<const PlanItem> items, std::span<const Candidates> candidates,
                           std::optional<double> budget);

}  // namespace quilora
