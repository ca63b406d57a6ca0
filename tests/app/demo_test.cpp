/*
 * Checks the offline example: made-up data shown over the user's own, which must fill the screens,
 * stay out of the files and go when real work begins. Most tests store a session or configure a
 * FakeStore, start an AppDriver window, open the example by option, button or load_demo_data, and
 * act as the user. A search, a quote or a plan then ends it, and finish_jobs brings in the
 * answers. What remains is compared in the App and in what the load functions read back, since the
 * two can differ while the example shows.
 */
#include "app/demo.h"

#include <gmock/gmock.h>

#include <future>

#include "app/budget_refresh.h"
#include "app/order_actions.h"
#include "app/page_jobs.h"
#include "app/place_jobs.h"
#include "app/quote_jobs.h"
#include "app/saving.h"
#include "app/search_jobs.h"
#include "app/stored_session.h"
#include "app/supplier_actions.h"
#include "settings/config_file.h"
#include "shops/catalog.h"
#include "shops/suppliers.h"
#include "support/fake_ai.h"
#include "support/fake_services.h"
#include "support/fake_store.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::Not;
using testing::UnorderedElementsAre;

// Needs just a `price` in each record, so it takes offers and history points alike. The order is
// kept, which lets ElementsAre compare it.
std::vector<double> prices(const auto& records) {
    std::vector<double> found;
    for (const auto& record : records) found.push_back(record.price);
    return found;
}

std::vector<std::string> addresses(const History& history) {
    std::vector<std::string> found;
    for (const auto& [address, entry] : history.items) found.push_back(address);
    return found;
}

// What a user keeps in the data folder.
struct Profile {
    Guardado session;
    std::vector<Grupo> groups;
    std::vector<Proveedor> proveedores;
    std::vector<Proveedor> locales;
    History history;
};

// The order has cada_dias = 0, so it is not quoted by the clock. A quote would change the stored
// session, which the tests compare whole with this profile.
Profile own_profile() {
    Profile own{
        .session = {.proyectos = {{"Obra Juárez", std::nullopt, {line_of("Pala")}}},
                    .ubicacion = "06000",
                    .cantidad = "20",
                    .rol = "construccion",
                    .actualizado = "01/02/2026 10:00",
                    .pedidos = {{.nombre = "Mío", .cada_dias = 0, .articulos = {{"cal", 3}}}},
                    .tiendas_favoritas = {"Norte"},
                    .favoritos = {{"pala", 1}}},
        .groups = {{"Obra", {"Norte"}}},
        .proveedores = {{.nombre = "Don Chuy", .productos = {{"Cemento gris 50 kg", 250}}}},
        .locales = {{.nombre = "Mi local", .verificado = true}}};
    // Recorded through the same function that the App's prices go through, so the entry has the
    // shape that a loaded history will have.
    record_prices_today(own.history,
                        std::vector<Offer>{{.name = "Pala", .price = 9, .url = "http://sur/pala"}});
    return own;
}

// As the window writes it at its first save.
Profile empty_profile() {
    // The "20" is what search_for_cement types into PIEZAS. A profile saved without that typing
    // holds "1" instead, as the first test below shows.
    return {.session = {.proyectos = {{std::string(DEFAULT_PROJECT_NAME)}},
                        .cantidad = "20",
                        .rol = "construccion"}};
}

// Takes the first field on the page for the search box, so the search page must be the one
// showing. The pieces are filled in before Enter, because the search is started by that key.
void search_for_cement(AppDriver& window) {
    window.fill("PIEZAS", "20");
    window.fill(window.find(Seen::Kind::Field), "cemento gris 50 kg");
    window.press(Key::Enter);
    window.finish_jobs();
}

// The example opened at start over the user's one project "Obra", with one store to search.
void open_example_over_own_project(AppDriver& window, const FakeStore& store, std::string tab) {
    window.config.fuente = {store.fuente()};
    store_session({.proyectos = {{"Obra", std::nullopt, {line_of("Pala")}}}});
    window.start({.tab = std::move(tab), .demo = true});
}

// The example opened over the user's one project of the default name and no cap, which it renames,
// with the project's editor open on the budget page.
void edit_own_project_under_example(AppDriver& window, const FakeStore& store) {
    window.config.fuente = {store.fuente()};
    store_session({.proyectos = {{std::string(DEFAULT_PROJECT_NAME), {}, {line_of("Pala")}}}});
    window.start({.tab = "presupuesto", .demo = true});
    window.click("Editar");
}

// The store's switch on the sources page: the one box without a text.
void click_store_switch(AppDriver& window) {
    // Goes through the boxes in order until find gives null. Getting that far fails the test and
    // prints the page's texts, so a missing switch does not pass for a click.
    for (std::size_t nth = 0; const Seen* box = window.find(Seen::Kind::Checkbox, nth); ++nth) {
        if (box->text.empty()) return window.click(box);
    }
    ADD_FAILURE() << window.texts();
}

auto named(std::string name) {
    return Field(&Proveedor::nombre, std::move(name));
}

// What the window has written of the example: its records and words, but none of the user's.
std::vector<std::string> example_words_in(const AppDriver& window) {
    std::vector<std::string> found;
    // Searches the raw text of the two files, so a leftover is found whatever field it sits in.
    // "ejemplo" catches the marked store names; the other words are names that bear no such mark.
    // An empty result means that nothing leaked, and the settings and the history need their own
    // checks.
    for (const Path& file : {session_path(), proveedores_path()}) {
        const std::string text = window.sandbox.read(file);
        for (const char* word : {"ejemplo", "PC gamer", "Casa de Ramiro", "Puesto de tacos",
                                 "Oficina · mensual", "Taquete", "Lindavista"}) {
            if (contains(text, word)) found.push_back(word);
        }
    }
    return found;
}

Config saved_config() {
    return load_config(config_path()).config;
}

// Marks the first row and unmarks the rest by comparing addresses, then starts the quote. Many
// tests use it as the real work that ends the example without a search, so the search page's own
// fields are not touched by it.
void quote_first_article(AppDriver& window) {
    for (RoleRow& row : window.app().role_rows) row.marked = &row == &window.app().role_rows[0];
    start_role_quote(window.app());
}

// The assistant's form moves when the search for Ollama ends.
void open_assistant(AppDriver& window) {
    window.start({.tab = "asistente"});
    window.finish_jobs();
}

