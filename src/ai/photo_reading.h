#pragma once

#include <string>
#include <string_view>

#include "base/result.h"
#include "net/services.h"
#include "settings/config.h"

namespace quilora {

// The photo of a price list or a ticket, as the lines the user could have typed. Blocks.
Result<std::string> run_photo_reading_job(const IaConfig& config, std::string_view file_bytes,
                                          const Services& services);

}  // namespace quilora
