#pragma once

#include <string_view>

#include "base/result.h"
#include "model/interpretacion.h"
#include "net/services.h"
#include "settings/config.h"

namespace quilora {

// Asks the AI what the person who typed the query wants to buy. Blocks.
Result<Interpretacion> run_query_interpretation_job(const IaConfig& config, std::string_view query,
                                                    const Services& services);

// Above 0.5 only for the product that the reading names, and 0.05 for what it excludes.
float score_offer_for_interpretation(const Interpretacion& reading, std::string_view query,
                                     std::string_view name);

}  // namespace quilora