TEST(Example, FillsEveryScreenWithoutTheNetworkAndKeepsItOutOfEveryFile) {
    const ScopedEnv local("QX_DEMO_LOCAL", "1");
    AppDriver window;
    window.start({.demo = true});
    App& app = window.app();
    // Goes past the ten-minute check for due orders, which must send no request while the example
    // shows.
    window.advance(601);
    // The link check and both saves are called by hand so that made-up data would reach the
    // network or a file if it could. The check ends in opening the address and sends no request.
    start_link_check(app, app.offers[0].url);
    save_session(app);
    save_suppliers(app);
    window.finish_jobs();

    EXPECT_EQ(app.offers.size(), 14U);
    // The counts add up to 4 + 3 + 2 + 3 = 12, so two of the 14 offers are outside them. After the
    // second load at the end of this test there are just 12.
    EXPECT_THAT(app.store_status,
                ElementsAre(Field(&StoreStatus::count, 4), Field(&StoreStatus::count, 3),
                            Field(&StoreStatus::count, 2), Field(&StoreStatus::count, 3)));
    // The points fall towards the offer's price of 129: they are 11, 7 and 3 percent above it, and
    // then the price itself.
    EXPECT_THAT(prices(app.history.items.at(app.offers[0].url).points),
                ElementsAre(143.19, 138.03, 132.87, 129));
    EXPECT_THAT(prices(app.role_rows[1].offers), ElementsAre(152.22, 164.61, 189.39));
    EXPECT_EQ(app.plan_offers.size(), app.plan->items.size());
    EXPECT_TRUE(std::ranges::is_sorted(app.nearby_shops, {}, &NearbyShop::distancia_km));
    // 645 + 698 + 190 = 1533, which is under the cap of 2500 checked next.
    EXPECT_EQ(budget_total(app.presupuesto), 5 * 129 + 698 + 5 * 38);
    EXPECT_EQ(app.proyectos[0].tope, 2500);
    EXPECT_EQ(app.pedidos.at(0).cotizado.size(), 5U);
    EXPECT_THAT(app.detail_offer.value_or(Offer()).store, testing::StartsWith("Tlapalería Lupita"));

    EXPECT_THAT(window.opened_addresses, ElementsAre(app.offers[0].url));
    EXPECT_TRUE(window.services.requests().empty());
    // The saves write only the user's own, which here is nothing.
    EXPECT_EQ(stored_session().proyectos,
              std::vector<Proyecto>{{std::string(DEFAULT_PROJECT_NAME)}});
    EXPECT_THAT(stored_session().pedidos, IsEmpty());
    EXPECT_THAT(stored_session().favoritos, IsEmpty());
    EXPECT_THAT(stored_session().tiendas_favoritas, IsEmpty());
    EXPECT_EQ(stored_session().cantidad, "1");
    EXPECT_EQ(stored_session().ubicacion, "");
    // save_suppliers did write its file, but with an empty list. The history and the local shops
    // must have no file at all.
    EXPECT_TRUE(file_stamp(proveedores_path()));
    EXPECT_THAT(load_proveedores(), IsEmpty());
    for (const Path& file : {history_path(), locales_path()})
        EXPECT_FALSE(file_stamp(file)) << file;

    // The second time, the user already has what it would add.
    const std::vector<Proyecto> projects = current_projects(app);
    // The projects must come out the same, with nothing added twice.
    load_demo_data(app);
    EXPECT_EQ(current_projects(app), projects);
    EXPECT_EQ(app.offers.size(), 12U);
    EXPECT_EQ(app.pedidos.size(), 2U);
}

TEST(Example, GivesTheUsersDataBack) {
    const FakeStore store("Norte", {{"Cemento gris", 260}});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    History history;
    record_prices_today(history,
                        std::vector<Offer>{{.name = "Pala", .price = 9, .url = "http://sur/pala"}});
    ASSERT_TRUE(save_history(history, history_path()));
    ASSERT_TRUE(save_locales({{.nombre = "Mi local", .verificado = true}}));
    store_session({.tiendas_favoritas = {"Norte"}});
    window.start({.demo = true});
    App& app = window.app();
    // Loaded a second time on top of itself. What is set aside for the user must still be their
    // own data and not the first load's, or the example would be given back as theirs.
    load_demo_data(app);

    app.query = "cemento gris";
    start_search(app);
    window.finish_jobs();

    // One price was in the user's file and the other has just been read by the search. An address
    // of the example would be a third key and fail the match, in memory and in the file alike.
    const auto only_real_prices = UnorderedElementsAre(
        testing::Key("http://sur/pala"), testing::Key(store.product_url("Cemento gris")));
    EXPECT_THAT(app.history.items, only_real_prices);
    EXPECT_THAT(load_history(history_path()).items, only_real_prices);
    EXPECT_THAT(app.locales, ElementsAre(Field(&Proveedor::nombre, "Mi local")));
    EXPECT_THAT(stored_session().tiendas_favoritas, ElementsAre("Norte"));
}

TEST(Example, GivesTheUsersPlaceAndStampBack) {
    // Opened by the command line, the place has yet to be looked up.
    for (const bool from_the_start : {true, false}) {
        AppDriver window;
        serve_places(window.services);
        store_session({.ubicacion = "06000", .actualizado = "01/02/2026 10:00"});
        window.start({.demo = from_the_start});
        App& app = window.app();
        window.finish_jobs();
        load_demo_data(app);
        start_search(app);
        window.finish_jobs();

        EXPECT_EQ(stored_session().ubicacion, "06000");
        EXPECT_FALSE(stored_session().usar_ubicacion);
        EXPECT_EQ(stored_session().actualizado, "01/02/2026 10:00");
        EXPECT_THAT(app.nearby_shops, ElementsAre(Field(&NearbyShop::nombre, "Ferretería El Clavo"),
                                                  Field(&NearbyShop::nombre, "Tlapalería Lupita")));
        const auto asks_for_place = [](const Received& request) {
            return request.path.starts_with("/nominatim");
        };
        // One lookup in either case: a place that was known before the example is restored without
        // asking again.
        EXPECT_EQ(std::ranges::count_if(window.services.requests(), asks_for_place), 1);
    }
}

TEST(Example, KeepsThePlaceAndTheSupplierThatTheUserEnteredMeanwhile) {
    AppDriver window;
    store_session({.ubicacion = "06000"});
    window.start({.demo = true});
    App& app = window.app();
    // Saved through the form's own function, so the new supplier joins a list that already holds
    // the example's.
    app.supplier_form = {.supplier = {.nombre = "Doña Ana"}};
    save_supplier_form(app);
    window.click("Usar mi ubicación");
    // This replaces the example's place on the screen. Giving back the stored "06000" would undo
    // what the user has just typed, so the end has to tell a changed field from one left as it was
    // filled.
    window.fill("o escribe tu código postal", "44100");
    start_search(app);

    EXPECT_EQ(stored_session().ubicacion, "44100");
    // It stood among the example's suppliers, which go.
    EXPECT_THAT(app.proveedores, ElementsAre(named("Doña Ana")));
    EXPECT_EQ(load_proveedores(), app.proveedores);
}

TEST(Example, ItsMadeUpOffersGoWhenRealWorkBegins) {
    const FakeStore store("Norte", {{"Cemento gris 50 kg", 260}});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    window.start({.tab = "detalle", .demo = true});
    App& app = window.app();
    for (RoleRow& row : app.role_rows) row.marked = &row == &app.role_rows.front();
    start_role_quote(app);
    window.finish_jobs();

    // The quoted row gets the store's price in place of its made-up offers, and the row that was
    // not quoted is emptied too. The offers, the detail and the plan go although the quote has
    // nothing to do with them.
    EXPECT_THAT(prices(app.role_rows[0].offers), ElementsAre(260));
    EXPECT_THAT(app.role_rows[1].offers, IsEmpty());
    EXPECT_THAT(app.offers, IsEmpty());
    EXPECT_FALSE(app.detail_offer || app.plan);
}

