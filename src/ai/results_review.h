#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/offer.h"
#include "net/services.h"
#include "settings/config.h"

namespace quilora {

// The distinct names of the cheapest relevant offers; none when they are too few for a review.
std::vector<std::string> choose_review_candidates(
    std::span<const Offer> offers, const std::function<float(const Offer&)>& relevance);

// The candidates, folded, that the AI says are not what the query asks for. Blocks. A review that
// fails rejects nothing.
std::vector<std::string> run_results_review_job(const IaConfig& config, std::string_view query,
                                                const std::vector<std::string>& candidates,
                                                const Services& services);

}  // namespace quilora
