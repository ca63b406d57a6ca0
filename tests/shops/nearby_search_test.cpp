#include "shops/nearby_search.h"

#include <gmock/gmock.h>

#include "base/numbers.h"
#include "base/text.h"
#include "net/url.h"
#include "support/fake_services.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

auto named(const char* name) {
    return Field(&NearbyShop::nombre, name);
}

class NearbySearch : public testing::Test {
protected:
    Result<std::vector<NearbyShop>> search(std::optional<std::string> token = std::nullopt) {
        return search_nearby_shops(services, {"", 20, -99.1332}, 12.3456, token);
    }

    Sandbox sandbox;
    LoopbackServer server;
    Services services = loopback_services(server);
};

TEST_F(NearbySearch, AsksOneOverpassServerAndListsTheNearestFirst) {
    server.on("/overpass/1", overpass_reply({{"Lejos", 20.02, -99.1332}, {"Cerca", 20, -99.13}}));

    EXPECT_THAT(*search("  "), ElementsAre(named("Cerca"), named("Lejos")));
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(
        server.requests()[0].body,
        "data=" + form_encode("[out:json][timeout:25];(nwr[\"shop\"~\"^(hardware|doityourself|"
                              "trade|building_materials|paint|electrical|tiles|plumbing|"
                              "tool_hire)$\"](around:12346,20,-99.1332););"
                              "out center tags 200;"));
}

TEST_F(NearbySearch, OnlyARealEmptyAnswerMeansThatThereAreNoShops) {
    server.on("/overpass/2", overpass_reply({{"Del segundo", 20, -99.13}}));
    for (const Reply& failure : {
             json_reply("", 504),
             Reply{.body = "<html>Too busy</html>"},
             json_reply(R"({"version": 0.6})"),
             json_reply(R"({"elements": [], "remark": "runtime error: Query timed out"})"),
         }) {
        server.on("/overpass/1", failure);
        EXPECT_THAT(*search(), ElementsAre(named("Del segundo"))) << failure.body;
    }
    server.on("/overpass/1", overpass_reply({}));
    EXPECT_THAT(*search(), IsEmpty());
}

TEST_F(NearbySearch, FallsBackOnNominatimAtOneRequestASecond) {
    server.on("/nominatim/search", [](const Received& request) {
        return json_reply(R"([{"lat": "20", "lon": "-99", "name": ")" + request.query.at("q") +
                          "\"}]");
    });

    EXPECT_THAT(*search(), ElementsAre(named("ferreteria"), named("tlapaleria"),
                                       named("materiales para construccion")));
    EXPECT_THAT(sandbox.pauses(), ElementsAre(Milliseconds(1100), Milliseconds(1100)));
    const std::string viewbox = server.requests().back().query.at("viewbox");
    std::vector<double> edges;
    for (const std::string_view edge : split(viewbox, ','))
        edges.push_back(parse_real(edge).value());
    EXPECT_THAT(edges, testing::Pointwise(testing::DoubleNear(1e-4),
                                          {-99.25122, 20.11165, -99.01518, 19.88835}));
}

TEST_F(NearbySearch, ReportsEveryFailureWithoutTheTokenWhenNothingWasFound) {
    server.on("/nominatim/search", [](const Received& request) {
        const int status = request.query.at("q") == "ferreteria" ? 200 : 429;
        return json_reply(R"([{"lat": "20", "lon": "-99", "name": "A medias"}])", status);
    });

    std::string expected = "OpenStreetMap no respondió (probé 3 servidores): " +
                           server.url("/overpass/3: status code 404");
    for (const char* term : {"ferreteria", "tlapaleria", "materiales"}) {
        expected += fmt::format(
            " · DENUE no respondió: {}/app/api/denue/v1/consulta/Buscar/{}/20,-99.1332/5000/***: "
            "status code 404",
            services.denue, term);
    }
    EXPECT_EQ(search(" s3creto-1 ").error().text, expected);
    EXPECT_THAT(server.requests().back().path, testing::EndsWith("/5000/s3creto-1"));

    services.denue = dead_url();
    EXPECT_THAT(search("s3creto con/signos").error().text, Not(HasSubstr("s3creto")));
}

TEST_F(NearbySearch, MergesTheRecordsOfOneShopAndForgetsFailuresOnceThereAreShops) {
    server.on("/denue/*", json_reply(R"([
        {"Nombre": "FERRETERIA LOPEZ", "Latitud": "20.0015", "Longitud": "-99.1332",
         "Telefono": "771", "Sitio_internet": "lopez.mx", "Calle": "Otra"},
        {"Nombre": "FERRETERIA LOPEZ", "Latitud": "20.0030", "Longitud": "-99.1332"},
        {"Nombre": "VECINA", "Latitud": "20.001", "Longitud": "-99.1332"}])"));
    EXPECT_THAT(*search("token"), testing::SizeIs(3));

    server.on("/overpass/1", overpass_reply({{"Ferretería López", 20.001, -99.1332, "55"}}));
    const std::vector<NearbyShop> shops = *search("token");

    ASSERT_THAT(shops,
                ElementsAre(named("Ferretería López"), named("VECINA"), named("FERRETERIA LOPEZ")));
    EXPECT_EQ(shops[0].telefono, "55");
    EXPECT_EQ(shops[0].pagina, "lopez.mx");
    EXPECT_EQ(shops[0].direccion, "");
}

TEST(NearbyRadius, IsTheSettingHeldInRange) {
    EXPECT_EQ(nearby_radius_km({}), 8);
    EXPECT_EQ(nearby_radius_km({.radio_km = 0.3}), 1);
    EXPECT_EQ(nearby_radius_km({.radio_km = 75}), 40);
}

}  // namespace
}  // namespace quilora::test
