/*
 * Builds the table of service addresses under one base address, and the replies that stand in for
 * the place and map services. `loopback_services` goes through `services_at`, so the paths agree
 * with the routes that `serve_places` registers.
 */
#include "support/fake_services.h"

#include "base/json.h"

namespace quilora::test {

Services loopback_services(const LoopbackServer& server) {
    return services_at(server.url());
}

Services services_at(std::string_view base) {
    // Joins the two texts as they are, so a base that ended in a slash would give a double one.
    const auto url = [&](std::string_view path) { return std::string(base) + std::string(path); };
    return {
        .documentation = url("/documentation/"),
        .whatsapp = url("/whatsapp"),
        .maps = url("/maps"),
        .web_search = url("/web_search"),
        .mercadolibre_listing = url("/mercadolibre_listing"),
        .overpass = {url("/overpass/1"), url("/overpass/2"), url("/overpass/3")},
        .nominatim = url("/nominatim"),
        .denue = url("/denue"),
        .google_places = url("/google_places"),
        .spreadsheets = url("/spreadsheets"),
        .ip_location = {url("/ip_location/1"), url("/ip_location/2")},
        .map_tiles = url("/map_tiles"),
        .anthropic = url("/anthropic"),
        .openai = url("/openai"),
        .gemini = url("/gemini"),
        .groq = url("/groq"),
        .deepseek = url("/deepseek"),
        .lmstudio = url("/lmstudio"),
        .ollama = url("/ollama"),
        .ollama_installer = url("/ollama_installer"),
        .ollama_registry = url("/ollama_registry"),
    };
}

// The phone tag is written even for a shop without a phone, as an empty text.
Reply overpass_reply(const std::vector<MappedShop>& shops) {
    Json::Array elements;
    for (const MappedShop& shop : shops) {
        const Json::Object tags = {
            {"name", shop.name}, {"phone", shop.phone}, {"shop", "hardware"}};
        elements.emplace_back(Json::Object{{"lat", shop.lat}, {"lon", shop.lon}, {"tags", tags}});
    }
    return json_reply(to_json_text(Json::Object{{"elements", elements}}));
}

void serve_places(LoopbackServer& server) {
    // Here the coordinates are texts, while the reply by connection below gives them as numbers.
    server.on("/nominatim/search", json_reply(R"([{"lat": "19.4326", "lon": "-99.1332",
        "display_name": "06000, Centro, Ciudad de México"}])"));
    server.on("/ip_location/*", json_reply(R"({"latitude": 19.4326, "longitude": -99.1332,
        "postal": "06000", "city": "Cuauhtémoc", "region": "CDMX"})"));
    // The star covers the three numbered addresses. The farther shop comes first, so an order by
    // distance cannot come from the reply: 0.01 degrees of latitude are about 1.1 km, and 0.0029
    // degrees of longitude at this latitude about 0.3 km.
    server.on("/overpass/*",
              overpass_reply({{"Tlapalería Lupita", 19.4426, -99.1332},
                              {"Ferretería El Clavo", 19.4326, -99.1303, "55 1234 5678"}}));
}

}  // namespace quilora::test
