/*
 * Runs the product search from the welcome page to the budget, with two fake stores whose five
 * products differ in pack size, price and stock. Searches are jobs: a test types the query, lets
 * the jobs finish and reads the widgets drawn, or holds a store to look at a half-finished search.
 * Expected rows, savings and suggestions follow from the cost of the wanted pieces, 40 in the
 * tests that use start_with_results(). Further tests put an AI, a location service or a local
 * supplier beside the stores. Those whose local servers are used by the window close it before
 * they end.
 */
#include <gmock/gmock.h>

#include <future>

#include "app/ai_jobs.h"
#include "base/text.h"
#include "model/interpretacion.h"
#include "model/session.h"
#include "sources/store_marks.h"
#include "support/fake_ai.h"
#include "support/fake_services.h"
#include "support/fake_store.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The names carry the pack sizes the app is expected to read: 100 in the box, 20 in the bag, 60 in
// the kit, and one piece where no number is given.
constexpr const char* LOOSE = "Tornillo negro";
constexpr const char* BOX = "Tornillo de acero inoxidable caja con 100 piezas";
constexpr const char* BAG = "Tornillo de acero galvanizado bolsa con 20 piezas";
constexpr const char* KIT = "Kit de tornillos 60 piezas";
constexpr const char* SOLD_OUT = "Tornillo dorado";

class Search : public testing::Test {
protected:
    Search() {
        window.config.fuente = {norte.fuente(), clavo.fuente()};
        // Index 1 is El Clavo, so its three products are the certified ones.
        window.config.fuente[1].certificada = true;
    }

    // The search box is the first text field on the page, which is how it is found whatever it
    // holds.
    void search(std::string_view query) {
        window.fill(window.find(Seen::Kind::Field), query);
        window.press(Key::Enter);
    }

    void start_with_results() {
        window.start();
        // The quantity goes in before the search, so the first results are already ranked for 40
        // pieces.
        window.fill("PIEZAS", "40");
        search("tornillo");
        window.finish_jobs();
    }

    // The products' names in the table, from the top.
    std::vector<std::string> listed() {
        // Keeps the drawn texts that equal the name of an offer, in drawing order. A sentence that
        // merely contains a name, as the suggestions do, does not count as a row.
        std::vector<std::string> names;
        for (const Seen& seen : window.window.seen()) {
            const auto& offers = window.app().offers;
            if (std::ranges::count(offers, seen.text, &Offer::name)) names.push_back(seen.text);
        }
        return names;
    }

    bool shows_in_row(std::string_view name, std::string_view text) {
        return find_in_row(name, text) != nullptr;
    }

    // Walks the widgets in drawing order from the product's name up to the "+" that ends its row.
    // The wanted text is compared first, so "+" itself can be found. The result is null when the
    // name is not shown or the row ends without the text; a name that no "+" follows would run
    // past the list.
    const Seen* find_in_row(std::string_view name, std::string_view text) {
        const Seen* seen = window.find(name);
        for (; seen && seen->text != text; ++seen) {
            if (seen->text == "+") return nullptr;
        }
        return seen;
    }

    void expect_sound_layout() {
        // Ends with the window at its usual size, which the rest of a test then works with.
        for (const Vec2 size : {SMALLEST_WINDOW, USUAL_WINDOW}) {
            window.resize(size);
            EXPECT_THAT(window.layout_faults(), IsEmpty()) << size.x;
        }
    }

    // For 40 pieces they cost 120 and 150; and 110, 130 and 40.
    FakeStore norte{"Norte", {{LOOSE, 3}, {BOX, 150, 200}}};
    // The sold-out product costs the least in both ways of counting, so a recommendation that
    // ignored stock would pick it.
    FakeStore clavo{"El Clavo", {{BAG, 55}, {KIT, 130}, {SOLD_OUT, 1, {}, false}}};
    AppDriver window;
};

