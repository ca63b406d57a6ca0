#pragma once

#include <optional>
#include <string_view>

#include "base/clock.h"
#include "base/result.h"
#include "model/places.h"
#include "net/services.h"

// Where the user is. Every lookup blocks.
namespace quilora {

// Nominatim allows one request a second, so whoever asks it again waits this long first.
inline constexpr Milliseconds NOMINATIM_PAUSE{1100};

// A postal code, town or address in Mexico.
Result<GeoPlace> geocode_place(const Services& services, std::string_view text);

std::optional<GeoPlace> geolocate_by_ip(std::string_view service_address);
// The answer of the first IP-location service that knows the place.
Result<GeoPlace> locate_user_by_ip(const Services& services);

}  // namespace quilora
