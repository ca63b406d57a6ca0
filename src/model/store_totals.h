#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "model/budget.h"

namespace quilora {

// One store's part of a budget.
struct StoreTotal {
    std::string store;
    double total = 0;
    std::size_t lines = 0;
};

// In the order of each store's first line; names are compared exactly.
std::vector<StoreTotal> collect_store_totals(std::span<const BudgetLine> lines);

}  // namespace quilora
