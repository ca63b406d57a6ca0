/*
 * Fetches the shared catalogue of shops and keeps those fit to be listed. fetch_catalog drives the
 * rest: it turns the link into a CSV address, downloads it, has import_catalog_csv read the shops,
 * then passes them to add_google_ratings, which fills in missing stars and drops shops that fail
 * is_listed_local. The requests run one after another on the calling thread.
 */
#include "shops/catalog.h"

#include <optional>

#include "base/numbers.h"
#include "base/text.h"
#include "shops/catalog_import.h"
#include "shops/service_request.h"

namespace quilora {
namespace {

constexpr std::uint32_t MIN_REVIEWS = 5;

// Nothing when the mark is missing, but an empty text when the mark ends the text; callers use the
// difference to pick their fallback.
std::optional<std::string_view> text_after(std::string_view text, std::string_view mark) {
    const std::size_t at = text.find(mark);
    if (at == std::string_view::npos) return std::nullopt;
    return text.substr(at + mark.size());
}

std::string published_csv_address(std::string_view link) {
    // The fragment is cut off first, because a parameter added after a '#' would never reach the
    // server.
    const std::string address = replace_all(split(link, '#')[0], "/pubhtml", "/pub");
    return address + (contains(address, "?") ? "&output=csv" : "?output=csv");
}

std::string export_csv_address(std::string_view sheets, std::string_view link) {
    const std::string_view document = split(text_after(link, "/d/").value_or(""), '/')[0];
    const std::string tab = collect_digits(text_after(link, "gid=").value_or("0"));
    // A link that names no tab asks for tab 0.
    return fmt::format("{}/d/{}/export?format=csv&gid={}", sheets, document, tab);
}

// The field mask limits the answer to the three fields that add_google_rating reads, so reading
// another one there means adding it here. One result is enough, as only the first place is used.
HttpRequest places_request(const Services& services, const Proveedor& shop, std::string_view key) {
    const Json::Object search = {{"textQuery", shop.nombre + " " + shop.direccion},
                                 {"languageCode", "es"},
                                 {"regionCode", "MX"},
                                 {"maxResultCount", 1}};
    return {
        .method = "POST",
        .url = services.google_places + "/v1/places:searchText",
        .headers = {{"Content-Type", "application/json"},
                    {"X-Goog-Api-Key", std::string(key)},
                    {"X-Goog-FieldMask",
                     "places.rating,places.userRatingCount,places.googleMapsUri"}},
        .body = to_json_text(search),
    };
}

void add_google_rating(const Services& services, Proveedor& shop, std::string_view key) {
    // A failed request counts as an empty answer. Without a rating the shop is left as it was, so
    // one failure does not stop the others.
    const Json answer = request_json(places_request(services, shop, key)).value_or(Json());
    const Json& place = answer["places"][0];
    const std::optional<double> rating = place["rating"].number();
    if (!rating) return;
    shop.estrellas = static_cast<float>(*rating);
    // A missing count becomes 0, which is below MIN_REVIEWS, so stars alone do not get an
    // unverified shop listed. A map link from the sheet is kept over the one in the answer.
    shop.resenas = saturate_u32(place["userRatingCount"].unsigned_integer().value_or(0));
    if (shop.maps.empty()) shop.maps = place["googleMapsUri"].text();
}

}  // namespace

std::string catalog_csv_address(const Config& config) {
    return std::string(trim(config.locales_csv));
}

std::string catalog_form_address(const Config& config) {
    return std::string(trim(config.locales_formulario));
}

std::vector<Proveedor> load_locales() {
    return read_proveedores_file(locales_path());
}

std::string catalog_download_address(const Services& services, std::string_view link) {
    link = trim(link);
    const std::string sheets = services.spreadsheets + "/spreadsheets";
    // The scheme is left out of the comparison, so a link pasted without it is still known as a
    // sheet.
    const bool is_sheet = contains(link, text_after(sheets, "://").value_or(sheets));
    if (!is_sheet || contains(link, "output=csv") || contains(link, "format=csv")) {
        return std::string(link);
    }
    return contains(link, "/pubhtml") ? published_csv_address(link)
                                      : export_csv_address(sheets, link);
}

bool is_listed_local(const Proveedor& shop) {
    // The mark alone is enough. Otherwise all three are needed: with a map link and stars, 5
    // reviews pass and 4 do not.
    return shop.verificado ||
           (!is_blank(shop.maps) && shop.estrellas && shop.resenas.value_or(0) >= MIN_REVIEWS);
}

std::vector<Proveedor> add_google_ratings(const Services& services, std::vector<Proveedor> shops,
                                          std::string_view places_key) {
    const std::string_view key = trim(places_key);
    std::vector<Proveedor> listed;
    for (Proveedor& shop : shops) {
        // Only shops without stars cost a request, and a blank key makes none. Shops that already
        // have stars still go through the test below.
        if (!shop.estrellas && !key.empty()) add_google_rating(services, shop, key);
        if (!is_listed_local(shop)) continue;
        // The mark makes is_listed_local true for this shop from here on, whatever its stars or
        // reviews.
        shop.verificado = true;
        listed.push_back(std::move(shop));
    }
    return listed;
}

Result<std::vector<Proveedor>> fetch_catalog(const Services& services, std::string_view link,
                                             std::string_view places_key) {
    const Result<std::string> sheet =
        request_text({.url = catalog_download_address(services, link)},
                     "no se pudo leer el catálogo de locales: ");
    if (!sheet) return sheet.error();
    // A download can succeed and still bring a web page instead of the CSV. Its first character
    // gives it away, and the user gets advice rather than a complaint about missing columns.
    if (trim(*sheet).starts_with('<')) {
        return fail(
            "la liga no es una hoja publicada: en Google Sheets usa Archivo → Compartir → "
            "Publicar en la web → CSV");
    }
    Result<std::vector<Proveedor>> shops = import_catalog_csv(*sheet);
    if (!shops) return shops;
    return add_google_ratings(services, *std::move(shops), places_key);
}

}  // namespace quilora