// Both stores are held so that the waiting page can be seen, and then they answer one after the
// other.
TEST_F(Search, GoesFromTheWelcomeThroughTheWaitToTheResults) {
    norte.hold();
    clavo.hold();
    window.start();
    expect_sound_layout();
    window.click("tornillo para madera 1 1/2");
    EXPECT_TRUE(window.shows("Buscando \"tornillo para madera 1 1/2\" en 2 tiendas…"));
    EXPECT_FALSE(window.find("Buscando…")->enabled);
    expect_sound_layout();

    norte.release();
    // Waits for a text and not for the jobs, since the other store is still held and its job
    // cannot end. Results already shown must not wait for it.
    window.run_until([&] { return window.shows("Norte: 2"); });
    EXPECT_TRUE(window.shows("El Clavo…"));
    EXPECT_TRUE(window.shows("MEJOR PARA 1 PZAS"));

    clavo.release();
    // Neither store sells this, so the page must offer the shops nearby instead.
    search("cemento");
    window.finish_jobs();
    EXPECT_TRUE(window.shows("No encontramos resultados en línea."));
    expect_sound_layout();
    window.click("Ver tiendas cerca");
    EXPECT_EQ(window.app().tab, Tab::Cerca);
}

TEST_F(Search, ComparesByWhatTheWantedPiecesCostAndRecommendsWhatCanBeBought) {
    start_with_results();
    // Ordered by the cost of 40 pieces: $40.00, $110.00, $120.00, $130.00 and $150.00. The first
    // is sold out, so the recommendation goes to the bag, two packs of 20. Per piece the box wins
    // with 150 / 100 = $1.50, and the saving is 150 - 110 = $40.00, or 27% of 150.
    EXPECT_THAT(listed(), ElementsAre(SOLD_OUT, BAG, LOOSE, KIT, BOX));
    EXPECT_THAT(window.texts(), testing::HasSubstr("MEJOR PARA 40 PZAS\n$110.00\n"
                                                   "El Clavo · 2 paq. de 20\n"
                                                   "MENOR PRECIO POR PIEZA\n$1.500\n"
                                                   "100 pzas · Norte\n"
                                                   "TIENDA MÁS CERCA\n—\nPrende tu ubicación\n"
                                                   "AHORRO VS. MÁS CARO\n$40.00\n27% menos\n"));
    const std::pair<const char*, const char*> cells[] = {{BAG, "Más barato"},
                                                         {BAG, "✔ El Clavo"},
                                                         {BAG, "Caja de 20"},
                                                         {BAG, "$55.00"},
                                                         {BAG, "$2.750"},
                                                         {BAG, "$110.00"},
                                                         {BAG, "2 cajas"},
                                                         {BAG, "✔ precio confirmado"},
                                                         {SOLD_OUT, "sin existencia"},
                                                         {LOOSE, "40 pzas"},
                                                         {KIT, "$2.167 c/u"},
                                                         {KIT, "1 kit"},
                                                         {BOX, "mayoreo"},
                                                         {BOX, "-25%"}};
    for (const auto& [name, text] : cells) EXPECT_TRUE(shows_in_row(name, text)) << text;
    // The badge for the cheapest offer may appear once, not on every row that could be bought.
    EXPECT_EQ(window.find("Más barato", 1), nullptr);
    // The stock comes last among the badges.
    const Seen* confirmed = find_in_row(SOLD_OUT, "✔ precio confirmado");
    ASSERT_NE(confirmed, nullptr);
    // Both pointers lead into the same list of drawn widgets, so the lower one was drawn first.
    EXPECT_LT(confirmed, find_in_row(SOLD_OUT, "sin existencia"));
    expect_sound_layout();
}

