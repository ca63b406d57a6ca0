#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "app/app.h"
#include "app/budget_actions.h"
#include "model/plan_fit.h"

namespace quilora {

struct ProposalRow {
    const PlanItem& item;
    bool included = true;
    // The fitting gave it up to stay within the budget; a pick of the user's still buys it.
    bool removed = false;
    // Its part of the budget, in pesos.
    std::optional<double> share;
    // Cheapest first.
    Candidates candidates;
    std::optional<std::size_t> choice;
    double cost = 0;

    const Offer* chosen() const { return choice ? candidates[*choice] : nullptr; }
};

// The plan priced with the offers found so far, and the user's picks laid over the fitting: both
// what the assistant shows and what it adds to the budget. It points into `plan` and `plan_offers`.
struct Proposal {
    std::vector<ProposalRow> rows;
    std::optional<double> budget;
    double total = 0;
    // The rows with a choice, the included ones without any candidate, and those given up.
    std::size_t priced = 0;
    std::size_t missing = 0;
    std::size_t removed = 0;
    bool within_budget = true;
    // How far the total is from the budget, on either side.
    double margin = 0;
};

// There must be a plan.
Proposal make_proposal(App& app);

// For a row with a choice: picks its next dearer candidate, and after the last the cheapest.
void pick_next_option(App& app, const Proposal& proposal, std::size_t row);

std::vector<Purchase> collect_chosen_plan_offers(const Proposal& proposal);

}  // namespace quilora
