#include "shops/distance.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace quilora {
namespace {

constexpr double EARTH_DIAMETER_KM = 12742;

double haversine(double degrees) {
    const double sine = std::sin(to_radians(degrees) / 2);
    return sine * sine;
}

}  // namespace

double haversine_km(double lat1, double lon1, double lat2, double lon2) {
    const double parallels = std::cos(to_radians(lat1)) * std::cos(to_radians(lat2));
    const double sum = haversine(lat2 - lat1) + parallels * haversine(lon2 - lon1);
    // Rounding can leave the sum just outside the range in which the arc exists.
    return EARTH_DIAMETER_KM * std::asin(std::sqrt(std::clamp(sum, 0.0, 1.0)));
}

std::string distance_label(double km) {
    return fmt::format("{:.1f} km", km);
}

}  // namespace quilora
