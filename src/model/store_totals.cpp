/*
 * Adds up a budget's lines per store, with a linear search for each line.
 */
#include "model/store_totals.h"

#include <algorithm>

namespace quilora {

std::vector<StoreTotal> collect_store_totals(std::span<const BudgetLine> lines) {
    std::vector<StoreTotal> totals;
    for (const BudgetLine& line : lines) {
        auto entry = std::ranges::find(totals, line.store, &StoreTotal::store);
        // Inserting at the end keeps the order of first appearance. The iterator is assigned again
        // because the insertion may move the elements.
        if (entry == totals.end()) entry = totals.insert(entry, {.store = line.store});
        entry->total += line_subtotal(line);
        ++entry->lines;
    }
    return totals;
}

}  // namespace quilora
