#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "model/places.h"
#include "net/services.h"
#include "settings/config.h"

namespace quilora {

// The radius of the window's searches: the setting, or 8 km, held between 1 and 40.
double nearby_radius_km(const Config& config);

// Hardware and building-material shops around a place, nearest first, from OpenStreetMap and, with
// a token, DENUE. Fails only when a directory failed and none gave a shop. Blocks, up to minutes.
Result<std::vector<NearbyShop>> search_nearby_shops(const Services& services, const GeoPlace& place,
                                                    double radio_km,
                                                    const std::optional<std::string>& denue_token);

}  // namespace quilora
