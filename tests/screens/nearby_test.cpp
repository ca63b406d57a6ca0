/*
 * Checks the tab of nearby shops: finding them, drawing them on a tile map, and the buttons on
 * their cards. Fake services answer for places, shops and tiles, and keep the requests, so a test
 * can tell which tiles were asked for. Most tests first look up postal code 06000, which leaves
 * two shops in the app's state; some then change that state directly and draw a frame.
 */
#include <gmock/gmock.h>

#include <set>

#include "app/theme.h"
#include "base/image.h"
#include "support/fake_services.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// The map's shortened label for "Ferretería El Clavo".
constexpr std::string_view CLAVO_MARKER = "Ferretería E…";

class Nearby : public testing::Test, public AppDriver {
protected:
    // The services get their answers before the window starts; one grey pixel serves as every
    // tile.
    Nearby() {
        serve_places(services);
        services.on("/map_tiles/*", {.body = *encode_png({1, 1, {200, 200, 200, 255}})});
        start({.tab = "cerca"});
    }

    void look_up_postal_code() {
        fill("o escribe tu código postal", "06000");
        press(Key::Enter);
        finish_jobs();
    }

    std::set<std::string> tiles_asked() const {
        std::set<std::string> paths;
        for (const Received& request : services.requests()) {
            if (request.path.starts_with("/map_tiles/")) paths.insert(request.path);
        }
        return paths;
    }
};

TEST_F(Nearby, APostalCodeBringsTheShopsAndTheirMap) {
    EXPECT_TRUE(shows("Prende tu ubicación para ver el mapa"));
    EXPECT_TRUE(shows("arriba o escribe tu código postal."));
    expect_sound_layout();

    look_up_postal_code();

    EXPECT_TRUE(shows("2 tiendas cerca"));
    EXPECT_TRUE(shows("Cerca de 06000, Centro, Ciudad de México"));
    EXPECT_TRUE(shows("Sin dirección en el mapa · 0.3 km"));
    // Tile paths are zoom/x/y. At zoom 15 the world is 32768 tiles wide, and longitude -99.1332
    // gives (180 - 99.1332) / 360 * 32768 = 7360.7, so column 7360.
    EXPECT_THAT(tiles_asked(), AllOf(Contains("/map_tiles/15/7360/14580.png"),
                                     testing::Each(StartsWith("/map_tiles/15/"))));
    // One shop lies to the east, the other to the north.
    const Vec2 east = find(CLAVO_MARKER)->rect.center();
    const Vec2 north = find("Tlapalería L…")->rect.center();
    // The shop to the east is 0.0029° from the user; with tiles of 256 pixels that is about 67.6
    // pixels at zoom 15. Screen y grows downwards, so the northern shop has the smaller y.
    EXPECT_NEAR(east.x - north.x, 68, 2);
    EXPECT_NEAR(east.y - north.y, 247, 2);
    expect_sound_layout();
}

TEST_F(Nearby, TheMapZoomsAndPicksAShop) {
    look_up_postal_code();
    EXPECT_FALSE(find("⟲"));

    hover(CLAVO_MARKER);
    EXPECT_TRUE(shows("Tel. 55 1234 5678"));
    click(CLAVO_MARKER);
    EXPECT_EQ(app().selected_map_shop, 0U);
    EXPECT_EQ(find(CLAVO_MARKER)->color, palette().on_accent);

    // The pointer still rests on the marker just clicked. One zoom step doubles distances, so the
    // northern shop, 247 pixels up, leaves the map.
    window.turn_wheel(1);
    finish_jobs();
    EXPECT_EQ(app().map_view.zoom_offset, 1);
    EXPECT_THAT(tiles_asked(), Contains(StartsWith("/map_tiles/16/")));
    EXPECT_FALSE(find("Tlapalería L…"));
    // The -1 below also proves the reset: from an offset of 1, the same click would end at 0.
    click("⟲");
    // The first is the search panel's.
    click("−", 1);
    EXPECT_EQ(app().map_view.zoom_offset, -1);

    // The link keeps zoom 15 although the map is now zoomed out by one.
    click("Abrir en Google Maps ↗");
    EXPECT_THAT(opened_addresses, ElementsAre(EndsWith("/ferreteria/@19.43260,-99.13320,15z")));
}

