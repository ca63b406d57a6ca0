/*
 * Tests the tools that list configured stores and find shops near a place. A loopback server
 * stands in for the place and map services, and loopback_services directs the tool to it. Tests
 * choose what that server replies, then check the answer or the request it received.
 */
#include <gmock/gmock.h>

#include "mcp/tool_call.h"
#include "net/url.h"
#include "support/fake_services.h"
#include "support/sandbox.h"
#include "support/saved_config.h"

namespace quilora::test {
namespace {

using testing::HasSubstr;

class ShopTools : public testing::Test {
protected:
    ShopTools() { serve_places(server); }

    // The radius is inserted as raw JSON, so a caller can also send null or quoted text.
    Json find_shops(const std::string& radius = "null") {
        return call_tool("tiendas_cerca", R"({"ubicacion":"06000","radio_km":)" + radius + "}",
                         loopback_services(server));
    }

    Sandbox sandbox;
    LoopbackServer server;
};

TEST_F(ShopTools, ListsEveryStoreAndGroupButNoToken) {
    const Fuente store{.nombre = "Norte",
                       .tipo = "web",
                       .url = "https://norte.example/s?q={q}",
                       .activa = false,
                       .token = "secreto",
                       .propia = true};
    save_config({.grupo = {{"Obra", {"Norte"}}}, .fuente = {store}});

    // The argument 7 is not even an object, yet the listing works without it. The inactive store
    // is included, and comparing the whole text proves that no token slips in.
    EXPECT_EQ(to_json_text(call_tool("listar_tiendas", "7")),
              R"({"grupos":[{"nombre":"Obra","tiendas":["Norte"]}],"tiendas":[{"activa":false,)"
              R"("categorias":["general"],"certificada":false,"nombre":"Norte",)"
              R"("pagina":"https://norte.example/","propia":true,"verificada":false}]})");
}

TEST_F(ShopTools, GivesTheTwentyNearestShops) {
    std::vector<MappedShop> shops;
    // Shops are added from the farthest to the nearest, so the answer is right only if they are
    // sorted before the list is cut to 20.
    for (int i = 25; i > 0; --i) {
        shops.push_back({fmt::format("Tienda {}", i), 19.4326 + i * 0.003, -99.1332, "55 1234"});
    }
    server.on("/overpass/1", overpass_reply(shops));

    const Json answer = find_shops();

    EXPECT_EQ(answer["ubicacion"].text(), "06000, Centro, Ciudad de México");
    EXPECT_EQ(answer["tiendas"].array().size(), 20U);
    const Json& nearest = answer["tiendas"][0];
    EXPECT_EQ(nearest["nombre"].text(), "Tienda 1");
    // 0.003 degrees of latitude is about 0.33 km, rounded to one decimal.
    EXPECT_EQ(nearest["distancia_km"].number(), 0.3);
    EXPECT_EQ(nearest["telefono"].text(), "55 1234");
    EXPECT_THAT(nearest["mapa"].text(), testing::EndsWith("query=19.435600,-99.133200"));
}

TEST_F(ShopTools, HoldsTheRadiusBetweenHalfAKilometreAndThirty) {
    // 0.1 km is raised to 500 m and 100 km lowered to 30000 m. The quoted 9 is text, not a number,
    // so 5 km is used.
    const std::pair<const char*, const char*> cases[] = {
        {"0.1", "around:500,"}, {"100", "around:30000,"}, {R"("9")", "around:5000,"}};
    for (const auto& [radius, asked] : cases) {
        find_shops(radius);
        EXPECT_THAT(percent_decode(server.requests().back().body), HasSubstr(asked));
    }
}

TEST_F(ShopTools, AFailureComesBackInItsOwnWordsWithoutTheToken) {
    save_config({.denue_token = "secreto"});
    // The map answers with no shops, so the failure of DENUE is all there is to report.
    server.on("/overpass/1", overpass_reply({}));
    EXPECT_THAT(find_shops()["error"].text(), testing::AllOf(HasSubstr("DENUE no respondió"),
                                                             testing::Not(HasSubstr("secreto"))));

    server.on("/nominatim/search", json_reply("[]"));
    EXPECT_THAT(find_shops()["error"].text(), HasSubstr("no encontré \"06000\""));
}

}  // namespace
}  // namespace quilora::test
