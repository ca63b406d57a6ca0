#include "shops/catalog.h"

#include <gmock/gmock.h>

#include "base/json.h"
#include "support/fake_services.h"

namespace quilora::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;

TEST(CatalogAddress, TurnsASheetsLinkIntoThatOfItsCsv) {
    const std::string sheets = "https://docs.google.com/spreadsheets";
    const std::pair<const char*, const char*> cases[] = {
        {"/d/e/ABC/pubhtml?gid=5#x", "/d/e/ABC/pub?gid=5&output=csv"},
        {"/d/e/ABC/pubhtml", "/d/e/ABC/pub?output=csv"},
        {"/d/ABC/edit#gid=12", "/d/ABC/export?format=csv&gid=12"},
        {"/d/ABC/edit ", "/d/ABC/export?format=csv&gid=0"},
        {"/d/e/ABC/pub?output=csv", "/d/e/ABC/pub?output=csv"},
        {"/d/ABC/export?gid=3&format=csv", "/d/ABC/export?gid=3&format=csv"},
    };
    for (const auto& [link, address] : cases) {
        EXPECT_EQ(catalog_download_address({}, sheets + link), sheets + address);
    }
    EXPECT_EQ(catalog_download_address({}, "https://b.example/spreadsheets/d/A/edit"),
              "https://b.example/spreadsheets/d/A/edit");
}

class CatalogFetch : public testing::Test {
protected:
    Result<std::vector<Proveedor>> fetch(Reply sheet, std::string_view key = "") {
        server.on("/locales.csv", std::move(sheet));
        return fetch_catalog(loopback_services(server), server.url("/locales.csv"), key);
    }

    LoopbackServer server;
};

TEST_F(CatalogFetch, ListsShopsThatAreVerifiedOrWellReviewedOnTheMap) {
    const auto shops = fetch({.body = "Nombre,WhatsApp,Verificado,Mapa,Estrellas,Reseñas\n"
                                      "Verificada,11111111,sí\n"
                                      "Pocas,22222222,,m,4.8,4\n"
                                      "Sin mapa,33333333,,,4.8,50\n"
                                      "Sin estrellas,44444444,,m,,50\n"
                                      "Justas,55555555,,m,4.8,5\n"},
                             " ");

    EXPECT_THAT(*shops, ElementsAre(Field(&Proveedor::nombre, "Verificada"),
                                    AllOf(Field(&Proveedor::nombre, "Justas"),
                                          Field(&Proveedor::verificado, true))));
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST_F(CatalogFetch, AsksGooglePlacesForTheMissingRatings) {
    server.on("/google_places/v1/places:searchText", [](const Received& request) {
        if (request.body.find("Falla") != std::string::npos) return json_reply("{}", 500);
        return json_reply(
            R"({"places": [{"rating": 4.5, "userRatingCount": 4294967297, "googleMapsUri": "g"}]})");
    });
    const auto shops = fetch({.body = "Nombre,WhatsApp,Dirección,Mapa,Estrellas,Reseñas\n"
                                      "Calificada,11111111,,m,3,9\n"
                                      "Nueva,22222222,Juárez 12\n"
                                      "Falla,33333333\n"
                                      "Con mapa,44444444,,propio\n"},
                             " clave ");

    EXPECT_THAT(*shops, ElementsAre(Field(&Proveedor::estrellas, 3.0F),
                                    AllOf(Field(&Proveedor::estrellas, 4.5F),
                                          Field(&Proveedor::resenas, UINT32_MAX),
                                          Field(&Proveedor::maps, "g")),
                                    Field(&Proveedor::maps, "propio")));
    const Received asked = server.requests().at(1);
    EXPECT_EQ(asked.headers.at("x-goog-api-key"), "clave");
    EXPECT_EQ(asked.headers.at("x-goog-fieldmask"),
              "places.rating,places.userRatingCount,places.googleMapsUri");
    EXPECT_EQ(*parse_json_value(asked.body), *parse_json_value(R"({"textQuery": "Nueva Juárez 12",
        "languageCode": "es", "regionCode": "MX", "maxResultCount": 1})"));
}

TEST_F(CatalogFetch, SaysWhyALinkGaveNoCatalogue) {
    const std::pair<Reply, std::string> cases[] = {
        {{.status = 403}, "no se pudo leer el catálogo de locales: " + server.url("/locales.csv")},
        {{.status = 302, .headers = {{"Location", "/locales.csv"}}}, "no se pudo leer el catálogo"},
        {{.body = "\n\n <!doctype html>"}, "la liga no es una hoja publicada: "},
        {{.body = "Fecha,Importe\n1,2"}, "la hoja no trae las columnas de nombre y WhatsApp"},
        {{.body = "Nombre,WhatsApp\nA,55123456\nB,551", .break_off = true}, server.url()},
    };
    for (const auto& [reply, start] : cases) {
        EXPECT_THAT(fetch(reply).error().text, testing::StartsWith(start));
    }
}

}  // namespace
}  // namespace quilora::test
