#include "shops/place_lookup.h"

#include <gmock/gmock.h>

#include "support/fake_services.h"

namespace quilora::test {
namespace {

class PlaceLookup : public testing::Test {
protected:
    PlaceLookup() { serve_places(server); }

    LoopbackServer server;
    Services services = loopback_services(server);
};

TEST_F(PlaceLookup, FindsTheTypedPlaceInMexico) {
    const Result<GeoPlace> place = geocode_place(services, "  06000 León ");

    ASSERT_TRUE(place);
    EXPECT_EQ(*place, (GeoPlace{"06000, Centro, Ciudad de México", 19.4326, -99.1332}));
    EXPECT_EQ(server.requests().at(0).target,
              "/nominatim/search?format=json&limit=1&countrycodes=mx&accept-language=es"
              "&q=06000+Le%C3%B3n");
}

TEST_F(PlaceLookup, TellsAnUnknownPlaceFromAServiceThatFails) {
    for (const char* body : {"[]", "<html>", R"([{"lat": 19.4, "lon": -99.1}])"}) {
        server.on("/nominatim/search", json_reply(body));
        EXPECT_EQ(geocode_place(services, " 99999 ").error().text,
                  "no encontré \"99999\" en el mapa; prueba con código postal y ciudad");
    }
    server.on("/nominatim/search", json_reply("", 503));
    EXPECT_THAT(geocode_place(services, "06000").error().text,
                testing::AllOf(testing::StartsWith("no se pudo ubicar: http"),
                               testing::EndsWith(": status code 503")));
}

TEST_F(PlaceLookup, OnlyAnAnswerThatBreaksOffIsReportedWithoutThePrefix) {
    server.on("/nominatim/search", Reply{.status = 302, .headers = {{"Location", "search"}}});
    EXPECT_THAT(geocode_place(services, "06000").error().text,
                testing::StartsWith("no se pudo ubicar: "));

    server.on("/nominatim/search", Reply{.body = "[", .break_off = true});
    EXPECT_THAT(geocode_place(services, "06000").error().text, testing::StartsWith("http"));
}

TEST_F(PlaceLookup, AsksTheSecondIpServiceOnlyWhenTheFirstGivesNoPlace) {
    server.on("/ip_location/1",
              json_reply(R"({"latitude": 20, "longitude": -103, "city": "GDL"})"));
    EXPECT_EQ(*locate_user_by_ip(services), (GeoPlace{"GDL (aproximada)", 20, -103}));
    EXPECT_EQ(server.requests().size(), 1U);

    for (const Reply& refusal : {
             json_reply(R"({"success": false, "latitude": 1, "longitude": 2})"),
             json_reply(R"({"error": true, "latitude": 1, "longitude": 2})"),
             json_reply(R"({"latitude": "1", "longitude": 2})"),
             json_reply("", 429),
         }) {
        server.on("/ip_location/1", refusal);
        EXPECT_EQ(locate_user_by_ip(services)->nombre, "06000, Cuauhtémoc, CDMX (aproximada)");
    }

    server.on("/ip_location/2", json_reply("{}"));
    EXPECT_EQ(locate_user_by_ip(services).error().text,
              "no se pudo calcular tu ubicación; escribe tu código postal");
}

}  // namespace
}  // namespace quilora::test