TEST_F(Nearby, CrowdedMarkersKeepClearOfEachOtherAndOfTheButtons) {
    look_up_postal_code();
    app().nearby_shops.clear();
    // Steps of 0.0002° put neighbours in the knot about 5 pixels apart, far too close for all
    // their labels to fit.
    for (int i = 0; i < 18; ++i) {
        // A knot beside the user, and a line of shops that runs under the lower corner.
        const double step = i < 9 ? 0.0002 * i : 0.0011 * (i - 4);
        app().nearby_shops.push_back({.nombre = fmt::format("Local {}", i),
                                      .lat = 19.4326 - step,
                                      .lon = -99.1332 + step,
                                      .distancia_km = 0.5});
    }
    resize(SMALLEST_WINDOW);

    // Each label is compared with the button and with the labels before it, so every pair is
    // checked once.
    std::vector<Rect> labels = {find("Abrir en Google Maps ↗")->rect};
    for (const Seen& text : window.seen()) {
        if (text.kind != Seen::Kind::Painted || !text.text.starts_with("Local ")) continue;
        for (const Rect other : labels) EXPECT_TRUE(text.rect.intersection(other).empty());
        labels.push_back(text.rect);
    }
    // The button counts too, so at least six shop labels must be drawn; a map without labels would
    // otherwise pass.
    EXPECT_GE(labels.size(), 7U);
}

TEST_F(Nearby, ACardReachesItsShopAndStartsAQuote) {
    look_up_postal_code();
    app().searched_query = "taquete";
    app().cantidad = "24";
    // The quote takes a pack of 10 from these sizes, and 24 pieces then need 3 packs.
    app().offers = {{.pieces = 1}, {.pieces = 10}, {.pieces = 25}};
    app().nearby_shops[0].pagina = "elclavo.example";
    app().nearby_shops[1].pagina = "https://lupita.example/";
    frame();

    for (const char* button : {"Mapa", "📞 55 1234 5678", "WhatsApp", "Página"}) click(button);
    EXPECT_THAT(opened_addresses,
                ElementsAre(EndsWith("query=19.432600,-99.130300"), "tel:5512345678",
                            AllOf(HasSubstr("/525512345678?"), HasSubstr("taquete%3F+Necesito+24")),
                            "https://lupita.example/"));
    EXPECT_FALSE(find("WhatsApp", 1));

    click("+ Cotizar");
    const InPersonQuoteForm& form = app().inperson_quote.value();
    EXPECT_THAT((std::vector{form.item, form.store, form.phone, form.pack, form.packs}),
                ElementsAre("taquete", "Ferretería El Clavo", "55 1234 5678", "10", "3"));
}

TEST_F(Nearby, ADirectorysPageThatIsNoWebAddressIsNotOpened) {
    look_up_postal_code();
    app().nearby_shops[0].pagina = "httpd.exe";
    frame();

    click("Página");

    EXPECT_THAT(opened_addresses, IsEmpty());
    EXPECT_THAT(status(), StartsWith("No se pudo abrir"));
}

TEST_F(Nearby, ALookupThatFailedOrFoundNothingCanBeTriedAgain) {
    services.on("/nominatim/search", json_reply("[]"));
    look_up_postal_code();
    EXPECT_TRUE(shows("No se pudieron traer las tiendas: "));
    expect_sound_layout();

    serve_places(services);
    // Has to follow serve_places, which would put the two shops back in the reply.
    services.on("/overpass/*", overpass_reply({}));
    click("Reintentar");
    finish_jobs();
    EXPECT_TRUE(shows("No encontré ferreterías registradas"));

    serve_places(services);
    app().usar_ubicacion = true;
    click("Reintentar");
    finish_jobs();
    // The district's name differs from the one the postal code gave, which shows that the place
    // now comes from the location switch.
    EXPECT_TRUE(shows("Cerca de 06000, Cuauhtémoc, CDMX (aproximada)"));
    EXPECT_TRUE(shows("2 tiendas cerca"));
}

TEST_F(Nearby, TheExampleShowsCostsAndAsksForNoTiles) {
    restart({.tab = "cerca", .demo = true});
    finish_jobs();

    EXPECT_EQ(find("$455.00")->kind, Seen::Kind::Painted);
    EXPECT_THAT(tiles_asked(), IsEmpty());
}

}  // namespace
}  // namespace quilora::test
