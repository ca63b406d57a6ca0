/*
 * Works out the money and pieces of a budget from its lines, and makes a line out of an offer.
 * Lines are counted in whole packs, and every total is summed from the lines when asked for, with
 * nothing stored. Callers try a change with can_join_total before making it, which keeps those
 * sums finite.
 */
#include "model/budget.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "model/pricing.h"
#include "model/store_totals.h"

namespace quilora {

std::string_view canal_label(Canal canal) {
    return canal == Canal::EnLinea ? "En línea" : "En persona";
}

BudgetLine budget_line_from_offer(const Offer& offer, std::uint32_t quantity) {
    return {.item = offer.name,
            .store = offer.store,
            .canal = Canal::EnLinea,
            // An offer may say 0 pieces; a line always holds at least one.
            .pack = std::max(offer.pieces, 1u),
            .packs = packs_needed(quantity, offer.pieces),
            .price_pack = offer.price,
            .url = offer.url,
            .fetched = offer.fetched,
            .image = offer.image.value_or(""),
            .example = offer.example};
}

double line_subtotal(const BudgetLine& line) {
    return line.packs * line.price_pack;
}

std::uint64_t line_pieces(const BudgetLine& line) {
    // Widened before the product, which may not fit in 32 bits: 100,000 packs of 50,000 are
    // 5,000,000,000 pieces. A pack of 0 counts as 1.
    return std::uint64_t{line.packs} * std::max(line.pack, 1u);
}

double budget_total(std::span<const BudgetLine> lines) {
    double total = 0;
    for (const BudgetLine& line : lines) total += line_subtotal(line);
    return total;
}

std::uint64_t budget_pieces(std::span<const BudgetLine> lines) {
    std::uint64_t pieces = 0;
    for (const BudgetLine& line : lines) pieces += line_pieces(line);
    return pieces;
}

// With a cap of 100 and a total of 99.996, both round to 100.00 and nothing is left, where the
// plain difference would be 0.004.
double left_of_cap(double total, double cap) {
    // To the cents that are shown, so that equal amounts on the screen leave nothing.
    return round_decimal(cap, 2) - round_decimal(total, 2);
}

double store_subtotal(std::span<const BudgetLine> lines, std::string_view store) {
    double total = 0;
    for (const BudgetLine& line : lines) {
        if (line.store == store) total += line_subtotal(line);
    }
    return total;
}

// Tries the change on a copy, so `lines` stays as it was. Testing the line alone is not enough:
// two subtotals of 1e308 are finite, but their sum is infinite. `replaced` has to be a position
// within the lines, or at() throws.
bool can_join_total(std::span<const BudgetLine> lines, const BudgetLine& line,
                    std::optional<std::size_t> replaced) {
    std::vector<BudgetLine> after(lines.begin(), lines.end());
    if (replaced) {
        after.at(*replaced) = line;
    } else {
        after.push_back(line);
    }
    // Summed as the totals are, in line order.
    return std::isfinite(line_subtotal(line)) && std::isfinite(budget_total(after)) &&
           std::ranges::all_of(collect_store_totals(after),
                               [](const StoreTotal& store) { return std::isfinite(store.total); });
}

}  // namespace quilora