TEST(Example, LeavesAProjectThatTheUserNamedOrCapped) {
    // The example takes over a project just when it has the default name and no cap. The first of
    // these has another name and the second has a cap of 900, so both stay exactly as stored.
    for (const Proyecto& own : {Proyecto{"Baño", {}, {line_of("Pala")}},
                                Proyecto{"Mi presupuesto", 900, {line_of("Pala")}}}) {
        AppDriver window;
        store_session({.proyectos = {own}});
        window.start({.demo = true});
        EXPECT_EQ(current_projects(window.app()).at(0), own);
    }
}

// Only its name and cap are the example's; what the user changes of it is theirs.
TEST(Example, SaysWhichProjectIsTheUsersUnderItsNameAndGivesTheNameBack) {
    const FakeStore store("Norte", {{"Cemento gris 50 kg", 260}});
    AppDriver window;
    edit_own_project_under_example(window, store);
    EXPECT_TRUE(
        window.shows("Es tu proyecto \"Mi presupuesto\" con el nombre y el tope del ejemplo"));
    EXPECT_FALSE(window.shows(EXAMPLE_NOTICE));
    window.expect_sound_layout();
    window.fill("Tope de gasto", "900");
    window.click("Guardar");

    // On the screen the project has the example's name, but the file gets "Mi presupuesto" with
    // the cap that the user typed.
    const Proyecto own{"Mi presupuesto", 900, {line_of("Pala")}};
    EXPECT_THAT(stored_session().proyectos, ElementsAre(own));
    // Opened again so that the end finds the editor on the screen. It must be closed then, and the
    // project keeps its 900 and gets its own name back.
    window.click("Editar");
    quote_first_article(window);
    window.finish_jobs();
    EXPECT_FALSE(window.app().project_editor);
    EXPECT_THAT(current_projects(window.app()), ElementsAre(own));
}

// Of the name and the cap that it gave the user's project, each comes back unless the user changed
// it meanwhile.
TEST(Example, GivesBackWhatTheUserDidNotChangeOfTheirProject) {
    // An empty text leaves that field as the example filled it. With just "900" typed, the editor
    // still holds the example's name, yet "Mi presupuesto" is kept. With just the name typed, the
    // example's cap is dropped and the project has none. The three rows cover one change, the
    // other and both.
    const struct {
        std::string typed_name;
        std::string typed_cap;
        Proyecto kept;
    } cases[] = {
        {"Baño de arriba", "", {"Baño de arriba", std::nullopt, {line_of("Pala")}}},
        {"", "900", {"Mi presupuesto", 900, {line_of("Pala")}}},
        {"Baño de arriba", "900", {"Baño de arriba", 900, {line_of("Pala")}}},
    };
    for (const auto& [typed_name, typed_cap, kept] : cases) {
        SCOPED_TRACE(typed_name + " " + typed_cap);
        const FakeStore store("Norte", {{"Cemento gris 50 kg", 260}});
        AppDriver window;
        edit_own_project_under_example(window, store);
        if (!typed_name.empty()) window.fill("Nombre", typed_name);
        if (!typed_cap.empty()) window.fill("Tope de gasto", typed_cap);
        window.click("Guardar");
        // Checked before the example ends and again after, because the file must be right from the
        // first save on.
        EXPECT_THAT(stored_session().proyectos, ElementsAre(kept));

        quote_first_article(window);
        window.finish_jobs();
        EXPECT_THAT(current_projects(window.app()), ElementsAre(kept));
        EXPECT_THAT(stored_session().proyectos, ElementsAre(kept));
    }
}

// It is "sin internet": its plan is priced again by its own options, and what it adds goes with it.
TEST(Example, ItsPlanIsPricedAgainWithoutAskingAStore) {
    const FakeStore store("Norte", {{"Tarjeta de video RTX 4060 8GB", 5000}});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    window.start({.tab = "asistente", .demo = true});
    App& app = window.app();
    const std::vector<std::vector<Offer>> options = app.plan_offers;
    // An unticked item is not priced: the last list of offers comes back empty while the first
    // gets the same options as before.
    app.plan_included.back() = false;
    window.click("Volver a buscar precios");
    window.finish_jobs();

    EXPECT_EQ(store.request_count(), 0U);
    EXPECT_TRUE(app.demo_mode);
    EXPECT_EQ(window.status(), "Precios listos: revisa la propuesta");
    EXPECT_EQ(app.plan_offers.front(), options.front());
    EXPECT_THAT(app.plan_offers.back(), IsEmpty());
    window.click("Agregar todo al presupuesto");
    // The added lines show in the budget, but neither the session nor the suppliers file may
    // receive them.
    EXPECT_THAT(example_words_in(window), IsEmpty());
}

// Whatever the user has: their own supplier sells none of its articles, and no real store is asked.
TEST(Example, AnOrderOfItsBudgetIsQuotedByItsOwnOffers) {
    const FakeStore store("Norte", {{"Tornillos para madera 1 1/2 caja 100 piezas", 80}});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    // This supplier is the user's and would sell cement at 250. The total checked below leaves no
    // room for it: with 250 in place of 129 the sum would be another.
    ASSERT_TRUE(save_proveedores({{.nombre = "Don Chuy", .productos = {{"Cemento gris", 250}}}}));
    window.start({.tab = "presupuesto", .demo = true});
    window.click("🔁 Hacer pedido frecuente");
    window.click("Cotizar ahora");
    window.finish_jobs();

    EXPECT_EQ(store.request_count(), 0U);
    // Its in-person line is sold by no example store.
    EXPECT_EQ(window.status(), "Casa de Ramiro · baño cotizado: $1,343.00 · falta 1 artículo");
    EXPECT_THAT(window.app().pedidos.back().faltantes,
                ElementsAre("Taquete de plástico 1/4 bolsa de 100"));

    // One still under way when real work begins goes with it, and its prices too.
    window.click("Cotizar ahora");
    quote_first_article(window);
    window.finish_jobs();
    // The order is gone, so its mark as being quoted must go as well. The history file may hold
    // the prices of the real quote, but no address with "#ejemplo".
    EXPECT_THAT(window.app().quoting_orders, IsEmpty());
    for (const std::string& address : addresses(load_history(history_path()))) {
        EXPECT_THAT(address, Not(HasSubstr("#ejemplo"))) << address;
    }
}

TEST(Example, LateAnswersOfRealWorkDoNotMixIn) {
    FakeStore store("Norte", {{"Cemento gris 50 kg", 260}});
    // Held from the start, so the work begun below is still waiting when the example opens.
    store.hold();
    AppDriver window;
    serve_places(window.services);
    window.config.fuente = {store.fuente()};
    window.start();
    App& app = window.app();
    app.query = app.assistant_goal = "cemento gris";
    start_search(app);
    start_role_quote(app);
    start_assistant_plan(app);
    start_ip_location(app);

    load_demo_data(app);
    // Copied after loading, as the measure: once the held answers arrive, the list must be equal
    // to this one.
    const std::vector<Offer> offers = app.offers;
    store.release();
    window.finish_jobs();

    EXPECT_EQ(app.offers, offers);
    EXPECT_EQ(app.role_rows[0].offers.size(), 3U);
    EXPECT_EQ(app.plan_error, std::nullopt);
    EXPECT_EQ(app.nearby_shops.size(), 5U);
    // The answers are dropped from the screen, but their work still has to be counted as ended, or
    // the pages would go on showing it as running.
    EXPECT_FALSE(app.locating || app.planning || app.role_pending > 0);
}

