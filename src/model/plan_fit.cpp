#include "model/plan_fit.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "model/matching.h"
#include "model/pricing.h"

namespace quilora {
namespace {

// Money left over may take an article this far past its share.
constexpr double SHARE_STRETCH = 1.25;

struct Rung {
    double cost = 0;
    std::size_t candidate = 0;
};

// An article still in the plan: its offers from cheapest to dearest, and the one it stands on.
struct Ladder {
    std::size_t article = 0;
    double porcentaje = 0;
    bool essential = true;
    std::vector<Rung> rungs;
    std::size_t position = 0;

    double cost() const { return rungs[position].cost; }
    double share_of(double budget) const { return porcentaje * budget / 100; }
};

bool matches_item(const PlanItem& item, const Offer& offer) {
    // Every name is similar to a text that was left blank, and would then be bought unasked.
    const auto matches = [&](const std::string& query) {
        return !is_blank(query) && name_similarity(query, offer.name) >= MIN_SIMILARITY;
    };
    return matches(item.busqueda) || std::ranges::any_of(item.alternativas, matches);
}

std::vector<Ladder> build_ladders(std::span<const PlanItem> items,
                                  std::span<const Candidates> candidates) {
    std::vector<Ladder> ladders;
    // Every fit costs at most its budget or the sum of the cheapest offers, which must be a number.
    double cheapest = 0;
    for (std::size_t article = 0; article < items.size(); ++article) {
        const PlanItem& item = items[article];
        std::vector<Rung> rungs;
        for (const Offer* offer : candidates[article]) {
            rungs.push_back({cost_for_quantity(*offer, item.cantidad), rungs.size()});
        }
        if (rungs.empty()) continue;
        std::ranges::stable_sort(rungs, {}, &Rung::cost);
        if (!std::isfinite(cheapest + rungs[0].cost)) continue;
        cheapest += rungs[0].cost;
        ladders.push_back({article, item.porcentaje, !is_optional_item(item), std::move(rungs)});
    }
    return ladders;
}

double total_cost(const std::vector<Ladder>& ladders) {
    double total = 0;
    for (const Ladder& ladder : ladders) total += ladder.cost();
    return total;
}

void pick_by_share(Ladder& ladder, double budget) {
    ladder.position = ladder.rungs.size() - 1;
    while (ladder.position > 0 && ladder.cost() > ladder.share_of(budget)) --ladder.position;
}

// Moves down the article that saves most by it, the last of equals. False when none can move.
bool step_down(std::vector<Ladder>& ladders) {
    Ladder* best = nullptr;
    double best_saving = 0;
    for (Ladder& ladder : ladders) {
        if (ladder.position == 0) continue;
        const double saving = ladder.cost() - ladder.rungs[ladder.position - 1].cost;
        if (!best || saving >= best_saving) {
            best = &ladder;
            best_saving = saving;
        }
    }
    if (best) --best->position;
    return best != nullptr;
}

// Takes out the dearest optional article, the last of equals. False when none is left.
bool remove_optional(std::vector<Ladder>& ladders, std::vector<std::size_t>& removed) {
    auto dearest = ladders.end();
    for (auto ladder = ladders.begin(); ladder != ladders.end(); ++ladder) {
        if (ladder->essential) continue;
        if (dearest == ladders.end() || ladder->cost() >= dearest->cost()) dearest = ladder;
    }
    if (dearest == ladders.end()) return false;
    removed.push_back(dearest->article);
    ladders.erase(dearest);
    return true;
}

// Of the essential articles that can afford their next offer, the first with the largest share.
Ladder* find_step_up_item(std::vector<Ladder>& ladders, double budget) {
    const double leftover = budget - total_cost(ladders);
    Ladder* best = nullptr;
    for (Ladder& ladder : ladders) {
        if (!ladder.essential || ladder.position + 1 == ladder.rungs.size()) continue;
        const double next = ladder.rungs[ladder.position + 1].cost;
        const bool affordable =
            next - ladder.cost() <= leftover && next <= SHARE_STRETCH * ladder.share_of(budget);
        if (affordable && (!best || ladder.porcentaje > best->porcentaje)) best = &ladder;
    }
    return best;
}

}  // namespace

void normalize_shares(std::span<PlanItem> items) {
    double sum = 0;
    for (const PlanItem& item : items) sum += item.porcentaje;
    for (PlanItem& item : items) {
        item.porcentaje =
            sum > 0 ? item.porcentaje * 100 / sum : 100 / static_cast<double>(items.size());
    }
}

Candidates collect_item_candidates(const PlanItem& item, std::span<const Offer> offers) {
    Candidates candidates;
    for (const Offer& offer : offers) {
        if (!is_sold_out(offer) && matches_item(item, offer) &&
            std::isfinite(cost_for_quantity(offer, item.cantidad))) {
            candidates.push_back(&offer);
        }
    }
    drop_side_products(candidates, item.busqueda);
    order_cost_for_quantity(candidates, item.cantidad);
    const auto repeats = std::ranges::unique(candidates, {}, &Offer::url);
    candidates.erase(repeats.begin(), repeats.end());
    return candidates;
}

std::vector<Candidates> collect_plan_candidates(std::span<const PlanItem> items,
                                                std::span<const std::vector<Offer>> offers) {
    std::vector<Candidates> candidates(items.size());
    for (std::size_t i = 0; i < std::min(items.size(), offers.size()); ++i) {
        candidates[i] = collect_item_candidates(items[i], offers[i]);
    }
    return candidates;
}

PlanFit fit_plan_to_budget(std::span<const PlanItem> items, std::span<const Candidates> candidates,
                           std::optional<double> budget) {
    PlanFit fit;
    std::vector<Ladder> ladders = build_ladders(items, candidates);
    if (budget) {
        for (Ladder& ladder : ladders) pick_by_share(ladder, *budget);
        while (!is_within_budget(total_cost(ladders), *budget)) {
            if (!step_down(ladders) && !remove_optional(ladders, fit.removed)) break;
        }
        while (Ladder* ladder = find_step_up_item(ladders, *budget)) ++ladder->position;
    }
    fit.choices.resize(items.size());
    for (const Ladder& ladder : ladders) {
        fit.choices[ladder.article] = ladder.rungs[ladder.position].candidate;
    }
    fit.total = total_cost(ladders);
    return fit;
}

}  // namespace quilora