TEST_F(Search, FiltersTheTable) {
    start_with_results();
    // Sixty pieces count as wholesale and twenty do not. A sold-out product passes the filters
    // other than the one for stock.
    const std::pair<const char*, std::vector<std::string>> chips[] = {
        {"Mayoreo", {KIT, BOX}},
        {"✔ Certificadas", {SOLD_OUT, BAG, KIT}},
        {"Con existencia", {BAG, LOOSE, KIT, BOX}},
        {"Promociones", {BOX}},
        {"Sueltos", {SOLD_OUT, BAG, LOOSE, BOX}},
        {"Kits", {KIT}}};
    for (const auto& [chip, names] : chips) {
        window.click(chip);
        EXPECT_EQ(listed(), names) << chip;
        // The second click switches the filter off, so each one is tested alone, and all five rows
        // must return.
        window.click(chip);
        EXPECT_EQ(listed().size(), 5u) << chip;
    }

    // The words are matched separately, without regard to case or extra spaces; the bag is of
    // steel too but lacks the second word. The limit of $149 then excludes the $150.00 box, and
    // the summary must cope with an empty table.
    window.fill("Que diga…", "ACERO  inox");
    EXPECT_THAT(listed(), ElementsAre(BOX));
    window.fill("Precio máx.", "$149");
    EXPECT_THAT(listed(), IsEmpty());
    EXPECT_TRUE(window.shows("0% menos"));
    window.fill("Que diga…", "");
    // The limit applies to the price of a pack and includes the limit itself: the bag at $55.00
    // stays although 40 pieces cost $110.00.
    window.fill("Precio máx.", "55");
    EXPECT_THAT(listed(), ElementsAre(SOLD_OUT, BAG, LOOSE));

    window.click("Tiendas (2/2)");
    window.click("El Clavo (3)");
    // The price limit still holds, so of Norte's two products just the loose screw is left.
    EXPECT_THAT(listed(), ElementsAre(LOOSE));
    EXPECT_TRUE(window.shows("Tiendas (1/2)"));
}

TEST_F(Search, SortsTheTable) {
    // The services must answer before the location is switched on, or no branch of El Clavo would
    // have a distance.
    serve_places(window.services);
    start_with_results();
    window.click("Usar mi ubicación");
    window.finish_jobs();
    EXPECT_TRUE(shows_in_row(BAG, "0.3 km · sucursal"));

    // Per piece the prices run $1.00, $1.50, $2.17, $2.75 and $3.00. By distance and by store El
    // Clavo comes first, with the cost of 40 pieces deciding inside each store; Norte has no known
    // branch and goes last.
    const std::pair<std::string, std::vector<std::string>> orders[] = {
        {"Por pieza", {SOLD_OUT, BOX, KIT, BAG, LOOSE}},
        {"Precio", {SOLD_OUT, LOOSE, BAG, KIT, BOX}},
        {"Más barato para 40", {SOLD_OUT, BAG, LOOSE, KIT, BOX}},
        {"Más cerca", {SOLD_OUT, BAG, KIT, LOOSE, BOX}},
        {"Tienda", {SOLD_OUT, BAG, KIT, LOOSE, BOX}}};
    std::string current = "Más barato para 40";
    for (const auto& [order, names] : orders) {
        // The button carries the name of the current order, so exchange() gives the old name for
        // this click and stores the new one for the next round.
        window.click("Ordenar: " + std::exchange(current, order));
        window.click(order);
        EXPECT_EQ(listed(), names) << order;
    }
    expect_sound_layout();
}

// A disabled switch has to explain itself on hover, and a click on it must change nothing.
TEST_F(Search, WithoutAnAiTheSwitchSaysWhereToSetOneUp) {
    start_with_results();
    EXPECT_FALSE(window.find("Búsqueda con IA")->enabled);
    window.hover("Búsqueda con IA");
    EXPECT_TRUE(
        window.shows("Configura una IA en Asistente (Ollama gratis, Claude u otra) para usarla"));
    window.click("Búsqueda con IA");
    EXPECT_FALSE(window.app().busqueda_ia);
}

TEST_F(Search, TheSideColumnKeepsTheEightNearestShopsInView) {
    std::vector<MappedShop> shops;
    for (int i = 1; i <= 12; ++i) {
        // Each shop lies 0.001 degrees of latitude further north, about 111 m, so the numbers
        // follow the distance. Two digits keep one number from matching inside another.
        shops.push_back({fmt::format("Ferretería Número {:02}", i), 19.4326 + i * 0.001, -99.1332});
    }
    serve_places(window.services);
    // Takes the place of the shops that serve_places() sets up, so it has to come after it.
    window.services.on("/overpass/*", overpass_reply(shops));
    start_with_results();
    EXPECT_TRUE(window.shows("0 cerca"));
    EXPECT_TRUE(window.shows("Prende tu ubicación o escribe tu código postal."));

    window.click("Usar mi ubicación");
    window.finish_jobs();
    // The counter tells the full number, while the list ends at the eighth shop.
    EXPECT_TRUE(window.shows("12 cerca"));
    EXPECT_FALSE(window.shows("Prende tu ubicación o escribe tu código postal."));
    EXPECT_TRUE(window.shows("Ferretería Número 08"));
    EXPECT_FALSE(window.shows("Ferretería Número 09"));
    expect_sound_layout();
}

