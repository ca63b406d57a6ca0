#pragma once

#include <numbers>

namespace quilora {

constexpr double to_radians(double degrees) {
    return degrees * (std::numbers::pi / 180);
}

// The great-circle distance between two points given in degrees.
double haversine_km(double lat1, double lon1, double lat2, double lon2);

}  // namespace quilora
