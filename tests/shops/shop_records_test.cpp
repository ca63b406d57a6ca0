#include "shops/shop_records.h"

#include <gtest/gtest.h>

namespace quilora::test {
namespace {

using Builder = std::optional<NearbyShop> (*)(const Json&, const GeoPlace&);

std::optional<NearbyShop> build(Builder builder, std::string_view element) {
    return builder(*parse_json_value(element), {.lat = 19, .lon = -99});
}

TEST(ShopRecords, EachDirectoryFillsTheRecordFromItsOwnMembers) {
    const struct {
        Builder builder;
        const char* element;
        NearbyShop shop;
    } cases[] = {
        {shop_from_overpass,
         R"({"lat": 20, "lon": -99, "tags": {"name": "Pisos Ana", "brand": "Otra", "shop": "tiles",
             "addr:street": "Juárez", "addr:housenumber": "12", "addr:suburb": "Centro",
             "addr:city": "Tula", "phone": "", "contact:mobile": "771", "contact:website": "w",
             "opening_hours": "Mo-Sa"}})",
         {"Pisos Ana", "Pisos y azulejos", "771", "w", "Juárez 12, Centro, Tula", "Mo-Sa",
          "OpenStreetMap"}},
        {shop_from_overpass,
         R"({"center": {"lat": 20.0, "lon": -99.0}, "tags": {"brand": "Marca", "shop": "tool_hire",
             "addr:housenumber": "7", "addr:city": "Tula"}})",
         {"Marca", "Ferretería", "", "", "7, Tula", "", "OpenStreetMap"}},
        {shop_from_nominatim,
         R"({"lat": "20", "lon": "-99", "name": "El Clavo", "address": {"road": "Hidalgo",
             "house_number": "3", "city": "Tula"}, "extratags": {"contact:phone": "772",
             "website": "w", "opening_hours": "24/7"}})",
         {"El Clavo", "Ferretería", "772", "w", "Hidalgo 3, Tula", "24/7", "OpenStreetMap"}},
        {shop_from_denue,
         R"({"Latitud": " 20 ", "Longitud": "-99", "Nombre": " LA  TUERCA ", "Calle": "5  DE MAYO",
             "Num_Exterior": "", "Colonia": "CENTRO ", "Clase_actividad": "Comercio  al por menor",
             "Telefono": " 773 ", "Sitio_internet": "W.MX"})",
         {"LA TUERCA", "Comercio al por menor", "773", "W.MX", "5 DE MAYO, CENTRO", "",
          "DENUE INEGI"}},
    };
    for (auto [builder, element, expected] : cases) {
        const std::optional<NearbyShop> shop = build(builder, element);
        ASSERT_TRUE(shop) << element;
        EXPECT_NEAR(shop->distancia_km, 111.195, 0.001);
        expected.lat = 20;
        expected.lon = -99;
        expected.distancia_km = shop->distancia_km;
        EXPECT_EQ(shop, expected) << element;
    }
}

TEST(ShopRecords, AnElementWithoutANameOrAPointIsNoShop) {
    const std::pair<Builder, const char*> cases[] = {
        {shop_from_overpass, R"({"center": {}, "tags": {"name": "A"}})"},
        {shop_from_overpass, R"({"lat": 20, "lon": -99, "tags": {"shop": "hardware"}})"},
        {shop_from_overpass, "7"},
        {shop_from_nominatim, R"({"lat": "20", "lon": "-99", "name": ""})"},
        {shop_from_nominatim, R"({"lat": 20, "lon": "-99", "name": "A"})"},
        {shop_from_denue, R"({"Latitud": "", "Longitud": "-99", "Nombre": "A"})"},
        {shop_from_denue, R"({"Latitud": "20", "Longitud": "-99", "Nombre": "  "})"},
    };
    for (const auto& [builder, element] : cases) EXPECT_FALSE(build(builder, element)) << element;
}

}  // namespace
}  // namespace quilora::test
