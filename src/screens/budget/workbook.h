#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/budget.h"
#include "model/history.h"
#include "model/places.h"
#include "net/services.h"

namespace quilora {

struct BudgetExport {
    // At least one.
    std::span<const BudgetLine> lines;
    // The results of `query`, as the search page lists them.
    std::vector<const Offer*> offers;
    std::string query;
    std::span<const NearbyShop> nearby;
    std::string place;
    const History& history;
    // The wanted pieces.
    std::uint32_t pieces = 1;
    const Services& services;
};

// The budget, the results, the nearby shops and the price history, a sheet each. After a failure
// the path is as it was.
Result<void> write_budget_workbook(const Path& path, const BudgetExport& data);

}  // namespace quilora
