/*
 * Drives the price history tab in a whole window, and the price chart alone in a small one. The
 * fixture stores three products before the window starts, so the app reads them as it opens. Tests
 * then type, click or record offers, draw a frame and read back the texts. Today is 2025-03-10
 * until one test moves the clock.
 */
#include <gmock/gmock.h>

#include "app/price_recording.h"
#include "app/theme.h"
#include "model/session.h"
#include "screens/history/price_chart.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;

class Historial : public testing::Test, public AppDriver {
protected:
    void SetUp() override {
        History history{
            .items = {
                {"https://a.example/1",
                 {"Azulejo de cerámica", "Pisos", "", {{"2025-03-07", 200}, {"2025-03-09", 150}}}},
                {"https://a.example/2",
                 {"Tornillo caja 100 piezas",
                  "Ferretería",
                  "",
                  {{"2025-03-08", 90}, {"2025-03-09", 100}, {"2025-03-10", 101}}}},
                {"https://a.example/3", {"Taladro", "Ferretería", "", {{"2025-03-10", 999}}}}}};
        ASSERT_TRUE(save_history(history, history_path()));
        start({.tab = "historial"});
    }

    // The titles of the list, each drawn just before its line of details.
    std::vector<std::string> rows() {
        std::vector<std::string> titles;
        const std::vector<Seen>& seen = window.seen();
        // Starts at 1 because the title is read from the entry before. The tab's heading ends in
        // the same word as the rows, so it is left out by name.
        for (std::size_t i = 1; i < seen.size(); ++i) {
            if (seen[i].text.ends_with(" precios") && seen[i].text != "Historial de precios")
                titles.push_back(seen[i - 1].text);
        }
        return titles;
    }
};

TEST_F(Historial, ListsTheLatestFirstAndFollowsTheFilterAndNewPrices) {
    // Taladro and Tornillo were both last seen on 2025-03-10, so their titles decide the order;
    // Azulejo was last seen a day earlier.
    EXPECT_THAT(rows(), ElementsAre("Taladro", "Tornillo caja 100 piezas", "Azulejo de cerámica"));
    EXPECT_TRUE(find("Pisos · visto ayer · 2 precios"));
    EXPECT_TRUE(find("sin cambio"));
    ASSERT_TRUE(find("+1.0%"));
    EXPECT_EQ(find("+1.0%")->color, palette().danger);

    fill("Filtrar: producto o tienda", " CERAMICA ");
    EXPECT_THAT(rows(), ElementsAre("Azulejo de cerámica"));
    EXPECT_TRUE(shows("Solo hay un precio guardado.")) << "the hidden selection keeps its card";

    const Offer tile{.name = "Piso cerámica", .price = 80, .url = "https://a.example/4"};
    record_offers(app(), {&tile, 1});
    frame();
    EXPECT_THAT(rows(), ElementsAre("Piso cerámica", "Azulejo de cerámica"));

    fill("Filtrar: producto o tienda", "nada");
    EXPECT_TRUE(find("Todavía no hay historial"));
    EXPECT_TRUE(find("4 productos · se guardan los últimos 30 días"));
}

TEST_F(Historial, NewPricesMoveTheirRowsAndOldProductsLeave) {
    // The number makes the address, which is the product's key: number 4 recorded as "Broca" and
    // later as "Varilla" is one product with a new name.
    const auto record = [&](std::string name, int number) {
        const Offer offer{
            .name = name, .price = 80, .url = fmt::format("https://a.example/{}", number)};
        record_offers(app(), {&offer, 1});
    };
    record("Broca", 4);
    fill("Filtrar: producto o tienda", "ll");
    EXPECT_THAT(rows(), ElementsAre("Tornillo caja 100 piezas"));

    // These arrive while the filter "ll" is on: Zapapico stays hidden, while Azulejo and Broca
    // come into view under new names that contain it.
    record("Zapapico", 5);
    record("Tabla sencilla", 1);
    record("Varilla", 4);
    frame();
    EXPECT_THAT(rows(), ElementsAre("Tabla sencilla", "Tornillo caja 100 piezas", "Varilla"));
    fill("Filtrar: producto o tienda", " ");
    EXPECT_THAT(rows(), ElementsAre("Tabla sencilla", "Taladro", "Tornillo caja 100 piezas",
                                    "Varilla", "Zapapico"));

    // The earlier prices are now older than the days kept, so only what is recorded next remains.
    sandbox.advance_days(DAYS_KEPT + 1);
    record("Yeso", 6);
    frame();
    EXPECT_THAT(rows(), ElementsAre("Yeso"));
}

TEST_F(Historial, TheCardShowsEachDayAndAddsTheLastPriceToTheBudget) {
    // The title gives a pack of 100 pieces, so 250 pieces round up to the 3 packs expected in the
    // budget line.
    app().cantidad = "250";
    click("Tornillo caja 100 piezas");
    EXPECT_THAT(texts(), testing::HasSubstr("MÁS BAJO\n$90.00\nen 30 días\nMÁS ALTO\n$101.00\n"));
    EXPECT_THAT(texts(), testing::HasSubstr("ayer\n$100.00\n+11.1%\nhoy\n$101.00\n+1.0%\n"));
    expect_sound_layout();

    click("Abrir en la tienda ↗");
    EXPECT_THAT(opened_addresses, ElementsAre("https://a.example/2"));
    click("+ Agregar al presupuesto");
    EXPECT_EQ(status(), "Agregado al presupuesto");
    EXPECT_THAT(read_session(session_path()).value().proyectos[0].lineas,
                ElementsAre(BudgetLine{"Tornillo caja 100 piezas", "Ferretería", Canal::EnLinea,
                                       100, 3, 101, "https://a.example/2", "", "2025-03-10"}));
}

// A rise of 0.004 leaves the change blank; the next one, 0.010, is told, though 0.01% is written
// as +0.0%.
TEST_F(Historial, TheDayGridTellsAChangeOnlyBeyondFourTenthsOfACent) {
    app().history.items["https://a.example/5"] = {
        "Clavo",
        "Ferretería",
        "",
        {{"2025-03-08", 100}, {"2025-03-09", 100.004}, {"2025-03-10", 100.014}}};
    // An item put straight into the map bypasses record_offers, so the revision is raised by hand
    // for the list to follow.
    ++app().history_revision;
    frame();
    click("Clavo");
    EXPECT_THAT(texts(), testing::HasSubstr(
                             "hace 2 días\n$100.00\n\nayer\n$100.00\n\nhoy\n$100.01\n+0.0%\n"));
}

TEST(PriceChart, TellsTheDayAndPriceNearestThePointer) {
    const Point points[] = {{"2025-03-01", 120}, {"2025-03-09", 1234.5}, {"2025-03-10", 100}};
    UiDriver chart({600, 400}, [&](Ui& ui) {
        draw_price_chart(ui, points, {110, 34}, "2025-03-10");
    });
    chart.frame();
    EXPECT_EQ(chart.texts(), "");

    // Points are spread evenly, not by date: over 110 pixels they stand near 0, 55 and 110, so 35
    // is nearest the middle one. By date, March 9 would stand near 98 and 35 would belong to March
    // 1.
    const std::pair<float, const char*> cases[] = {
        {1, "01/03 · $120.00"}, {35, "ayer · $1,234.50"}, {109, "hoy · $100.00"}};
    for (const auto& [x, text] : cases) {
        chart.window.move_pointer({x, 17});
        chart.frame();
        EXPECT_TRUE(chart.find(text)) << chart.texts();
    }
}

}  // namespace
}  // namespace quilora::test
