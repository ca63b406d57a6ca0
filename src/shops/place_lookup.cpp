/*
 * Finds a position from a typed text through Nominatim, or from the user's connection through
 * IP-location services. Both ways read a JSON answer and accept it only with both coordinates.
 * locate_user_by_ip tries the configured services in order and stops at the first place, so one
 * service's failure shows only as a move to the next.
 */
#include "shops/place_lookup.h"

#include <string>

#include "base/numbers.h"
#include "base/text.h"
#include "net/url.h"
#include "shops/service_request.h"

namespace quilora {

Result<GeoPlace> geocode_place(const Services& services, std::string_view text) {
    const std::string_view query = trim(text);
    const std::string url =
        fmt::format("{}/search?format=json&limit=1&countrycodes=mx&accept-language=es&q={}",
                    services.nominatim, form_encode(query));
    const Result<Json> answer = request_json({.url = url}, "no se pudo ubicar: ");
    if (!answer) return answer.error();

    const Json& found = (*answer)[0];
    // Nominatim sends coordinates as text, so they are parsed here, while geolocate_by_ip reads
    // numbers.
    const std::optional<double> lat = parse_real(found["lat"].text());
    const std::optional<double> lon = parse_real(found["lon"].text());
    if (!lat || !lon) {
        return fail("no encontré \"{}\" en el mapa; prueba con código postal y ciudad", query);
    }
    return GeoPlace{found["display_name"].text(), *lat, *lon};
}

std::optional<GeoPlace> geolocate_by_ip(std::string_view service_address) {
    // A failed request becomes an empty value, which has no coordinates and so ends as no place.
    const Json answer = request_json({.url = std::string(service_address)}).value_or(Json());
    // Either flag is enough to reject the answer, before its coordinates are looked at.
    if (answer["success"].boolean() == false || answer["error"].boolean() == true) {
        return std::nullopt;
    }
    const std::optional<double> lat = answer["latitude"].number();
    const std::optional<double> lon = answer["longitude"].number();
    if (!lat || !lon) return std::nullopt;

    const std::string area = join_non_empty(
        {answer["postal"].text(), answer["city"].text(), answer["region"].text()}, ", ");
    // The label tells the user that the position is only an estimate.
    return GeoPlace{area + " (aproximada)", *lat, *lon};
}

Result<GeoPlace> locate_user_by_ip(const Services& services) {
    for (const std::string& address : services.ip_location) {
        if (std::optional<GeoPlace> place = geolocate_by_ip(address)) return *std::move(place);
    }
    return fail("no se pudo calcular tu ubicación; escribe tu código postal");
}

}  // namespace quilora
