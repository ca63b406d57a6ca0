#include "support/fake_services.h"

#include "base/json.h"

namespace quilora::test {

Services loopback_services(const LoopbackServer& server) {
    return {
        .documentation = server.url("/documentation/"),
        .whatsapp = server.url("/whatsapp"),
        .maps = server.url("/maps"),
        .web_search = server.url("/web_search"),
        .mercadolibre_listing = server.url("/mercadolibre_listing"),
        .overpass = {server.url("/overpass/1"), server.url("/overpass/2"),
                     server.url("/overpass/3")},
        .nominatim = server.url("/nominatim"),
        .denue = server.url("/denue"),
        .google_places = server.url("/google_places"),
        .spreadsheets = server.url("/spreadsheets"),
        .ip_location = {server.url("/ip_location/1"), server.url("/ip_location/2")},
        .map_tiles = server.url("/map_tiles"),
        .anthropic = server.url("/anthropic"),
        .openai = server.url("/openai"),
        .gemini = server.url("/gemini"),
        .groq = server.url("/groq"),
        .deepseek = server.url("/deepseek"),
        .lmstudio = server.url("/lmstudio"),
        .ollama = server.url("/ollama"),
        .ollama_installer = server.url("/ollama_installer"),
        .ollama_registry = server.url("/ollama_registry"),
    };
}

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
    server.on("/nominatim/search", json_reply(R"([{"lat": "19.4326", "lon": "-99.1332",
        "display_name": "06000, Centro, Ciudad de México"}])"));
    server.on("/ip_location/*", json_reply(R"({"latitude": 19.4326, "longitude": -99.1332,
        "postal": "06000", "city": "Cuauhtémoc", "region": "CDMX"})"));
    server.on("/overpass/*",
              overpass_reply({{"Tlapalería Lupita", 19.4426, -99.1332},
                              {"Ferretería El Clavo", 19.4326, -99.1303, "55 1234 5678"}}));
}

}  // namespace quilora::test