// Buying adds the packs needed for the wanted pieces, two bags for $110.00. The status shortens
// the long name, but the budget line keeps it whole.
TEST_F(Search, ARowOpensItsPageAndBuysTheWantedPieces) {
    start_with_results();
    window.click(find_in_row(BAG, "Abrir ↗"));
    EXPECT_THAT(window.opened_addresses, ElementsAre(clavo.product_url(BAG)));

    window.click(find_in_row(BAG, "+"));
    EXPECT_EQ(window.status(), "Agregado: Tornillo de acero galvanizado bolsa con… (El Clavo)");
    // What the total cannot take adds nothing, and is not called added.
    std::ranges::find(window.app().offers, BAG, &Offer::name)->price = 1e308;
    // Redraws the row from the changed offer before the click. Two packs at 1e308 go beyond what a
    // double can hold, so the line must be refused.
    window.frame();
    window.click(find_in_row(BAG, "+"));
    EXPECT_EQ(window.status(),
              "No se agregó: con ese precio el total del presupuesto no se puede calcular");
    // Starting again reads the budget from disk, which shows that one line was saved and the
    // refused one was not.
    window.restart();
    ASSERT_EQ(window.app().presupuesto.size(), 1u);
    EXPECT_EQ(window.app().presupuesto[0].item, BAG);
    EXPECT_EQ(line_subtotal(window.app().presupuesto[0]), 110);
}

// A click is a press and a release on the same offer. With Norte's results alone the loose screw
// leads for 1 piece; when El Clavo answers, the $1.00 screw moves above it while the button is
// still down.
TEST_F(Search, AClickBegunOnOneOfferDoesNotBuyTheOneThatTakesItsPlace) {
    clavo.hold();
    window.start();
    search("tornillo");
    window.run_until([&] { return window.shows("Norte: 2"); });
    window.window.move_pointer(find_in_row(LOOSE, "+")->rect.center());
    window.window.set_button(true);
    // This frame lets the page register the press on the first offer before the rows move.
    window.frame();

    clavo.release();
    window.finish_jobs();
    window.window.set_button(false);
    window.frame();
    EXPECT_THAT(window.app().presupuesto, IsEmpty());
}

TEST_F(Search, TheDetailCardTellsThePricesAndKeepsAFavourite) {
    start_with_results();
    window.click(BOX);
    EXPECT_TRUE(window.shows("Primera vez que vemos este precio"));
    window.click("Ver mapa");
    EXPECT_TRUE(window.shows("MAPA · TIENDAS CERCA"));

    // A price needs a day between two sightings to be told as yesterday's. From $150.00 to $120.00
    // is -20%, while the saving of $80.00 is measured against the store's own former price of
    // $200.00.
    window.sandbox.advance_days(1);
    norte.set_price(BOX, 120);
    // Two widgets bear this text, and index 1 is the second of them.
    window.click("Buscar", 1);
    window.finish_jobs();
    window.hover("…");
    EXPECT_TRUE(window.shows("ayer $150.00 · -20%"));
    window.click(BOX);
    EXPECT_THAT(window.texts(), testing::HasSubstr("Norte · en línea\nPrecio\n$120.00\nPor pieza\n"
                                                   "$1.200\nPaquete\n100 pzas\nPara 40\n"
                                                   "$120.00 (1 paq.)\nAntes\n$200.00\nAhorro\n"
                                                   "$80.00\n"));
    EXPECT_TRUE(window.shows("ayer estaba a $150.00 (-20.0%)"));
    EXPECT_TRUE(window.shows("✔ Precio confirmado en la página del producto"));
    expect_sound_layout();

    window.click("☆ Favorito");
    // Favourites are compared by the address of the product, and read from the file to show that
    // the star saves at once.
    EXPECT_THAT(read_session(session_path())->favoritos,
                ElementsAre(testing::Field(&Articulo::url, norte.product_url(BOX))));
    window.click("★ Favorito");
    EXPECT_EQ(window.status(), "Quitado de favoritos");
    EXPECT_THAT(read_session(session_path())->favoritos, IsEmpty());

    window.click("+ Agregar");
    // One box of 100 covers the 40 pieces, so a single pack is charged.
    EXPECT_EQ(budget_total(window.app().presupuesto), 120);
    window.click("Abrir en la tienda ↗");
    EXPECT_THAT(window.opened_addresses, ElementsAre(norte.product_url(BOX)));
}

