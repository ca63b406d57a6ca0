#pragma once

#include <optional>

#include "base/json.h"
#include "model/places.h"

// One element of a directory's answer as a shop, with its distance from `origin`; nothing when it
// lacks a name or a point.
namespace quilora {

std::optional<NearbyShop> shop_from_overpass(const Json& element, const GeoPlace& origin);
std::optional<NearbyShop> shop_from_nominatim(const Json& element, const GeoPlace& origin);
std::optional<NearbyShop> shop_from_denue(const Json& element, const GeoPlace& origin);

}  // namespace quilora
