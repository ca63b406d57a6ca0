#pragma once

#include <string_view>
#include <vector>

#include "base/result.h"
#include "model/proveedor.h"

namespace quilora {

// The shops that registered in a sheet, one per WhatsApp number, listed or not. Fails when the
// sheet has no column for the name or for the number.
Result<std::vector<Proveedor>> import_catalog_csv(std::string_view text);

}  // namespace quilora