// A plan and the quotes of a plan and of a trade, still under way when the example opens, are the
// user's: their answers, whether they come while it shows or after, are there when it ends.
TEST(Example, ThePlanAndTheQuotesUnderWayKeepTheirAnswers) {
    for (const bool meanwhile : {true, false}) {
        SCOPED_TRACE(meanwhile ? "answered while it shows" : "answered after it");
        FakeAi ai;
        // A plan of one item that asks for "taladro", so the plan sends a single search to the
        // store.
        ai.answer(R"({"titulo": "Banco", "items": [
            {"nombre": "El taladro", "busqueda": "taladro", "porcentaje": 100}]})");
        FakeStore store("Norte", {{"Taladro percutor", 900}, {"Cemento gris 50 kg", 260}});
        AppDriver window;
        window.config.ia = ai.config();
        window.config.fuente = {store.fuente()};
        open_assistant(window);
        App& app = window.app();
        store.hold();
        quote_first_article(window);
        app.assistant_goal = "un banco de trabajo";
        start_assistant_plan(app);
        // Waits for both searches, the trade's and the plan's, to reach the held store. Opening
        // the example sooner could catch the plan before its quote had begun.
        window.run_until([&] { return store.request_count() >= 2; });

        load_demo_data(app);
        if (meanwhile) {
            store.release();
            window.finish_jobs();
            // The answers are in, but the screen still shows the example's plan and rows. The real
            // ones wait out of sight until the search below ends it.
            EXPECT_EQ(app.plan.value_or(Plan()).titulo, "PC gamer para 1440p");
            EXPECT_THAT(app.role_rows.at(0).offers,
                        Not(testing::Contains(Field(&Offer::store, "Norte"))));
        }
        app.query = "cemento gris";
        start_search(app);
        // For the second round the answers come just now, after start_search has already ended the
        // example.
        store.release();
        window.finish_jobs();

        EXPECT_EQ(app.plan.value_or(Plan()).titulo, "Banco");
        EXPECT_THAT(app.plan_offers,
                    ElementsAre(ElementsAre(Field(&Offer::name, "Taladro percutor"))));
        EXPECT_THAT(app.role_rows.at(0).offers,
                    ElementsAre(Field(&Offer::name, "Cemento gris 50 kg")));
        EXPECT_EQ(app.plan_quotes_pending + app.role_pending, 0U);
        // A tab set on the App shows its page after the next frame, so a frame has to be drawn
        // before asking what the window shows.
        app.tab = Tab::Asistente;
        window.frame();
        EXPECT_FALSE(window.shows("Sin precios")) << window.texts();
        EXPECT_TRUE(window.shows("Taladro percutor"));
    }
}

// Choosing the trade again while the example shows retires the user's quote of it, which then
// waits for no answer once the example ends.
TEST(Example, AQuoteOfTheTradeRetiredMeanwhileIsNotLeftRunning) {
    FakeStore store("Norte", {{"Cemento gris 50 kg", 260}});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    window.start({.tab = "roles"});
    App& app = window.app();
    store.hold();
    quote_first_article(window);
    // Makes sure that the quote is really under way, with its request sent, before the example
    // covers it.
    window.run_until([&] { return store.request_count() >= 1; });

    load_demo_data(app);
    window.frame();
    // Away to another trade and back: the same trade is chosen in the end, but the rows are new
    // ones and the earlier quote no longer belongs to them.
    window.click("PC gamer");
    window.click("Construcción");
    app.query = "cemento gris";
    start_search(app);
    store.release();
    window.finish_jobs();

    EXPECT_EQ(app.role_pending, 0U);
    app.tab = Tab::Roles;
    window.frame();
    // The button to quote the list is on offer again, which it would not be if the page still took
    // the retired quote for a running one.
    EXPECT_TRUE(window.find("Cotizar toda la lista")) << window.texts();
}

TEST(Example, LeavesEveryFileWithTheUsersOwnAndWhatARealSearchAdded) {
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "a profile of the user's own" : "an empty profile");
        const FakeStore store("Norte", {{"Cemento gris 50 kg", 260}});
        AppDriver window;
        Profile profile = own ? own_profile() : empty_profile();
        if (own) {
            store_session(profile.session);
            ASSERT_TRUE(save_proveedores(profile.proveedores));
            ASSERT_TRUE(save_locales(profile.locales));
            // Saved from a copy, so that the profile stays as it was for the comparison below.
            History history = profile.history;
            ASSERT_TRUE(save_history(history, history_path()));
        }
        window.config.fuente = {store.fuente()};
        window.config.grupo = profile.groups;

        // Opened from the command line, then by the button of the search's welcome page, and
        // each time left by a real search.
        window.start({.demo = true});
        search_for_cement(window);
        // Starts again from the files, so the second round also shows that the first one left them
        // fit to be loaded.
        window.restart();
        window.click("Ver un ejemplo sin internet");
        ASSERT_TRUE(window.app().demo_mode);
        search_for_cement(window);
        const std::vector<Offer> offers = window.app().offers;
        window.close();

        // Without offers the loop below would check nothing and pass.
        ASSERT_THAT(offers, Not(IsEmpty()));
        for (const Offer& offer : offers) EXPECT_THAT(offer.store, Not(EndsWith("(ejemplo)")));
        EXPECT_EQ(stored_session(), profile.session);
        std::vector<std::string> prices_kept = addresses(profile.history);
        // The two searches find the same product, so they add one address to those that the user
        // had.
        prices_kept.push_back(store.product_url("Cemento gris 50 kg"));
        EXPECT_THAT(addresses(load_history(history_path())),
                    testing::UnorderedElementsAreArray(prices_kept));
        EXPECT_EQ(load_proveedores(), profile.proveedores);
        EXPECT_EQ(load_locales(), profile.locales);
        EXPECT_EQ(saved_config().grupo, profile.groups);
    }
}