TEST_F(Search, AnOpenCardBuysAtThePriceOfTheLatestSearch) {
    // With the product pages refused, the price can come from the listing alone. The card was
    // opened at $150.00 and must not keep that figure once a later search has brought $170.00.
    norte.server().on("/p/*", Reply{.status = 403});
    start_with_results();
    window.click(BOX);
    norte.set_price(BOX, 170);
    search("tornillo");
    window.finish_jobs();
    window.click("+ Agregar");
    EXPECT_EQ(budget_total(window.app().presupuesto), 170);
}

TEST_F(Search, ThePagesPriceWinsOverTheListingsInARepeatedSearchToo) {
    // The listing says $2.00 while the product's own page says $3.00. The second round makes sure
    // that repeating the search does not fall back to the listing.
    norte.server().on("/buscar", Reply{results_page({{LOOSE, 2}})});
    start_with_results();
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(shows_in_row(LOOSE, "✔ precio confirmado"));
        EXPECT_TRUE(shows_in_row(LOOSE, "$3.00")) << round;
        search("tornillo");
        window.finish_jobs();
    }
}

TEST_F(Search, ASuppliersOfferIsBoughtInPersonAndItsChatIsNeverRead) {
    // The supplier has to be stored before the window starts. Its wholesale mark lets a product
    // sold by the piece pass that filter.
    ASSERT_TRUE(save_proveedores({{.nombre = "Don Beto",
                                   .telefono = "5512345678",
                                   .productos = {{"Tornillo de latón", 2}},
                                   .formas = {"mayoreo"}}}));
    start_with_results();
    window.click("Mayoreo");
    EXPECT_TRUE(shows_in_row("Tornillo de latón", "proveedor local · tel. 5512345678"));
    window.click("Tornillo de latón");
    window.finish_jobs();
    EXPECT_TRUE(window.shows("Don Beto · se compra en persona o por WhatsApp"));
    EXPECT_TRUE(window.shows("No hagas depósitos"));
    // The price is shown with the time it was asked for and not as confirmed, because there is no
    // product page to read.
    EXPECT_TRUE(window.shows("Precio consultado: "));
    expect_sound_layout();
}

TEST_F(Search, SuggestsABiggerBoxAndACheaperKit) {
    // At $90.00 the kit of 60 costs less than the $110.00 for 40 loose pieces, so it is suggested
    // in a sentence of its own. The comparison by size leaves kits out: it sets the two bags at
    // $2.75 a piece against the box at $1.50, which is 45% less for $40.00 more.
    clavo.set_price(KIT, 90);
    start_with_results();
    EXPECT_TRUE(
        window.shows("Kit de tornillos 60 piezas en El Clavo trae 60 piezas por $90.00; 40 "
                     "sueltas te costarían $110.00."));
    EXPECT_THAT(window.texts(), testing::HasSubstr("40 pzas (lo tuyo)\n$110.00\n$2.750 c/u\n"
                                                   "100 pzas\n$150.00\n$1.500 c/u · -45%\n"
                                                   "Por $40.00 más te llevas 100 pzas (Norte).\n"));
    expect_sound_layout();

    window.click("$1.500 c/u · -45%");
    EXPECT_EQ(window.app().detail_offer.value().name, BOX);
    // Opening the bigger box shows its card but must not change the quantity the user asked for.
    EXPECT_EQ(window.app().cantidad, "40");
    window.click("ver kit");
    EXPECT_EQ(window.app().detail_offer.value().name, KIT);
}

