/*
 * Turns one element from Overpass, Nominatim or DENUE into a `NearbyShop`. Each converter maps its
 * directory's own field names to the shop's text fields, then passes the shop and two optional
 * coordinates to `place_shop`, which sets the point and the distance or gives nothing. The sources
 * differ in shape: coordinates are read as numbers from Overpass, but as text from the other two,
 * which `parse_real` must convert.
 */
#include "shops/shop_records.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "base/numbers.h"
#include "base/text.h"
#include "shops/distance.h"

namespace quilora {
namespace {

constexpr const char* OPENSTREETMAP = "OpenStreetMap";
constexpr const char* HARDWARE_SHOP = "Ferretería";

// By the value of OpenStreetMap's "shop" tag; any other is a hardware shop.
constexpr std::pair<std::string_view, const char*> SHOP_KIND_NAMES[] = {
    {"plumbing", "Plomería"},
    {"tiles", "Pisos y azulejos"},
    {"electrical", "Material eléctrico"},
    {"paint", "Pinturas"},
    {"trade", "Materiales"},
    {"building_materials", "Materiales"},
    {"doityourself", "Mejoras para el hogar"},
};

// Searches the table in order: "paint" gives "Pinturas", while "hardware" or an empty tag falls
// through to "Ferretería".
const char* shop_kind_name(std::string_view tag) {
    for (const auto& [value, name] : SHOP_KIND_NAMES) {
        if (value == tag) return name;
    }
    return HARDWARE_SHOP;
}

// Order matters: the first key with a non-empty text wins, so the preferred tag goes first in the
// list.
std::string first_text(const Json& object, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        if (std::string text = object[key].text(); !text.empty()) return text;
    }
    return "";
}

std::string street_address(const Json& street, const Json& number, const Json& suburb,
                           const Json& city) {
    // Joined in two steps so that a space parts street and number and commas part the rest: "Calle
    // Sur", "12", "Centro" and no city give "Calle Sur 12, Centro".
    return join_non_empty(
        {join_non_empty({street.text(), number.text()}, " "), suburb.text(), city.text()}, ", ");
}

// Nodes have a point of their own; ways and relations only a centre.
std::optional<double> overpass_coordinate(const Json& element, std::string_view key) {
    const std::optional<double> own = element[key].number();
    return own ? own : element["center"][key].number();
}

std::optional<NearbyShop> place_shop(NearbyShop shop, std::optional<double> lat,
                                     std::optional<double> lon, const GeoPlace& origin) {
    // One absent coordinate is enough to drop the shop. A coordinate of 0 is kept, since the test
    // is for presence, not for value.
    if (!lat || !lon) return std::nullopt;
    shop.lat = *lat;
    shop.lon = *lon;
    shop.distancia_km = haversine_km(origin.lat, origin.lon, *lat, *lon);
    return shop;
}

}  // namespace

std::optional<NearbyShop> shop_from_overpass(const Json& element, const GeoPlace& origin) {
    const Json& tags = element["tags"];
    // The brand stands in only when `name` is not a string, so a branch mapped with its brand
    // alone is still listed.
    const Json& name = tags["name"].string() ? tags["name"] : tags["brand"];
    if (!name.string()) return std::nullopt;

    NearbyShop shop{
        .nombre = name.text(),
        .tipo = shop_kind_name(tags["shop"].text()),
        .telefono = first_text(tags, {"phone", "contact:phone", "contact:mobile"}),
        .pagina = first_text(tags, {"website", "contact:website"}),
        .direccion = street_address(tags["addr:street"], tags["addr:housenumber"],
                                    tags["addr:suburb"], tags["addr:city"]),
        .horario = tags["opening_hours"].text(),
        .fuente = OPENSTREETMAP,
    };
    return place_shop(std::move(shop), overpass_coordinate(element, "lat"),
                      overpass_coordinate(element, "lon"), origin);
}

std::optional<NearbyShop> shop_from_nominatim(const Json& element, const GeoPlace& origin) {
    const Json& address = element["address"];
    const Json& tags = element["extratags"];
    NearbyShop shop{
        .nombre = element["name"].text(),
        .tipo = HARDWARE_SHOP,
        .telefono = first_text(tags, {"phone", "contact:phone"}),
        .pagina = first_text(tags, {"website", "contact:website"}),
        .direccion = street_address(address["road"], address["house_number"], address["suburb"],
                                    address["city"]),
        .horario = tags["opening_hours"].text(),
        .fuente = OPENSTREETMAP,
    };
    if (shop.nombre.empty()) return std::nullopt;
    // Nominatim's coordinates are read as text; one that does not parse drops the shop in
    // `place_shop`.
    return place_shop(std::move(shop), parse_real(element["lat"].text()),
                      parse_real(element["lon"].text()), origin);
}

std::optional<NearbyShop> shop_from_denue(const Json& element, const GeoPlace& origin) {
    // A field that is absent or not a string reads as empty, so the joins below leave it out.
    const auto field = [&](std::string_view key) {
        return trim(element[key].string().value_or(""));
    };
    const std::string street = join_non_empty({field("Calle"), field("Num_Exterior")}, " ");
    NearbyShop shop{
        .nombre = collapse_whitespace(field("Nombre")),
        .tipo = collapse_whitespace(field("Clase_actividad")),
        .telefono = std::string(field("Telefono")),
        .pagina = std::string(field("Sitio_internet")),
        .direccion = collapse_whitespace(join_non_empty({street, field("Colonia")}, ", ")),
        .fuente = "DENUE INEGI",
    };
    // Tested after trimming and collapsing, so a name of blanks alone counts as none.
    if (shop.nombre.empty()) return std::nullopt;
    return place_shop(std::move(shop), parse_real(field("Latitud")), parse_real(field("Longitud")),
                      origin);
}

}  // namespace quilora
