/*
 * Builds the table of offers proposed for the assistant's plan, and the purchases that follow from
 * it. `make_proposal` collects the candidates of each included row, lets `fit_plan_to_budget`
 * choose among them, and then lays the user's picks over those choices while it adds up the
 * totals. A pick is kept in `plan_choices` as an index into the row's full list in `plan_offers`,
 * whereas `choice` is an index into the shorter `candidates`. The candidates point into
 * `plan_offers`, so a proposal must not be used after those lists change.
 */
#include "app/proposal.h"

#include <cmath>

#include "app/kept_selection.h"
#include "app/quote_jobs.h"
#include "base/lists.h"
#include "model/pricing.h"

namespace quilora {

// Lives in `app` from one proposal to the next, with one selection for each plan row, matched by
// position.
struct ProposalCache {
    std::vector<KeptSelection<PlanItem>> candidates;
};

namespace {

bool is_included(const App& app, std::size_t row) {
    // A row with no flag of its own counts as included.
    return row >= app.plan_included.size() || app.plan_included[row];
}

std::vector<Candidates> collect_candidates(App& app) {
    const std::vector<PlanItem>& items = app.plan->items;
    if (!app.proposal_cache) app.proposal_cache = std::make_shared<ProposalCache>();
    app.proposal_cache->candidates.resize(items.size());

    std::vector<Candidates> candidates(items.size());
    for (std::size_t row = 0; row < std::min(items.size(), app.plan_offers.size()); ++row) {
        // A row that is left out keeps its place with an empty list, so that indexes still match
        // those of the plan.
        if (!is_included(app, row)) continue;
        candidates[row] = app.proposal_cache->candidates[row].get(
            app.plan_offers[row], items[row], [](const auto& offers, const PlanItem& item) {
                return collect_item_candidates(item, offers);
            });
    }
    return candidates;
}

const Offer* find_pick(const App& app, std::size_t row) {
    const auto pick = app.plan_choices.find(row);
    // A pick may be left from a longer list, in which case it is ignored. The row itself is not
    // checked here: the caller must know that it has offers.
    if (pick == app.plan_choices.end() || pick->second >= app.plan_offers[row].size()) {
        return nullptr;
    }
    return &app.plan_offers[row][pick->second];
}

void choose(ProposalRow& row, const Offer& pick) {
    // Better matches that came later may have pushed it off the list, but it is still the user's.
    if (!holds(row.candidates, &pick)) {
        row.candidates.push_back(&pick);
        order_cost_for_quantity(row.candidates, row.item.cantidad);
    }
    // Searched for only now, because adding and ordering move the positions.
    row.choice = std::ranges::find(row.candidates, &pick) - row.candidates.begin();
}

void add_row(Proposal& proposal, ProposalRow row) {
    // The row's part of the budget by its percentage: 25 of a budget of 12,000 gives 3,000.
    if (proposal.budget) row.share = *proposal.budget * row.item.porcentaje / 100;
    if (row.choice) row.cost = cost_for_quantity(*row.chosen(), row.item.cantidad);
    proposal.total += row.cost;
    proposal.priced += row.choice.has_value();
    // Rows left out also have no candidates, but they do not count as missing.
    proposal.missing += row.included && row.candidates.empty();
    proposal.removed += row.removed;
    proposal.rows.push_back(std::move(row));
}

// What the fitting's choices of each row and of the rows after it cost.
std::vector<double> sum_fitted_costs_from(std::span<const PlanItem> items,
                                          std::span<const Candidates> candidates,
                                          const PlanFit& fit) {
    std::vector<double> from(items.size() + 1, 0);
    // Goes from the last row to the first, so each sum builds on the one after it: costs of 100,
    // 200 and 50 give 350, 250, 50 and a final 0. That extra entry lets the last row ask for the
    // cost of what follows it.
    for (std::size_t row = items.size(); row-- > 0;) {
        const std::optional<std::size_t> choice = fit.choices[row];
        from[row] =
            from[row + 1] +
            (choice ? cost_for_quantity(*candidates[row][*choice], items[row].cantidad) : 0);
    }
    return from;
}

}  // namespace

Proposal make_proposal(App& app) {
    const std::vector<PlanItem>& items = app.plan->items;
    Proposal proposal{.budget = parse_assistant_budget(app)};
    std::vector<Candidates> candidates = collect_candidates(app);
    const PlanFit fit = fit_plan_to_budget(items, candidates, proposal.budget);
    // Has to be computed before the loop below, which moves the candidates out.
    const std::vector<double> fitted_from = sum_fitted_costs_from(items, candidates, fit);

    for (std::size_t index = 0; index < items.size(); ++index) {
        ProposalRow row{.item = items[index],
                        .included = is_included(app, index),
                        .removed = holds(fit.removed, index),
                        .candidates = std::move(candidates[index]),
                        .choice = fit.choices[index]};
        // Having candidates proves that the row has a list in `plan_offers`, which `find_pick`
        // reads without a check.
        const Offer* pick = row.candidates.empty() ? nullptr : find_pick(app, index);
        // A pick that would take the total past any number is not laid over the fitting's choice.
        if (pick && std::isfinite(proposal.total + cost_for_quantity(*pick, row.item.cantidad) +
                                  fitted_from[index + 1])) {
            choose(row, *pick);
        }
        add_row(proposal, std::move(row));
    }
    // Without a budget, `within_budget` and `margin` keep their initial values.
    if (proposal.budget) {
        proposal.within_budget = is_within_budget(proposal.total, *proposal.budget);
        proposal.margin = std::abs(*proposal.budget - proposal.total);
    }
    return proposal;
}

void pick_next_option(App& app, const Proposal& proposal, std::size_t row) {
    const ProposalRow& shown = proposal.rows[row];
    // The row must have a choice. The remainder leads from the last candidate back to the first:
    // with three, choice 2 goes to (2 + 1) % 3 = 0.
    const Offer* next = shown.candidates[(*shown.choice + 1) % shown.candidates.size()];
    // When the next would take the total past any number so would every dearer one: back to the
    // cheapest.
    if (!std::isfinite(proposal.total - shown.cost +
                       cost_for_quantity(*next, shown.item.cantidad))) {
        next = shown.candidates.front();
    }
    // The pointer is turned back into a position in the full list, which is what `find_pick`
    // expects. This holds only while `plan_offers` is the same as when the proposal was made.
    app.plan_choices[row] = static_cast<std::size_t>(next - app.plan_offers[row].data());
}

std::vector<Purchase> collect_chosen_plan_offers(const Proposal& proposal) {
    std::vector<Purchase> purchases;
    for (const ProposalRow& row : proposal.rows) {
        // Rows without a choice are skipped, so positions in the result need not match the rows.
        if (row.choice) purchases.push_back({row.chosen(), row.item.cantidad});
    }
    return purchases;
}

}  // namespace quilora