// One store fails and the other is marked as not to be read automatically. Both must still offer a
// link that carries the query to their own search page.
TEST_F(Search, AStoreThatCannotBeReadOpensItsOwnSearch) {
    norte.fail_with(500);
    set_store_mark(clavo.fuente(), StoreMark::Manual);
    start_with_results();
    window.hover("Norte: abrir ↗");
    EXPECT_TRUE(window.shows("la página de la tienda está fallando\nNo se pudo leer sola"));
    window.click("Norte: abrir ↗");
    window.click("El Clavo: búscala tú ↗");
    EXPECT_THAT(window.opened_addresses, ElementsAre(norte.server().url("/buscar?q=tornillo"),
                                                     clavo.server().url("/buscar?q=tornillo")));
}

TEST_F(Search, TheAnswersToAnEarlierSearchAreDropped) {
    norte.hold();
    window.start();
    search("tornillo negro");
    // The first query must have reached the store before the second one replaces it, so that an
    // outdated answer really arrives. It would bring in the black screw, which the second query
    // does not match.
    ASSERT_TRUE(norte.wait_for_requests(1));
    search("inoxidable");
    norte.release();
    window.finish_jobs();
    EXPECT_THAT(window.app().offers, ElementsAre(testing::Field(&Offer::name, BOX)));
    EXPECT_TRUE(window.shows("Norte: 1"));
}

TEST_F(Search, TheAiReadsTheQueryAndSetsAsideWhatIsNotIt) {
    FakeAi ai;
    // The app asks twice, once about the query and once about the results, and the second prompt
    // is told apart by its heading. The reading excludes kits, and the judgement rejects one
    // result.
    ai.answer([](const Prompt& prompt) {
        return contains(prompt.user, "Resultados:")
                   ? R"({"no": [1]})"
                   : R"({"producto": "tornillo", "busqueda": "tornillo", "excluir": ["kit"],
                         "categorias": ["general"]})";
    });
    window.config.ia = ai.config();
    start_with_results();
    window.click("Búsqueda con IA");
    EXPECT_TRUE(read_session(session_path())->busqueda_ia);

    search("algo para fijar tablas");
    window.run_until([&] { return window.shows("la IA apartó 1 que no son · ver"); });
    EXPECT_TRUE(window.shows("· buscó \"tornillo\""));
    EXPECT_TRUE(window.shows("· en Tiendas generales"));
    // The kit is gone because of the exclusion and the golden screw because of the judgement. The
    // click below brings back just the latter.
    EXPECT_THAT(listed(), ElementsAre(BAG, LOOSE, BOX));
    expect_sound_layout();
    window.click("la IA apartó 1 que no son · ver");
    EXPECT_THAT(listed(), ElementsAre(SOLD_OUT, BAG, LOOSE, BOX));

    window.click("buscar sin IA");
    window.finish_jobs();
    // Without the AI the stores get the words as typed, and the prompt count stays at two.
    EXPECT_EQ(norte.queries().back(), "algo para fijar tablas");
    EXPECT_FALSE(window.shows("producto: tornillo"));
    EXPECT_EQ(ai.prompts().size(), 2u);
    // The AI is local to this test and is destroyed before the fixture's window, so the app has to
    // stop using it here.
    window.close();
}

