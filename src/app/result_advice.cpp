/*
 * Works out buying advice from rated rows: the cheapest offer and its saving, a kit that beats
 * loose pieces, and bigger quantities that lower the price per piece. Each piece of advice first
 * narrows the rows and then compares what a quantity costs. The summary falls back on less
 * suitable rows when there are no better ones, while the kit and quantity advice drops sold-out
 * and less relevant rows outright and may come out empty. Results point to the caller's rows and
 * offers, which must outlive them.
 */
#include "app/result_advice.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "base/numbers.h"
#include "model/pricing.h"

namespace quilora {
namespace {

using Rows = std::vector<const ResultRow*>;

constexpr double SAME_COST = 0.005;
constexpr double KIT_ADVANTAGE = 0.98;
constexpr double BIGGER_BOX = 1.5;
constexpr std::size_t MAX_BIGGER_QUANTITIES = 2;
constexpr double BOX_ADVANTAGE = 0.95;

// Keeps the rows that pass the test, unless none does.
template <class Test>
void prefer(Rows& rows, Test test) {
    if (std::ranges::any_of(rows, test)) std::erase_if(rows, std::not_fn(test));
}

Rows rows_of_the_product(std::span<const ResultRow> all) {
    Rows rows;
    for (const ResultRow& row : all) rows.push_back(&row);
    prefer(rows, [](const ResultRow* row) { return !row->side_product; });
    return rows;
}

// Unlike `prefer`, this can leave nothing: sold-out and less relevant rows go even if no other
// remains.
Rows rows_in_stock(std::span<const ResultRow> all, float min_relevance) {
    Rows rows = rows_of_the_product(all);
    std::erase_if(rows, [&](const ResultRow* row) {
        return row->relevance < min_relevance || is_sold_out(*row->offer);
    });
    return rows;
}

template <class Test>
std::vector<const Offer*> offers_of(const Rows& rows, Test test) {
    std::vector<const Offer*> offers;
    for (const ResultRow* row : rows) {
        if (test(*row)) offers.push_back(row->offer);
    }
    return offers;
}

bool is_loose(const ResultRow& row) {
    return row.pack.kind != PackKind::Kit;
}

// Empty when no row is a box.
std::vector<std::uint32_t> choose_quantities(const Rows& rows, std::uint32_t wanted) {
    std::set<std::uint32_t> boxes;
    for (const ResultRow* row : rows) {
        if (row->pack.kind == PackKind::Caja) boxes.insert(row->offer->pieces);
    }
    if (boxes.empty()) return {};

    // For 10 wanted and boxes of 12, 25, 50 and 100 this ends as 10, 25 and 50: the set runs
    // upwards without repeats, and 12 is under 15. With only the box of 12 it ends as 10 and 20.
    std::vector<std::uint32_t> quantities = {wanted};
    for (const std::uint32_t pieces : boxes) {
        if (pieces >= BIGGER_BOX * wanted && quantities.size() <= MAX_BIGGER_QUANTITIES) {
            quantities.push_back(pieces);
        }
    }
    // Doubled in 64 bits, so that a huge count is capped instead of wrapping.
    if (quantities.size() == 1) quantities.push_back(saturate_u32(std::uint64_t{2} * wanted));
    return quantities;
}

}  // namespace

ResultsSummary summarize_results(std::span<const ResultRow> rows, std::uint32_t wanted) {
    if (rows.empty()) return {};
    Rows candidates = rows_of_the_product(rows);
    // The order matters: stock is tested before relevance, so a close match in stock wins over a
    // sold-out exact one. No step can empty the list, which `std::ranges::min` depends on.
    prefer(candidates, [](const ResultRow* row) { return !is_sold_out(*row->offer); });
    prefer(candidates, [](const ResultRow* row) { return row->relevance >= EXACT_MATCH; });

    const auto cost = [&](const ResultRow* row) { return cost_for_quantity(*row->offer, wanted); };
    const auto per_piece = [](const ResultRow* row) { return piece_price(*row->offer); };
    ResultsSummary summary{.cheapest = std::ranges::min(candidates, {}, cost),
                           .lowest_per_piece = std::ranges::min(candidates, {}, per_piece)};
    const double dearest_cost = cost(std::ranges::max(candidates, {}, cost));
    summary.cheapest_cost = cost(summary.cheapest);
    summary.saving = dearest_cost - summary.cheapest_cost;
    if (dearest_cost > 0) summary.saving_fraction = summary.saving / dearest_cost;
    for (const ResultRow& row : rows) {
        summary.max_piece_price = std::max(summary.max_piece_price, per_piece(&row));
    }
    return summary;
}

// The summary must come from a non-empty list, since `cheapest` is read unchecked, and from the
// same `wanted`, or the costs can't be compared.
bool is_cheapest(const ResultsSummary& summary, const ResultRow& row, std::uint32_t wanted) {
    const ResultRow& best = *summary.cheapest;
    if (row.side_product && !best.side_product) return false;
    if (is_sold_out(*row.offer) && !is_sold_out(*best.offer)) return false;
    return std::abs(cost_for_quantity(*row.offer, wanted) - summary.cheapest_cost) < SAME_COST;
}

std::optional<KitHint> find_kit_hint(std::span<const ResultRow> rows, std::uint32_t wanted) {
    if (wanted <= 1) return std::nullopt;
    const Rows exact = rows_in_stock(rows, EXACT_MATCH);
    const auto is_big_kit = [&](const ResultRow& row) {
        return !is_loose(row) && row.offer->pieces >= wanted;
    };
    const Offer* loose = cheapest_offer(offers_of(exact, is_loose), wanted);
    const Offer* kit = cheapest_offer(offers_of(exact, is_big_kit), wanted);
    if (!loose || !kit) return std::nullopt;

    const double loose_cost = cost_for_quantity(*loose, wanted);
    // One kit covers the whole need, so its plain price stands against the loose total: if that is
    // 100, the kit must cost less than 98.
    if (kit->price >= KIT_ADVANTAGE * loose_cost) return std::nullopt;
    return KitHint{kit, loose_cost};
}

std::vector<QuantityOption> suggest_quantities(std::span<const ResultRow> rows,
                                               std::uint32_t wanted) {
    const Rows close = rows_in_stock(rows, CLOSE_MATCH);
    const std::vector<const Offer*> offers = offers_of(close, is_loose);

    std::vector<QuantityOption> options;
    for (const std::uint32_t quantity : choose_quantities(close, wanted)) {
        // The list holds at least one offer here, as the unchecked read below requires: there are
        // quantities only when some row is a box, and boxes count as loose.
        const Offer* offer = cheapest_offer(offers, quantity);
        const double cost = cost_for_quantity(*offer, quantity);
        QuantityOption& option = options.emplace_back(quantity, offer, cost, cost / quantity);
        const QuantityOption& own = options.front();
        if (own.piece_price <= 0) continue;
        option.change = option.piece_price / own.piece_price - 1;
        // If 10 pieces cost 100 and 25 cost 200, the price falls from 10 to 8: the change is -0.2,
        // 8 is within 9.5, and the extra is 100. The wanted quantity never passes against itself.
        if (option.piece_price <= BOX_ADVANTAGE * own.piece_price) {
            option.worthwhile_extra = option.cost - own.cost;
        }
    }
    return options;
}

}  // namespace quilora
