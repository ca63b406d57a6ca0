#pragma once

#include "base/json.h"
#include "base/result.h"
#include "net/services.h"

namespace quilora {

// "listar_tiendas": the online stores of the settings, and their groups.
Json list_stores_tool();
// "tiendas_cerca": the physical shops nearest to a place.
Result<Json> nearby_shops_tool(const Services& services, const Json& arguments);

}  // namespace quilora