// The AI names other products that share the product's word; each hides its own product alone.
TEST_F(Search, AnExclusionThatNamesAnotherProductWithTheWordHidesOnlyThatProduct) {
    // The concrete screw would cost 40 x $0.90 = $36.00 and win if it were not hidden. The wood
    // screw shares its first word and must stay, at 40 x $1.40 = $56.00.
    constexpr const char* CONCRETE = "Tornillo para concreto 1 1/2 pieza";
    constexpr const char* WOOD = "Tornillo para madera 1 1/2";
    FakeStore ferre{"Ferre", {{CONCRETE, 0.9}, {WOOD, 1.4}}};
    // Replaces both stores of the fixture, so the rows come from these two products.
    window.config.fuente = {ferre.fuente()};
    FakeAi ai;
    ai.answer([](const Prompt& prompt) {
        return contains(prompt.user, "Resultados:")
                   ? "{}"
                   : R"({"producto": "tornillo", "busqueda": "tornillo",
                         "excluir": ["tornillo para concreto", "desarmador", "kit"]})";
    });
    window.config.ia = ai.config();
    window.start();
    window.finish_jobs();
    ASSERT_TRUE(check_ai_ready(window.app()));
    window.app().busqueda_ia = true;
    window.fill("PIEZAS", "40");
    search("tornillo para madera 1 1/2");
    window.finish_jobs();

    EXPECT_THAT(listed(), ElementsAre(WOOD));
    EXPECT_TRUE(shows_in_row(WOOD, "Más barato"));
    EXPECT_THAT(window.texts(), testing::HasSubstr("MEJOR PARA 40 PZAS\n$56.00\n"));
    // The reading is kept on disk under the query as typed, with its exclusions in full, although
    // they are applied more narrowly.
    const auto stored =
        parse_interpretations(window.sandbox.read(window.sandbox.data("interpretaciones.json")));
    ASSERT_TRUE(stored);
    EXPECT_THAT(stored->at("tornillo para madera 1 1/2").excluir,
                ElementsAre("tornillo para concreto", "desarmador", "kit"));
    window.close();
}

TEST_F(Search, AnAiThatAnswersAPageSaysSoAndTheSearchGoesOn) {
    FakeAi ai;
    // A server that answers with a web page is reachable but not usable, which differs from one
    // that cannot be found.
    ai.server().on("/ollama/api/chat", Reply{"<!doctype html><h1>Bienvenido</h1>"});
    window.config.ia = ai.config();
    window.start();
    // Until the set-up probe has found the server and its models the search asks no AI.
    window.finish_jobs();
    ASSERT_TRUE(check_ai_ready(window.app()));
    window.app().busqueda_ia = true;
    search("tornillo");
    window.finish_jobs();
    const auto& rows = window.app().store_status;
    // The AI reports in the same list as the stores, and its error there must not cost any of the
    // five offers.
    const auto reading = std::ranges::find(rows, "IA", &StoreStatus::name);
    ASSERT_NE(reading, rows.end());
    EXPECT_EQ(reading->error,
              "Ollama no respondió: Failed to read JSON: expected value at line 1 column 1");
    EXPECT_EQ(window.app().offers.size(), 5u);
    window.close();
}

TEST_F(Search, TheScopeAndASingleStoreNarrowTheSearch) {
    window.config.grupo = {{"Obra", {"Norte"}}};
    window.start();
    window.click("Todas las tiendas");
    window.click("Grupo: Obra (1)");
    search("tornillo");
    window.finish_jobs();
    EXPECT_THAT(listed(), ElementsAre(LOOSE, BOX));

    // The button now bears the name of the chosen group. The scope is reset first, so that the
    // single store set next is the one limit in force.
    window.click("Grupo: Obra");
    window.click("Todas las tiendas");
    window.app().only_store = "El Clavo";
    search("tornillo");
    window.finish_jobs();
    EXPECT_THAT(listed(), ElementsAre(SOLD_OUT, BAG, KIT));
    expect_sound_layout();
    window.click("✕ Buscar en todas");
    EXPECT_FALSE(window.shows("Buscando solo en"));
    // Norte was asked by the first search alone; the limited one must not send it a request whose
    // answer would be thrown away.
    EXPECT_EQ(norte.queries().size(), 1u);
}

