#pragma once

#include <optional>
#include <string_view>

#include "base/result.h"
#include "model/plan.h"
#include "net/services.h"
#include "settings/config.h"

namespace quilora {

// Asks the AI what to buy for a goal. Blocks. The plan has at least one article, each with a search
// text, a quantity and a store category, and their shares add up to 100.
Result<Plan> run_shopping_plan_job(const IaConfig& config, std::string_view goal,
                                   std::optional<double> budget, const Services& services);

}  // namespace quilora
