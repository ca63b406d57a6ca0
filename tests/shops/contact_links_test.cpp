#include "shops/contact_links.h"

#include <gmock/gmock.h>

#include "shops/suppliers.h"

namespace quilora::test {
namespace {

TEST(ContactLinks, AChatTakesAnyNumberAndAddsTheCountryCodeToTenDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"55 1234 5678", "https://wa.me/525512345678"},
        {"+52 (55) 1234-5678", "https://wa.me/525512345678"},
        {"1234", "https://wa.me/1234"},
        {"sin número", "https://wa.me/"},
    };
    for (const auto& [phone, chat] : cases) {
        EXPECT_EQ(whatsapp_chat_link({}, phone, "Hola, ¿hay 2+1 & más?"),
                  std::string(chat) + "?text=Hola%2C%20%C2%BFhay%202%2B1%20%26%20m%C3%A1s%3F");
    }
}

TEST(ContactLinks, ANearbyShopIsReachedAtItsFirstNumberWhenThatIsLongEnough) {
    const struct {
        const char* phone;
        std::optional<std::string> chat;
        std::optional<std::string> call;
    } cases[] = {
        {"(55) 1234-5678", "https://wa.me/525512345678?text=a+b", "tel:5512345678"},
        {"+52 1 55 1234 5678", "https://wa.me/5215512345678?text=a+b", "tel:+5215512345678"},
        {"55 1234 5678, ext. 12", "https://wa.me/525512345678?text=a+b", "tel:5512345678"},
        {"1234 5678 / 55 8765 4321", std::nullopt, "tel:12345678"},
        {"1 55 1234 5678", std::nullopt, "tel:15512345678"},
        {"123-4567;5587654321", std::nullopt, std::nullopt},
    };
    for (const auto& [phone, chat, call] : cases) {
        EXPECT_EQ(whatsapp_link({}, {.telefono = phone}, "a b"), chat) << phone;
        EXPECT_EQ(phone_link({.telefono = phone}), call) << phone;
    }
}

TEST(ContactLinks, EveryLinkOfASupplierOrShopDialsTheFirstNumberOfItsPhone) {
    const struct {
        const char* phone;
        const char* number;
        std::optional<std::string> call;
    } cases[] = {
        {"55 1234 5678 / 55 8765 4321 / 55 0000 1111", "525512345678", "tel:5512345678"},
        {"(55) 2222-3333 / 55 4444 5555", "525522223333", "tel:5522223333"},
        {"+52 1 55 1234 5678; 55 8765 4321", "5215512345678", "tel:+5215512345678"},
        {"55 1234 5678, 55 8765 4321", "525512345678", "tel:5512345678"},
        {"1234 / 55 8765 4321", "1234", std::nullopt},
        {"sin número / 55 8765 4321", "", std::nullopt},
    };
    for (const auto& [phone, number, call] : cases) {
        const auto chat = testing::StartsWith(fmt::format("https://wa.me/{}?text=", number));
        EXPECT_THAT(whatsapp_chat_link({}, phone, "Hola"), chat) << phone;
        EXPECT_EQ(phone_link({.telefono = phone}), call) << phone;
        for (const bool local_shop : {false, true}) {
            const Proveedor supplier{.nombre = "Don Beto",
                                     .telefono = phone,
                                     .productos = {{"Cal hidratada", 60}},
                                     .externo = local_shop};
            EXPECT_THAT(proveedor_whatsapp_link({}, supplier, "Hola"), chat) << phone;
            EXPECT_EQ(proveedor_phone_link(supplier), call) << phone;
            const std::vector<Offer> offers =
                offers_from_proveedores({}, {&supplier, 1}, "cal hidratada", 0.5f);
            ASSERT_EQ(offers.size(), 1u);
            EXPECT_THAT(offers[0].url, chat) << phone;
        }
    }
}

TEST(ContactLinks, MapLinksCarryThePointInFixedDecimals) {
    EXPECT_EQ(maps_link({}, {.lat = 19.5, .lon = -99.125}),
              "https://www.google.com/maps/search/?api=1&query=19.500000,-99.125000");
    EXPECT_EQ(maps_area_link({}, {.lat = 19.5, .lon = -99.125}),
              "https://www.google.com/maps/search/ferreteria/@19.50000,-99.12500,15z");
}

}  // namespace
}  // namespace quilora::test
