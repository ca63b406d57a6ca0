/*
 * Checks the refresh of the budget's online prices: which lines are read, what note and status
 * they get, and where an answer lands when the projects change while it is under way. Most tests
 * go through start, which stores the projects, opens the window and begins a refresh against a
 * held store. They may then edit the App, and finish releases the answers and reads the saved
 * lines back. Edits made between the two calls are therefore made during the refresh.
 */
#include "app/budget_refresh.h"

#include <gmock/gmock.h>

#include <map>

#include "app/saving.h"
#include "app/stored_session.h"
#include "support/fake_store.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;

class BudgetRefresh : public testing::Test {
protected:
    // The address is what makes a line an online one; a plain line_of has none and is left out of
    // the refresh.
    BudgetLine online(const std::string& item, double price) const {
        BudgetLine line = line_of(item, price);
        line.url = store.product_url(item);
        return line;
    }

    // The answers come only with `finish`.
    void start(std::vector<Proyecto> projects) {
        store_session({.proyectos = std::move(projects)});
        window.config.fuente = {store.fuente()};
        window.start();
        store.hold();
        start_budget_refresh(window.app());
    }

    // Every saved line, as "item price note".
    std::vector<std::string> finish() {
        store.release();
        window.finish_jobs();
        std::vector<std::string> lines;
        // Read from the file and not from the App, so a refresh that was not saved would show.
        for (const Proyecto& project : stored_session().proyectos) {
            for (const BudgetLine& line : project.lineas) {
                // {:g} writes 260.0 as "260" and 1e308 as "1e+308". A line without a note ends in
                // a space, as in "Yeso 50 ".
                lines.push_back(fmt::format("{} {:g} {}", line.item, line.price_pack, line.note));
            }
        }
        return lines;
    }

    // Declared before the window, so it is destroyed after it and outlives the window's use of it.
    FakeStore store{"Sur", {{"Cemento gris", 260}, {"Pala cuadrada", 300}, {"Cal hidratada", 90}}};
    AppDriver window;
};

TEST_F(BudgetRefresh, PricesEachOnlineLineAndCountsTheUnread) {
    // It has an address, but its store is not among the configured ones, so it counts as unread.
    BudgetLine unknown_store = online("Cal hidratada", 70);
    unknown_store.store = "Cerrada";
    start({{"Baño",
            {},
            {online("Cemento gris", 250), online("Cemento gris", 255),
             online("PÁLA cuadrada", 299.996), online("Cal", 80), unknown_store,
             line_of("Yeso", 50)}}});

    // 299.996 against 300 is less than a cent and gives "Sin cambio", though the line takes the
    // new price; case and accent do not stop "PÁLA" from matching. "Yeso", with no address, is in
    // neither count of the status.
    EXPECT_THAT(finish(),
                ElementsAre("Cemento gris 260 Antes $250.00", "Cemento gris 260 Antes $255.00",
                            "PÁLA cuadrada 300 Sin cambio", "Cal 80 No se pudo leer hoy",
                            "Cal hidratada 70 No se pudo leer hoy", "Yeso 50 "));
    EXPECT_EQ(window.status(), "Precios actualizados: 2 cambiaron · 2 sin leer");
    EXPECT_EQ(stored_session().actualizado, "10/03/2025 09:30");
    EXPECT_TRUE(window.app().history.items.contains(store.product_url("Cemento gris")));
}

TEST_F(BudgetRefresh, APriceThatNoCountOrTotalCouldTakeIsNotRead) {
    // A store's interface, saying for each product the price written here.
    const std::map<std::string, std::string> prices = {
        // A number, but with its 4,000,000,000 packs the project's total would pass any number.
        {"Cemento gris", "4e298"},
        // No amount at all.
        {"Grúa torre", "1e300"},
        {"Cal hidratada", "90"}};
    LoopbackServer vtex;
    vtex.on("/api/catalog_system/pub/products/search", [&](const Received& request) {
        // The product name in the search picks the price, so one handler serves the three lines.
        const std::string& name = request.query.at("ft");
        return json_reply(fmt::format(
            R"([{{"productName": "{}", "link": "https://sur.example/{}/p",
                  "items": [{{"sellers": [{{"commertialOffer": {{"Price": {}}}}}]}}]}}])",
            name, name, prices.at(name)));
    });
    std::vector<BudgetLine> lines;
    // The first pair spells out the type, which the other braces then take.
    for (const auto& [item, old_price] :
         {std::pair{"Cemento gris", 1.0}, {"Grúa torre", 1e308}, {"Cal hidratada", 80.0}}) {
        lines.push_back(line_of(item, old_price));
        lines.back().url = fmt::format("https://sur.example/{}/p", item);
    }
    // 4e298 × 4e9 is 1.6e308, which a double still holds, its limit being about 1.8e308. Added to
    // the 1e308 of "Grúa torre" it would overflow, so the price has to be judged against the
    // project's total and not its own line alone.
    lines[0].packs = 4'000'000'000;
    store_session({.proyectos = {{"Obra", {}, lines}}});
    window.config.fuente = {{.nombre = "Sur", .tipo = "vtex", .url = vtex.url()}};
    window.start();
    start_budget_refresh(window.app());

    EXPECT_THAT(finish(), ElementsAre("Cemento gris 1 No se pudo leer hoy",
                                      "Grúa torre 1e+308 No se pudo leer hoy",
                                      "Cal hidratada 90 Antes $80.00"));
    EXPECT_EQ(window.status(), "Precios actualizados: 1 cambiaron · 2 sin leer");
}