// Whichever window floats over the page, the panel's fields take what is typed into them.
TEST_F(Search, ThePanelTakesTypingWhileAWindowIsOpen) {
    window.config.grupo = {{"Obra", {"Norte"}}};
    window.start();
    // Each case names the tab, the button that opens a window there, and the title by which it is
    // recognised.
    const struct {
        Tab tab;
        const char* opener;
        const char* title;
    } windows[] = {{Tab::Presupuesto, "+ Agregar a mano", "Cotización en persona"},
                   {Tab::Presupuesto, "+ Nuevo", "Nuevo proyecto"},
                   {Tab::Tiendas, "+ Agregar tienda", "Agregar una tienda"},
                   {Tab::Proveedores, "+ Agregar proveedor", "Nuevo proveedor"}};
    // The store counts its requests over the whole test, so the number waited for grows by one
    // each round.
    std::size_t searches = 0;
    for (const auto& [tab, opener, title] : windows) {
        SCOPED_TRACE(title);
        window.app().tab = tab;
        window.frame();
        window.click(opener);
        ASSERT_TRUE(window.find(title)) << window.texts();
        window.fill("o escribe tu código postal", "07300");
        EXPECT_EQ(window.app().ubicacion, "07300");
        window.fill("PIEZAS", "9");
        // The first "+" belongs to the panel's stepper and turns 9 into 10. The group keeps the
        // search to Norte, hence no request to the other store.
        window.click("+");
        window.click("Todas las tiendas");
        window.click("Grupo: Obra (1)");
        window.fill("Ej. tornillo para madera 1 1/2, ssd 1tb, cemento", "varilla");
        window.press(Key::Enter);
        window.finish_jobs();
        ASSERT_TRUE(norte.wait_for_requests(++searches));
        EXPECT_EQ(norte.queries().back(), "varilla");
        EXPECT_EQ(window.app().cantidad, "10");
        EXPECT_EQ(clavo.request_count(), 0u);
        // Searching from the panel must leave the floating window open.
        EXPECT_TRUE(window.find(title));
        window.click("Cerrar");
        window.fill("o escribe tu código postal", "");
        // The scope button reads "Todas las tiendas" just while no scope is set, so the next round
        // could not find it otherwise.
        window.app().search_scope.clear();
    }
}

TEST_F(Search, TheStepperTakesGrowingStepsAndNeverWrapsAround) {
    window.start();
    // An empty field counts as 1, and 1 is also the lowest value: 10 goes down to 1 and not to 0.
    // At 100 and at 999 the step is 50, at 1000 it is 100. Near the top the value stops at
    // 4294967295, the largest 32-bit unsigned number, instead of starting again from a small one.
    const std::array<const char*, 3> steps[] = {
        {"", "+", "2"},       {"", "−", "1"},
        {"10", "−", "1"},     {"9", "−", "8"},
        {"100", "−", "50"},   {"1000", "−", "900"},
        {"999", "+", "1049"}, {"4294967290", "+", "4294967295"}};
    for (const auto& [typed, button, stepped] : steps) {
        window.fill("PIEZAS", typed);
        window.click(button);
        EXPECT_EQ(read_session(session_path())->cantidad, stepped) << typed << button;
    }
}

TEST_F(Search, APostalCodeIsLookedUpOnEnter) {
    serve_places(window.services);
    window.start();
    window.fill("o escribe tu código postal", "06000");
    // Typing alone must not start a lookup, since a half-typed code would name another place.
    EXPECT_TRUE(window.shows("Apagada"));
    window.press(Key::Enter);
    window.finish_jobs();
    EXPECT_TRUE(window.shows("2 tiendas en 8 km"));
    EXPECT_EQ(read_session(session_path())->ubicacion, "06000");
}

TEST_F(Search, ALateAnswerDoesNotBringBackThePlaceThatWasSwitchedOff) {
    serve_places(window.services);
    std::promise<void> switched_off;
    // The handler blocks until the test lets it go, so the location arrives after it was switched
    // off. A shared future can be copied along with the handler, which a plain one cannot.
    window.services.on("/ip_location/*", [gate = switched_off.get_future().share()](const auto&) {
        gate.wait();
        return json_reply(R"({"latitude": 19.43, "longitude": -99.13, "city": "Cuauhtémoc"})");
    });
    window.start();
    window.click("Usar mi ubicación");
    EXPECT_TRUE(window.shows("Buscando tiendas cerca…"));
    window.click("Usar mi ubicación");
    // Has to come before finish_jobs(), which would otherwise wait for an answer that never leaves
    // the gate.
    switched_off.set_value();
    window.finish_jobs();
    EXPECT_TRUE(window.shows("Apagada"));
    EXPECT_FALSE(window.app().place);
    EXPECT_THAT(window.app().nearby_shops, IsEmpty());
}

}  // namespace
}  // namespace quilora::test
