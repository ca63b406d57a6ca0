#pragma once

#include <numbers>
#include <string>

namespace quilora {

constexpr double to_radians(double degrees) {
    return degrees * (std::numbers::pi / 180);
}

// The great-circle distance between two points given in degrees.
double haversine_km(double lat1, double lon1, double lat2, double lon2);
// "1.2 km"
std::string distance_label(double km);

}  // namespace quilora