// Every field that the example filled comes back unless the user typed another meanwhile; a search
// asks with the example's words only when they are still in the panel, and for the user's pieces.
TEST(Example, GivesTheSearchPanelBackUnlessASearchAsksWithIt) {
    constexpr std::string_view EXAMPLE_QUERY = "tornillo para madera 1 1/2";
    // An empty typed text leaves what the example put there. A quote or a plan gives back "pala"
    // and "20". A search with the panel untouched keeps the example's words but goes back to the
    // user's "20" pieces, not the example's "500". Whatever was typed stays, so "30" is kept in
    // either case.
    const struct {
        void (*end)(App&);
        std::string typed_query;
        std::string typed_pieces;
        std::string_view query;
        std::string pieces;
    } cases[] = {
        {start_role_quote, "", "", "pala", "20"},
        {start_assistant_plan, "", "", "pala", "20"},
        {start_role_quote, "", "30", "pala", "30"},
        {[](App& app) { start_search(app); }, "", "", EXAMPLE_QUERY, "20"},
        {[](App& app) { start_search(app); }, "arena fina", "", "arena fina", "20"},
        {[](App& app) { start_search(app); }, "arena fina", "30", "arena fina", "30"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        const FakeStore store("Norte", {{"Arena fina bulto", 64.5}});
        AppDriver window;
        window.config.fuente = {store.fuente()};
        window.start();
        window.fill("PIEZAS", "20");
        window.fill(window.find(Seen::Kind::Field), "pala");
        window.click("Ver un ejemplo sin internet");
        // Both checks come before the typing, to be sure that the example did replace "pala" and
        // "20".
        ASSERT_EQ(window.app().query, EXAMPLE_QUERY);
        ASSERT_EQ(window.app().cantidad, "500");
        if (!row.typed_query.empty()) window.fill(window.find(Seen::Kind::Field), row.typed_query);
        if (!row.typed_pieces.empty()) window.fill("PIEZAS", row.typed_pieces);
        row.end(window.app());
        window.finish_jobs();
        // Saved by hand, because the stored number of pieces is compared next.
        save_session(window.app());

        EXPECT_FALSE(window.app().demo_mode);
        EXPECT_EQ(window.app().query, row.query);
        EXPECT_EQ(window.app().cantidad, row.pieces);
        EXPECT_EQ(stored_session().cantidad, row.pieces);
        // The store sells just this product, so the other words give no result to show a best
        // price for. The label must name the user's pieces.
        if (row.query == "arena fina") {
            EXPECT_TRUE(window.shows(fmt::format("MEJOR PARA {} PZAS", row.pieces)))
                << window.texts();
        }
    }
}

// The AI is asked for what the form shows: the user's words again, unless a plan ends the example.
TEST(Example, GivesTheAssistantsFormBackUnlessAPlanAsksWithIt) {
    constexpr std::string_view ASK = "✨  Armar con IA";
    // A row without a function lets the plan itself end the example, and then the AI gets the
    // example's goal and its 25000. In the other two the example has already ended through a
    // search or a quote, so the AI gets the user's kitchen and 9000.
    const struct {
        void (*end)(AppDriver&);
        std::string_view goal;
        std::string_view budget;
    } cases[] = {
        {[](AppDriver& window) {
             // The search box is on this page, and search_for_cement needs it drawn before it can
             // fill it in.
             window.app().tab = Tab::Buscar;
             window.frame();
             search_for_cement(window);
         },
         "Quiero: Quiero remodelar mi cocina\n", "es de $9000 MXN."},
        {quote_first_article, "Quiero: Quiero remodelar mi cocina\n", "es de $9000 MXN."},
        {nullptr, "Quiero: Quiero armar una PC gamer para jugar en 1440p", "es de $25000 MXN."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        FakeAi ai;
        const FakeStore store("Norte", {{"Cemento gris 50 kg", 260}});
        AppDriver window;
        window.config.ia = ai.config();
        window.config.fuente = {store.fuente()};
        open_assistant(window);
        window.fill("¿QUÉ QUIERES ARMAR O COMPRAR?", "Quiero remodelar mi cocina");
        window.fill("$ sin límite", "9000");
        window.click("Ver un ejemplo sin internet");
        ASSERT_TRUE(window.app().demo_mode);

        if (row.end) {
            row.end(window);
            window.finish_jobs();
            // The other work may have left another page showing; the button clicked next is on
            // this one.
            window.app().tab = Tab::Asistente;
            window.frame();
        }
        window.click(ASK);
        window.finish_jobs();

        EXPECT_FALSE(window.app().demo_mode);
        ASSERT_THAT(ai.prompts(), Not(IsEmpty()));
        EXPECT_THAT(ai.prompts().back().user, HasSubstr(row.goal));
        EXPECT_THAT(ai.prompts().back().user, HasSubstr(row.budget));
    }
}

// Whether the AI had set names aside, or a store was still to answer and did so while the example
// showed or after it. The answers are the search's; a search that was whole is not reviewed again,
// and one that was not is reviewed once it is whole and the example gone.
TEST(Example, GivesTheResultsBeforeItBackWhenOtherWorkEndsIt) {
    enum class South { Before, Meanwhile, After };
    for (const South answered : {South::Before, South::Meanwhile, South::After}) {
        SCOPED_TRACE(static_cast<int>(answered));
        FakeAi ai;
        // One function answers both kinds of question. A prompt with "Resultados:" is the review,
        // where number 1 is set aside, and the checks below show that this is "Kit de cemento".
        // Other prompts get the reading of the query.
        ai.answer([](const Prompt& prompt) {
            return contains(prompt.user, "Resultados:")
                       ? R"({"no": [1]})"
                       : R"({"producto": "cemento", "busqueda": "cemento", "categorias": []})";
        });
        FakeStore north("Norte", {{"Cemento gris 50 kg", 260}, {"Kit de cemento", 99}});
        FakeStore south("Sur", {{"Cemento blanco", 300}});
        AppDriver window;
        window.config.ia = ai.config();
        window.config.fuente = {north.fuente(), south.fuente()};
        store_session({.busqueda_ia = true});
        window.start();
        window.finish_jobs();
        // Held before the query is typed, so in these two rounds the search is incomplete when the
        // example opens.
        if (answered != South::Before) south.hold();
        window.fill(window.find(Seen::Kind::Field), "cemento gris");
        window.press(Key::Enter);
        if (answered == South::Before) {
            window.run_until([&] { return window.shows("la IA apartó 1 que no son · ver"); });
        } else {
            // The first store has answered and the second has been asked but has not, which is the
            // half-done state that these rounds need.
            window.run_until([&] { return window.shows("Norte: 2") && south.request_count() > 0; });
        }
        App& app = window.app();
        std::vector<Offer> offers = app.offers;
        // Counted before the example, so that the last check can tell how many more questions its
        // end led to.
        const std::size_t asked = ai.prompts().size();

        // With results on the search page, the assistant's empty page offers it.
        app.tab = Tab::Asistente;
        window.frame();
        window.click("Ver un ejemplo sin internet");
        const std::vector<Offer> example = app.offers;
        if (answered == South::Meanwhile) {
            south.release();
            window.finish_jobs();
            EXPECT_EQ(app.offers, example);
        }
        quote_first_article(window);
        app.tab = Tab::Buscar;
        south.release();
        window.finish_jobs();

        // The late offer is not in the copy and is taken from the App itself. The check for one
        // from "Sur" below is what proves that it is the right one.
        if (answered != South::Before) offers.push_back(app.offers.back());
        EXPECT_EQ(app.query, "cemento gris");
        EXPECT_EQ(app.searched_query, "cemento gris");
        EXPECT_EQ(app.offers, offers);
        EXPECT_THAT(offers, testing::Contains(Field(&Offer::store, "Sur")));
        EXPECT_THAT(app.hidden_names, ElementsAre("kit de cemento"));
        EXPECT_EQ(app.interpretation.value_or(Interpretacion()).busqueda, "cemento");
        EXPECT_TRUE(window.shows("Norte: 2"));
        EXPECT_TRUE(window.shows("Sur: 1"));
        EXPECT_FALSE(window.shows("No encontramos resultados"));
        EXPECT_FALSE(is_searching(app));
        // No more questions when the search was whole before the example, and one more, the review
        // of the names, when it was not.
        EXPECT_EQ(ai.prompts().size(), asked + (answered == South::Before ? 0 : 1));
    }
}

// The page of the user's offer answers its check while the example shows: the offer then sells at
// the page's price, which its history notes, and not at the listing's beside "precio confirmado".
TEST(Example, APageThatAnswersWhileItShowsCorrectsTheUsersOffer) {
    FakeStore store("Norte", {{"Pala cuadrada", 260}});
    // The page's handler blocks on this until set_value, so the test decides when the page
    // answers. The shared future is copied into the handler, which a plain future would not allow.
    std::promise<void> answer;
    const std::shared_future<void> answered = answer.get_future().share();
    store.server().on("/p/*", [answered](const Received&) {
        answered.wait();
        return Reply{R"(<script type="application/ld+json">{"@type": "Product",
            "name": "Pala cuadrada", "offers": {"@type": "Offer", "price": 240}}</script>)"};
    });
    AppDriver window;
    window.config.fuente = {store.fuente()};
    window.start();
    window.fill(window.find(Seen::Kind::Field), "pala cuadrada");
    window.press(Key::Enter);
    // The search itself and then the page of its offer: with the second request in, the check is
    // waiting on the promise.
    window.run_until([&] { return store.server().requests().size() == 2; });
    App& app = window.app();
    app.tab = Tab::Asistente;
    window.frame();
    window.click("Ver un ejemplo sin internet");
    // Given while the example is on the screen, so the corrected price has to reach an offer that
    // is set aside at that moment.
    answer.set_value();
    window.finish_jobs();
    quote_first_article(window);
    window.finish_jobs();

    const std::string page = store.product_url("Pala cuadrada");
    ASSERT_EQ(app.offers.size(), 1U);
    EXPECT_EQ(app.offers[0].price, 240);
    EXPECT_TRUE(is_price_confirmed(app, page));
    // The last point has to be the page's 240 and not the 260 of the listing, which the search had
    // read first.
    EXPECT_EQ(app.history.items.at(page).points.back().price, 240);
    app.tab = Tab::Buscar;
    window.frame();
    EXPECT_TRUE(window.shows("✔ precio confirmado"));
    EXPECT_TRUE(window.shows("$240.00"));
    EXPECT_FALSE(window.shows("$260.00"));
}

// Ana Dos is the user's; Materiales Don Beto, the project "PC gamer" and the two orders are the
// example's.
TEST(Example, KeepsWhatTheUserMakesMeanwhileInTheFilesAtOnceAndAfterIt) {
    const FakeStore store("Norte", {{"Cemento gris 50 kg", 260}});
    AppDriver window;
    open_example_over_own_project(window, store, "proveedores");
    App& app = window.app();

    window.click("+ Agregar proveedor");
    window.fill("Nombre", "Ana Dos");
    // The long text names the field; what is typed into it is the single line "Cal $60", hence the
    // one product in the status.
    window.fill("Cemento gris 50 kg $245\nVarilla 3/8   189.50\nClavo 2 1/2 caja 100 - 85",
                "Cal $60");
    window.click("Agregar 1 productos");
    window.click("Guardar");
    EXPECT_EQ(window.status(), "Ana Dos guardado: 1 productos en su lista");
    // The user's supplier stands third, at index 2. Index 0, opened further down, is one of the
    // example's and shows the notice.
    window.click("Editar / lista", 2);
    window.fill("Teléfono / WhatsApp", "55 1234 5678");
    window.click("Guardar");
    window.click("Editar / lista", 0);
    EXPECT_TRUE(window.shows(EXAMPLE_NOTICE));
    window.fill("Notas", "Cierra los lunes");
    window.click("Guardar");
    // Saving a change to one of the example's suppliers is allowed, and the status repeats that it
    // will go.
    EXPECT_EQ(window.status(), EXAMPLE_NOTICE);

    app.tab = Tab::Presupuesto;
    window.frame();
    window.click("Obra");
    // A line put into this project goes with the project. "Cocina", made a few steps later, is the
    // user's, so its line is saved and the status carries no notice.
    window.click("PC gamer  (0)");
    EXPECT_TRUE(window.shows(EXAMPLE_NOTICE));
    window.click("+ Agregar a mano");
    window.fill("Producto", "Taquete");
    window.fill("Precio por paquete", "5");
    EXPECT_TRUE(window.shows(EXAMPLE_NOTICE));
    window.expect_sound_layout();
    window.click("Agregar al presupuesto");
    EXPECT_EQ(window.status(),
              fmt::format("Cotización agregada al presupuesto · {}", EXAMPLE_NOTICE));
    window.click("+ Nuevo");
    window.fill("Nombre", "Cocina");
    window.click("Guardar");
    window.click("+ Agregar a mano");
    window.fill("Producto", "Azulejo");
    window.fill("Precio por paquete", "300");
    window.click("Agregar al presupuesto");
    EXPECT_EQ(window.status(), "Cotización agregada al presupuesto");

    app.tab = Tab::Pedidos;
    window.frame();
    EXPECT_TRUE(window.shows(EXAMPLE_NOTICE));
    window.click("+ Nuevo pedido");
    EXPECT_FALSE(window.shows(EXAMPLE_NOTICE));
    app.tab = Tab::Tiendas;
    window.frame();
    window.click("☆ Favorita");
    // Its window stays open over the end, on the user's own supplier.
    app.tab = Tab::Proveedores;
    window.frame();
    // Left open on purpose. When the example ends its suppliers leave the list and this one moves
    // from index 2 to 0, so a window that kept the index would save to the wrong place or to none.
    window.click("Editar / lista", 2);
    window.fill("Dirección", "Calle 1");

    // The same checks run on the file during the example, on the file after it and on the App
    // itself, so the three must agree. "Cocina" is second among the user's own projects, although
    // the App's list is longer while the example shows.
    const auto own_session = [](const Guardado& session) {
        EXPECT_EQ(outline(session.proyectos), "Obra: Pala | Cocina: Azulejo");
        EXPECT_EQ(session.proyecto_actual, 1U);
        EXPECT_THAT(session.pedidos, ElementsAre(Pedido{.nombre = "Mi pedido"}));
        EXPECT_THAT(session.tiendas_favoritas, ElementsAre("Norte"));
        EXPECT_THAT(session.favoritos, IsEmpty());
    };
    const auto own_supplier = AllOf(named("Ana Dos"), Field(&Proveedor::telefono, "55 1234 5678"));
    {
        SCOPED_TRACE("while the example shows");
        own_session(stored_session());
        EXPECT_THAT(load_proveedores(), ElementsAre(own_supplier));
        EXPECT_THAT(example_words_in(window), IsEmpty());
    }

    app.query = "cemento gris";
    start_search(app);
    window.finish_jobs();
    // Saves the supplier's window that was open over the end; the address typed there must reach
    // "Ana Dos".
    window.click("Guardar");
    {
        SCOPED_TRACE("after it");
        own_session(stored_session());
        own_session({.proyectos = current_projects(app),
                     .proyecto_actual = app.proyecto_actual,
                     .pedidos = app.pedidos,
                     .tiendas_favoritas = app.tiendas_favoritas,
                     .favoritos = app.favoritos});
        EXPECT_THAT(app.presupuesto, ElementsAre(Field(&BudgetLine::item, "Azulejo")));
        EXPECT_THAT(load_proveedores(),
                    ElementsAre(AllOf(own_supplier, Field(&Proveedor::direccion, "Calle 1"))));
        EXPECT_EQ(app.proveedores, load_proveedores());
        EXPECT_THAT(example_words_in(window), IsEmpty());
    }
}

// Those of the example would quote it at their made-up prices.
TEST(Example, AQuoteOfTheUsersOrderAsksNoneOfItsSuppliersAndIsKept) {
    const FakeStore store("Norte", {{"Cemento gris 50 kg", 260}});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    store_session(
        {.pedidos = {{.nombre = "Mío", .cada_dias = 0, .articulos = {{"cemento gris 50 kg", 2}}}}});
    window.start({.tab = "pedidos", .demo = true});
    // Without suppliers of the example in the list, the quote below would prove nothing about
    // leaving them out.
    ASSERT_THAT(window.app().proveedores, Not(IsEmpty()));
    window.click("Cotizar ahora");
    window.finish_jobs();
    // 2 × 260, the store's price.
    EXPECT_EQ(window.status(), "Mío cotizado: $520.00");
    EXPECT_EQ(budget_total(stored_session().pedidos.at(0).cotizado), 520);

    quote_first_article(window);
    window.finish_jobs();
    // Compared once more after the example has ended: giving the user's data back must not bring
    // the order back as it was before the quote.
    EXPECT_EQ(stored_session().pedidos, window.app().pedidos);
    EXPECT_EQ(budget_total(window.app().pedidos.at(0).cotizado), 520);
}

// Its order is quoted by its suppliers, without the network; its favourite store would keep the
// real stores out of the user's order, which asks for their favourites and has none of its own.
TEST(Example, ItsOrderAsksNoRealStoreAndTheUsersAsksAsIfItWereNotThere) {
    const FakeStore store("Norte", {{"Cemento gris 50 kg", 260}});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    window.start({.tab = "pedidos", .demo = true});
    App& app = window.app();
    ASSERT_THAT(app.pedidos,
                ElementsAre(Field(&Pedido::donde, "favorita"), Field(&Pedido::donde, "todas")));
    // Index 1 is the example's second order, and the order added below comes after it, at index 2.
    start_order_quote(app, 1, false);
    window.finish_jobs();
    EXPECT_EQ(store.request_count(), 0U);

    add_order(app, {.nombre = "Mío",
                    .cada_dias = 0,
                    .donde = "favoritas",
                    .articulos = {{"cemento gris 50 kg", 2}}});
    window.frame();
    EXPECT_TRUE(window.shows("Aún no marcas tiendas favoritas"));
    start_order_quote(app, 2, false);
    window.finish_jobs();
    // With no favourites of the user's own, the order asks the configured store and gets 2 × 260.
    // The example's favourite must not count as one.
    EXPECT_EQ(window.status(), "Mío cotizado: $520.00");
    EXPECT_EQ(store.request_count(), 1U);
}

// A refresh of the user's own lines reads real prices, which their history and their stamp keep.
TEST(Example, ThePricesThatTheUsersWorkReadsMeanwhileAreKept) {
    const FakeStore store("Norte", {{"Pala cuadrada", 260}});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    BudgetLine line = line_of("Pala cuadrada", 200);
    // The name has to match the configured store, or the refresh would count the line as unread.
    line.store = "Norte";
    line.url = store.product_url(line.item);
    store_session(
        {.proyectos = {{"Obra", std::nullopt, {line}}}, .actualizado = "01/02/2026 10:00"});
    window.start({.tab = "presupuesto", .demo = true});
    App& app = window.app();
    start_budget_refresh(app);
    window.finish_jobs();
    ASSERT_EQ(window.status(), "Precios actualizados: 1 cambiaron");
    const std::string refreshed = app.actualizado;
    // Makes sure that the refresh did set a new stamp; otherwise the comparisons below would hold
    // even if the old one had come back.
    ASSERT_NE(refreshed, "01/02/2026 10:00");

    // Run during the example and after it. The history must hold this one address, so the
    // example's prices may not come in with the real one.
    const auto kept = [&] {
        EXPECT_EQ(stored_session().proyectos.at(0).lineas.at(0).price_pack, 260);
        EXPECT_EQ(stored_session().actualizado, refreshed);
        EXPECT_THAT(load_history(history_path()).items, ElementsAre(Key(line.url)));
    };
    {
        SCOPED_TRACE("while the example shows");
        kept();
    }
    quote_first_article(window);
    window.finish_jobs();
    {
        SCOPED_TRACE("after it");
        kept();
        EXPECT_EQ(app.actualizado, refreshed);
        EXPECT_THAT(prices(app.history.items.at(line.url).points), ElementsAre(260));
    }
}

// What is asked of its shops and suppliers would keep their made-up names and phones.
TEST(Example, WhatIsMadeOfItsShopsAndSuppliersGoesWithIt) {
    const FakeStore store("Norte", {{"Cemento gris 50 kg", 260}});
    AppDriver window;
    open_example_over_own_project(window, store, "cerca");
    App& app = window.app();
    window.click("+ Cotizar");
    ASSERT_TRUE(window.shows("Ferretería D (ejemplo)"));
    EXPECT_TRUE(window.shows(EXAMPLE_NOTICE));
    // The shop's name is already in the form, so a price is enough to add the line.
    window.fill("Precio por paquete", "5");
    window.click("Agregar al presupuesto");
    EXPECT_EQ(window.status(),
              fmt::format("Cotización agregada al presupuesto · {}", EXAMPLE_NOTICE));

    app.tab = Tab::Proveedores;
    window.frame();
    window.click("Editar / lista", 0);
    window.fill("Página web", "https://donbeto.example.com");
    // For a supplier that will go, the window does not offer to search its page. The settings are
    // checked at the end for the same reason: no source may have been added.
    EXPECT_FALSE(window.shows("Buscar también en su página"));
    window.click("Cerrar");

    EXPECT_EQ(stored_session().proyectos.at(0).lineas, std::vector{line_of("Pala")});
    EXPECT_THAT(example_words_in(window), IsEmpty());
    app.query = "cemento gris";
    start_search(app);
    window.finish_jobs();
    EXPECT_THAT(app.presupuesto, ElementsAre(line_of("Pala")));
    EXPECT_EQ(saved_config().fuente, window.config.fuente);
}

// Where its records bear no mark of their own, the user is told before changing them.
TEST(Example, SaysBeforeWhatGoesWithIt) {
    const FakeStore store("Norte", {});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    window.start({.tab = "presupuesto", .demo = true});
    // A row with a menu opens it first and then looks at an entry inside. The notice is due for
    // the example's groups and for an order made of its budget, but not for "Obra", a group added
    // here as the user's.
    const struct {
        Tab tab;
        const char* menu;
        std::string_view hovered;
        bool goes;
    } cases[] = {
        {Tab::Presupuesto, nullptr, "🔁 Hacer pedido frecuente", true},
        {Tab::Tiendas, nullptr, "Mis ferreterías (3)", true},
        {Tab::Tiendas, nullptr, "Obra (0)", false},
        {Tab::Tiendas, "+ Grupo", "Cómputo", true},
        {Tab::Tiendas, "+ Grupo", "Obra", false},
    };
    window.app().config.grupo.push_back({"Obra"});
    for (const auto& [tab, menu, hovered, goes] : cases) {
        SCOPED_TRACE(hovered);
        window.app().tab = tab;
        window.frame();
        if (menu) window.click(menu);
        window.hover(hovered);
        EXPECT_EQ(window.shows(EXAMPLE_NOTICE), goes);
        // Closes the menu, so that the next row starts from the plain page.
        window.press(Key::Escape);
    }
}

// The refresh may be of its lines; the quote of the user's order asks as if it were not there.
TEST(Example, WorkBegunOnItIsForgottenWithItButAQuoteOfTheUsersOrderIsKept) {
    FakeStore store("Norte", {{"Cemento gris 50 kg", 260}});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    BudgetLine line = line_of("Cemento gris 50 kg", 200);
    line.store = "Norte";
    line.url = store.product_url(line.item);
    const Guardado own{
        .proyectos = {{"Obra", std::nullopt, {line}}},
        .actualizado = "01/02/2026 10:00",
        .pedidos = {{.nombre = "Mío", .cada_dias = 0, .articulos = {{line.item, 2}}}}};
    store_session(own);
    window.start({.demo = true});
    App& app = window.app();

    // Both ask the store.
    store.hold();
    start_order_quote(app, 0, false);
    start_budget_refresh(app);
    // Both requests have arrived and are held, so the search below ends the example with the two
    // jobs still under way.
    ASSERT_TRUE(store.wait_for_requests(2));
    app.query = "cemento gris 50 kg";
    start_search(app);
    store.release();
    window.finish_jobs();

    ASSERT_EQ(app.pedidos.size(), 1U);
    // The order's quote lands, 2 × 260, while the refresh is dropped: the project compared below
    // still has its 200 and the session its old stamp.
    EXPECT_EQ(budget_total(app.pedidos[0].cotizado), 520);
    EXPECT_EQ(app.pedidos[0].cotizado_el, "10/03/2025 09:30 · a mano");
    EXPECT_EQ(current_projects(app), own.proyectos);
    EXPECT_EQ(stored_session().pedidos, app.pedidos);
    EXPECT_EQ(stored_session().proyectos, own.proyectos);
    EXPECT_EQ(stored_session().actualizado, own.actualizado);
    EXPECT_THAT(load_history(history_path()).items, UnorderedElementsAre(Key(line.url)));
    EXPECT_THAT(app.quoting_orders, IsEmpty());

    // The refresh that it began stands in the way of no later one.
    start_budget_refresh(app);
    // The same line is read now, from 200 to 260, which shows that the dropped refresh no longer
    // counts as running.
    window.finish_jobs();
    EXPECT_EQ(app.presupuesto.at(0).price_pack, 260);
    EXPECT_EQ(app.presupuesto.at(0).note, "Antes $200.00");
}

TEST(Example, AQuoteBegunBeforeItLandsOnItsOwnOrder) {
    FakeStore store("Norte", {{"Cemento gris 50 kg", 260}});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    const std::vector<Pedido> own = {
        {.nombre = "Cal", .cada_dias = 0, .articulos = {{"cal", 3}}},
        {.nombre = "Cemento", .cada_dias = 0, .articulos = {{"cemento gris 50 kg", 2}}}};
    store_session({.pedidos = own});
    window.start();
    App& app = window.app();
    store.hold();
    // Begun for index 1. Once the first order is removed its own order stands at index 0, so the
    // answer has to find it by something other than its place.
    start_order_quote(app, 1, false);
    ASSERT_TRUE(store.wait_for_requests(1));

    // Meanwhile the example shows, and the user removes the first order.
    load_demo_data(app);
    remove_order(app, 0);
    app.query = "cemento gris 50 kg";
    start_search(app);
    store.release();
    window.finish_jobs();

    ASSERT_THAT(app.pedidos, ElementsAre(Field(&Pedido::nombre, "Cemento")));
    EXPECT_EQ(budget_total(app.pedidos[0].cotizado), 2 * 260);
    EXPECT_EQ(stored_session().pedidos, app.pedidos);
}

// Its window holds nothing of the example, and its answer may have come meanwhile.
TEST(Example, AStoreTrialBegunBeforeItEndsInItsWindow) {
    FakeStore store("Norte", {{"Cemento gris 50 kg", 260}});
    AppDriver window;
    window.start();
    App& app = window.app();
    // The trial reports into this form, so the form has to be open before the trial starts.
    app.add_store_form = AddStoreForm{.nombre = "Norte"};
    store.hold();
    start_store_test(app, store.fuente(), "cemento");
    ASSERT_TRUE(store.wait_for_requests(1));
    load_demo_data(app);
    // The answer comes while the example shows, and the search afterwards ends it; the form must
    // come through both.
    store.release();
    window.finish_jobs();
    app.query = "cemento";
    start_search(app);
    window.finish_jobs();

    ASSERT_TRUE(app.add_store_form);
    EXPECT_FALSE(app.add_store_form->testing);
    const std::optional<StoreSearchResult>& found = app.add_store_form->test_result;
    // Two questions in one: whether an answer has come, and whether it is a list of offers and not
    // an error. Both must hold before **found may be read.
    ASSERT_TRUE(found && *found);
    EXPECT_THAT(prices(**found), ElementsAre(260));
}

TEST(Example, TheSettingsFileNeverGetsItsGroups) {
    const FakeStore store("Norte", {{"Cemento gris 50 kg", 260}});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    window.start({.tab = "fuentes", .demo = true});
    App& app = window.app();
    ASSERT_THAT(app.config.grupo, Not(IsEmpty()));

    // Switching the store off saves the settings while the example's groups are in the App's copy,
    // which is the moment at which they could slip into the file.
    click_store_switch(window);
    EXPECT_FALSE(saved_config().fuente.at(0).activa);
    EXPECT_THAT(saved_config().grupo, IsEmpty());

    // A group that the user creates meanwhile is theirs, and stays.
    app.tab = Tab::Tiendas;
    window.frame();
    window.fill("Nuevo grupo…", "Obra");
    window.click("+ Crear");
    EXPECT_THAT(saved_config().grupo, ElementsAre(Grupo{"Obra"}));

    app.tab = Tab::Fuentes;
    window.frame();
    // The second click switches the store on again, so that the search at the end has a store to
    // ask.
    click_store_switch(window);
    // Points the search at a group of the example. The group goes when the search begins, so the
    // scope must fall back to empty; the 260 shows that the store was then asked.
    app.search_scope = "grupo:" + app.config.grupo.front().nombre;
    app.query = "cemento gris";
    start_search(app);
    window.finish_jobs();
    EXPECT_THAT(app.config.grupo, ElementsAre(Grupo{"Obra"}));
    EXPECT_EQ(app.search_scope, "");
    EXPECT_THAT(prices(app.offers), ElementsAre(260));
    // With the example gone, the App and the file hold the same settings again.
    EXPECT_EQ(saved_config(), app.config);
}

}  // namespace
}  // namespace quilora::test