TEST_F(BudgetRefresh, ARefreshThatReadNothingUpdatedNothing) {
    store.fail_with(500);
    start({{"Baño", {}, {online("Cemento gris", 250), online("Pala cuadrada", 280)}}});

    EXPECT_THAT(finish(), ElementsAre("Cemento gris 250 No se pudo leer hoy",
                                      "Pala cuadrada 280 No se pudo leer hoy"));
    EXPECT_EQ(window.status(), "No se pudo leer ningún precio de tu presupuesto");
    // The stamp stays empty because not one line was read.
    EXPECT_EQ(stored_session().actualizado, "");
}

TEST_F(BudgetRefresh, RemovingALineDoesNotPriceItsNeighbour) {
    start({{"Baño", {}, {online("Cemento gris", 250), online("Pala cuadrada", 280)}}});
    std::vector<BudgetLine>& lines = window.app().presupuesto;
    // "Pala cuadrada" moves to index 0 while the answer for the removed cement is on its way.
    // Matching by position would give it 260 in place of its own 300. The line added here was not
    // asked for and keeps its 80 without a note.
    lines.erase(lines.begin());
    lines.push_back(online("Cal hidratada", 80));
    save_session(window.app());

    EXPECT_THAT(finish(), ElementsAre("Pala cuadrada 300 Antes $280.00", "Cal hidratada 80 "));
    EXPECT_EQ(window.status(), "Precios actualizados: 1 cambiaron");
}

TEST_F(BudgetRefresh, FollowsItsProjectThroughASwitchARenameAndAnAssistantsLine) {
    start({{"Baño", {}, {online("Cemento gris", 250)}},
           {"Patio", {}, {online("Cemento gris", 240)}}});
    App& app = window.app();
    app.proyectos[0].nombre = "Cocina";
    app.proyecto_actual = 1;
    // presupuesto holds the lines of the current project, so a switch made by hand must change it
    // together with proyecto_actual.
    app.presupuesto = app.proyectos[1].lineas;
    save_session(app);
    add_line_by_mcp("Cocina", "Llave");

    // The answer goes to the first project under its new name, beside the line added meanwhile.
    // The second project was not being refreshed, so its cement stays at 240 although it has the
    // same address.
    EXPECT_THAT(finish(), ElementsAre("Cemento gris 260 Antes $250.00",
                                      testing::StartsWith("Llave 10"), "Cemento gris 240 "));
}

TEST_F(BudgetRefresh, AnswersForADeletedProjectAreDropped) {
    start({{"Baño", {}, {online("Cemento gris", 250)}},
           {"Patio", {}, {online("Cemento gris", 240)}}});
    App& app = window.app();
    // "Patio" takes the deleted project's index and sells the same product, and "Sala" keeps the
    // number of projects at two. Neither position nor count tells that the project is gone, and
    // 240 must still stand.
    app.proyectos = {app.proyectos[1], {"Sala"}};
    app.presupuesto = app.proyectos[0].lineas;
    save_session(app);

    EXPECT_THAT(finish(), ElementsAre("Cemento gris 240 "));
}

TEST_F(BudgetRefresh, WithoutOnlineLinesItSaysSoOrRepeatsTheSearch) {
    start({{"Baño", {}, {line_of("Yeso")}}});
    EXPECT_EQ(window.status(), "No hay artículos en línea en tu presupuesto para actualizar");

    window.advance(3.6);
    window.app().searched_query = "cemento";
    // The search that is repeated is the one last made, "cemento", not the text still being typed.
    window.app().query = "a medio escribir";
    start_budget_refresh(window.app());
    finish();
    EXPECT_THAT(store.queries(), ElementsAre("cemento"));
    EXPECT_EQ(window.status(), "");
}

}  // namespace
}  // namespace quilora::test
