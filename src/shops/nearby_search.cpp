/*
 * Asks OpenStreetMap and, with a token, DENUE for shops around a point and joins the answers into
 * one list. Each ask function sends its request and has read_shops pass every element to a builder
 * that may refuse it. search_nearby_shops collects shops and error texts from one source after
 * another, then sorts by distance and only then merges duplicates, because merging keeps the first
 * record it meets.
 */
#include "shops/nearby_search.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdint>
#include <string_view>

#include "base/lists.h"
#include "base/text.h"
#include "net/url.h"
#include "shops/distance.h"
#include "shops/place_lookup.h"
#include "shops/service_request.h"
#include "shops/shop_records.h"

namespace quilora {
namespace {

using Shops = std::vector<NearbyShop>;
using ShopBuilder = std::optional<NearbyShop> (*)(const Json&, const GeoPlace&);

// The placeholders take the metres, latitude and longitude in that order. The text goes through
// fmt, so a literal brace would have to be doubled. "out center" gives ways and relations a single
// point, as nodes have.
constexpr std::string_view OVERPASS_SHOP_QUERY =
    R"([out:json][timeout:25];(nwr["shop"~"^(hardware|doityourself|trade|building_materials|)"
    R"(paint|electrical|tiles|plumbing|tool_hire)$"](around:{},{},{}););out center tags 200;)";
constexpr std::string_view NOMINATIM_SHOP_TERMS[] = {"ferreteria", "tlapaleria",
                                                     "materiales para construccion"};
constexpr std::string_view DENUE_SHOP_TERMS[] = {"ferreteria", "tlapaleria", "materiales"};

constexpr double DEFAULT_RADIUS_KM = 8;
constexpr std::int64_t DENUE_MAX_RADIUS_METRES = 5000;
constexpr double KM_PER_DEGREE_OF_LATITUDE = 110.57;
constexpr double KM_PER_DEGREE_AT_EQUATOR = 111.32;
// Two records of one name closer than this, 80 metres, count as one shop.
constexpr double SAME_SHOP_KM = 0.08;

struct SearchArea {
    GeoPlace centre;
    double radius_km = 0;
};

std::int64_t radius_metres(const SearchArea& area) {
    const double metres = area.radius_km * 1000;
    // Written as a negation so that a NaN radius also gives 0. The next line keeps llround within
    // the range of its result.
    if (!(metres > 0)) return 0;
    return metres < static_cast<double>(INT64_MAX) ? std::llround(metres) : INT64_MAX;
}

// The shortest decimal that reads back the same; the services do not take exponents.
std::string format_degrees(double degrees) {
    // Long enough for any double in fixed notation: the tiniest ones need more than 320 decimals,
    // so to_chars does not run out of room.
    char text[400];
    return {text, std::to_chars(text, std::end(text), degrees, std::chars_format::fixed).ptr};
}

// Elements that the builder turns down are skipped without an error. The area's centre is handed
// over with each element.
Shops read_shops(const Json& elements, ShopBuilder build, const SearchArea& area) {
    Shops shops;
    for (const Json& element : elements.array()) {
        if (auto shop = build(element, area.centre)) shops.push_back(*std::move(shop));
    }
    return shops;
}

Result<Shops> ask_overpass(const std::string& server, const SearchArea& area) {
    const std::string query =
        fmt::format(OVERPASS_SHOP_QUERY, radius_metres(area), format_degrees(area.centre.lat),
                    format_degrees(area.centre.lon));
    const Result<Json> answer =
        request_json({.method = "POST",
                      .url = server,
                      .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                      .body = "data=" + form_encode(query)});
    if (!answer) return answer.error();

    // An overloaded server still answers 200: with a web page, or with a remark and no elements.
    const Json& elements = (*answer)["elements"];
    if (!elements.is_array()) return fail("{}: la respuesta no trae la lista de tiendas", server);
    const std::string remark = (*answer)["remark"].text();
    // A runtime error fails the server only when it sent no elements; with some, the partial list
    // is used.
    if (elements.array().empty() && contains(remark, "runtime error")) {
        return fail("{}: {}", server, remark);
    }
    return read_shops(elements, shop_from_overpass, area);
}

// West, north, east and south.
std::string nominatim_viewbox(const SearchArea& area) {
    const GeoPlace& centre = area.centre;
    // A degree of longitude shrinks with the cosine of the latitude, so the box must span more of
    // them away from the equator. At latitude 20, 8 km are 0.072 degrees up and 0.076 sideways.
    // The lower limit of 0.2 keeps the division bounded near the poles.
    const double narrowing = std::max(std::cos(to_radians(centre.lat)), 0.2);
    const double half_height = area.radius_km / KM_PER_DEGREE_OF_LATITUDE;
    const double half_width = area.radius_km / (narrowing * KM_PER_DEGREE_AT_EQUATOR);
    return fmt::format("{},{},{},{}", format_degrees(centre.lon - half_width),
                       format_degrees(centre.lat + half_height),
                       format_degrees(centre.lon + half_width),
                       format_degrees(centre.lat - half_height));
}

// No shops at all when any of the requests fails.
Shops ask_nominatim(const Services& services, const SearchArea& area) {
    Shops shops;
    for (const std::string_view term : NOMINATIM_SHOP_TERMS) {
        // Each term but the first waits, so the three requests spend at least 2.2 seconds in
        // pauses.
        if (term != NOMINATIM_SHOP_TERMS[0]) pause_for(NOMINATIM_PAUSE);
        const std::string url = fmt::format(
            "{}/search?format=jsonv2&limit=40&bounded=1&extratags=1&addressdetails=1"
            "&accept-language=es&q={}&viewbox={}",
            services.nominatim, form_encode(term), nominatim_viewbox(area));
        const Result<Json> answer = request_json({.url = url});
        if (!answer) return {};
        // A shop that matches several terms is added several times here; merge_duplicates settles
        // that at the end.
        append(shops, read_shops(*answer, shop_from_nominatim, area));
    }
    return shops;
}

// The first Overpass server that answers properly ends the search, even with an empty list.
// Nominatim is asked only after all of them failed, and finding nothing there counts as a failure
// too. The error quotes just the last server's text.
Result<Shops> ask_openstreetmap(const Services& services, const SearchArea& area) {
    std::string last_failure;
    for (const std::string& server : services.overpass) {
        Result<Shops> shops = ask_overpass(server, area);
        if (shops) return shops;
        last_failure = shops.error().text;
    }
    if (Shops shops = ask_nominatim(services, area); !shops.empty()) return shops;
    return fail("OpenStreetMap no respondió (probé {} servidores): {}", services.overpass.size(),
                last_failure);
}

// The term goes into the path as it is, so DENUE_SHOP_TERMS must hold plain words without spaces
// or accents; the token is encoded.
Result<Shops> ask_denue(const Services& services, const SearchArea& area, std::string_view term,
                        std::string_view token) {
    const std::string url =
        fmt::format("{}/app/api/denue/v1/consulta/Buscar/{}/{},{}/{}/{}", services.denue, term,
                    format_degrees(area.centre.lat), format_degrees(area.centre.lon),
                    std::min(radius_metres(area), DENUE_MAX_RADIUS_METRES), percent_encode(token));
    const Result<Json> answer = request_json({.url = url}, "DENUE no respondió: ");
    // The error quotes the address, and the token is part of it.
    if (!answer) return Error{mask_secret(answer.error().text, token)};
    return read_shops(*answer, shop_from_denue, area);
}

bool is_same_shop(const NearbyShop& a, const NearbyShop& b) {
    // The distance comes first, so names are folded only for shops that are close together.
    // Branches of one chain farther apart stay separate.
    return haversine_km(a.lat, a.lon, b.lat, b.lon) < SAME_SHOP_KM &&
           fold_accents_lower(a.nombre) == fold_accents_lower(b.nombre);
}

// Of the records of one shop the first stays, with the phone and the page it lacked.
Shops merge_duplicates(Shops shops) {
    Shops merged;
    for (NearbyShop& shop : shops) {
        // Points into `merged`, so it is valid only until the next push_back; the branch that adds
        // a shop leaves the round at once.
        NearbyShop* kept =
            find_first(merged, [&](const NearbyShop& other) { return is_same_shop(other, shop); });
        if (!kept) {
            merged.push_back(std::move(shop));
            continue;
        }
        if (kept->telefono.empty()) kept->telefono = std::move(shop.telefono);
        if (kept->pagina.empty()) kept->pagina = std::move(shop.pagina);
    }
    return merged;
}

}  // namespace

double nearby_radius_km(const Config& config) {
    return std::clamp(config.radio_km.value_or(DEFAULT_RADIUS_KM), 1.0, 40.0);
}

Result<Shops> search_nearby_shops(const Services& services, const GeoPlace& place, double radio_km,
                                  const std::optional<std::string>& denue_token) {
    const SearchArea area{place, radio_km};
    Shops shops;
    std::vector<std::string> errors;
    // A failed source adds its text to `errors` and does not stop the sources after it.
    const auto gather = [&](Result<Shops> found) {
        if (found) {
            append(shops, *std::move(found));
        } else {
            errors.push_back(found.error().text);
        }
    };

    gather(ask_openstreetmap(services, area));
    if (denue_token && !is_blank(*denue_token)) {
        for (const std::string_view term : DENUE_SHOP_TERMS) {
            gather(ask_denue(services, area, term, trim(*denue_token)));
        }
    }
    // Once any source gave a shop, the errors of the others are dropped. Without shops or errors
    // the result is an empty list, not a failure.
    if (shops.empty() && !errors.empty()) return Error{join(errors, " · ")};

    // A plain "<" on a NaN distance would break the ordering that sorting relies on; strong_order
    // gives every value a place. Being stable, the sort leaves OpenStreetMap's record ahead of
    // DENUE's at equal distances.
    std::stable_sort(shops.begin(), shops.end(), [](const NearbyShop& a, const NearbyShop& b) {
        return std::is_lt(std::strong_order(a.distancia_km, b.distancia_km));
    });
    return merge_duplicates(std::move(shops));
}

}  // namespace quilora
