/*
 * Starts the window over prepared session, catalogue and settings files and checks what the app
 * loads, looks up and writes back. Each test fills the files or the fake services first, then
 * starts the window, and calls finish_jobs where the result comes from background work. The later
 * tests turn to what must not happen: screenshot mode must leave the user's files alone, and an
 * idle window must not repaint too soon.
 */
#include <gmock/gmock.h>

#include "app/budget_actions.h"
#include "app/jobs.h"
#include "app/saving.h"
#include "app/search_jobs.h"
#include "app/stored_session.h"
#include "app/theme.h"
#include "settings/config_file.h"
#include "support/fake_services.h"
#include "support/fake_store.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::StartsWith;

TEST(StartUp, ContinuesWhereTheStoredFilesLeftOff) {
    AppDriver window;
    Guardado session{
        .tema_claro = true,
        .proyectos = {{"Baño", 900, {line_of("Pala")}}, {"Patio", {}, {line_of("Cal")}}},
        .proyecto_actual = 7,
        .cantidad = "12",
        .rol = "plomeria",
        .actualizado = "01/03/2025 10:00",
        .pedidos = {{.nombre = "Obra"}},
        .tiendas_favoritas = {"Norte"},
        .favoritos = {{"clavo", 5}},
        .pedidos_con_app_cerrada = true,
        .busqueda_ia = true};
    store_session(session);
    ASSERT_TRUE(save_proveedores({{.nombre = "Don Beto"}}));
    ASSERT_TRUE(save_locales({{.nombre = "Lupita", .verificado = true}}));
    ASSERT_TRUE(save_interpretations({{"pija", {.producto = "tornillo"}}}, interpretations_path()));

    window.start();

    App& app = window.app();
    // Index 7 is past the two projects, so the last one, Patio at index 1, is opened and its line
    // becomes the working budget.
    EXPECT_EQ(app.presupuesto, std::vector{line_of("Cal")});
    EXPECT_EQ(app.role_rows.size(), 6U);
    EXPECT_EQ(app.proveedores.at(0).nombre, "Don Beto");
    EXPECT_EQ(app.locales.at(0).nombre, "Lupita");
    EXPECT_TRUE(app.interpretation_cache.contains("pija"));

    // A save gives everything back, but for the index and the pieces.
    window.click("Noche");
    session.tema_claro = false;
    session.proyecto_actual = 1;
    session.cantidad = "1";
    // Comparing with the seeded struct shows what a load or a save loses. The old actualizado
    // stamp has to come through as well.
    EXPECT_EQ(stored_session(), session);
}

TEST(StartUp, ABudgetFromBeforeProjectsBecomesTheFirstProject) {
    AppDriver window;
    // The lines sit in the session's own presupuesto, with no project. The save moves them into a
    // named project and leaves the old field empty, so the next start can't take them in twice.
    store_session({.presupuesto = {line_of("Pala"), line_of("Cal")}});
    window.start();
    save_session(window.app());

    EXPECT_EQ(outline(stored_session().proyectos), "Mi presupuesto: Pala, Cal");
    EXPECT_TRUE(stored_session().presupuesto.empty());
    EXPECT_EQ(stored_session().rol, "construccion");
}

TEST(StartUp, BrokenFilesGiveAnEmptyWindowAndAreKeptAside) {
    AppDriver window;
    for (const char* name : {"sesion.json", "historial.json", "proveedores.json", "locales.json",
                             "interpretaciones.json"}) {
        // An object cut off after its brace fails to parse in each of the five files.
        window.sandbox.write(window.sandbox.data(name), "{roto");
    }
    window.start();
    EXPECT_EQ(window.status(), "");
    save_session(window.app());

    EXPECT_EQ(outline(stored_session().proyectos), "Mi presupuesto: ");
    // The save has written a fresh sesion.json by now, so the unreadable text must have been
    // copied aside before that.
    EXPECT_EQ(window.sandbox.read(window.sandbox.data("sesion.json.ilegible")), "{roto");
}

TEST(StartUp, LooksUpTheStoredPlace) {
    const struct {
        Guardado session;
        std::string label;
    } cases[] = {
        {{.ubicacion = " "}, ""},
        {{.ubicacion = "06000"}, "06000, Centro, Ciudad de México"},
        {{.ubicacion = "06000", .usar_ubicacion = true}, "06000, Cuauhtémoc, CDMX (aproximada)"}};
    // A blank place starts no lookup result, a postal code is looked up as typed, and with
    // usar_ubicacion the approximate position wins over the same code. Each case needs its own
    // window, so that no place carries over.
    for (const auto& [session, label] : cases) {
        AppDriver window;
        serve_places(window.services);
        store_session(session);
        window.start();
        window.finish_jobs();

        EXPECT_EQ(window.app().place.value_or(GeoPlace()).nombre, label);
        EXPECT_EQ(window.app().nearby_shops.empty(), label.empty());
        EXPECT_FALSE(window.app().locating);
    }
}

TEST(StartUp, RefreshesTheCatalogueAndKeepsItWhenTheSheetIsGone) {
    AppDriver window;
    window.services.on(
        "/hoja", Reply{.body = "Nombre del negocio,WhatsApp,Verificado\nLupita,55 5555 0177,sí\n"});
    window.config.locales_csv = window.services.url("/hoja");
    window.start();
    window.finish_jobs();
    // catalog_error carries the good news too, stamped with the sandbox's clock.
    EXPECT_EQ(window.app().catalog_error, "✔ 1 locales verificados · 10/03/2025 09:30");

    window.services.on("/hoja", Reply{.status = 500});
    window.restart();
    window.finish_jobs();
    EXPECT_THAT(window.app().catalog_error.value_or(""), StartsWith("no se pudo leer el catálogo"));
    // The one shop was saved by the first run; a failed refresh after the restart must not empty
    // the list.
    EXPECT_EQ(window.app().locales.size(), 1U);
}

TEST(StartUp, OpensTheNamedTab) {
    const std::pair<const char*, Tab> cases[] = {{"historial", Tab::Historial},
                                                 {"Roles", Tab::Buscar},
                                                 {"detalle", Tab::Buscar},
                                                 {"tienda-nueva", Tab::Tiendas},
                                                 {"proveedor", Tab::Proveedores}};
    AppDriver window;
    // The same window is started again for each name, so a form opened by one start must be gone
    // at the next. Names that open no tab of their own fall back to Buscar.
    for (const bool demo : {false, true}) {
        for (const auto& [text, tab] : cases) {
            const std::string name = text;
            SCOPED_TRACE(name);
            window.start({.tab = name, .demo = demo});
            const App& app = window.app();
            EXPECT_EQ(app.tab, tab);
            EXPECT_EQ(app.add_store_form.has_value(), name == "tienda-nueva");
            // These two need something to show.
            EXPECT_EQ(app.detail_offer.has_value(), demo && name == "detalle");
            EXPECT_EQ(app.supplier_form.has_value(), demo && name == "proveedor");
        }
    }
}

TEST(ScreenshotMode, NeitherShowsNorChangesTheUsersData) {
    const FakeStore store("Norte", {{"Cemento gris", 260}});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    store_session(
        {.proyectos = {{"Baño"}}, .ubicacion = "06000", .pedidos = {cement_order("Obra")}});
    // Taken before the start, so a write during start-up shows as well. The settings stamp is
    // taken after it and covers what follows.
    const auto session_stamp = file_stamp(session_path());
    window.start({.screenshot = window.sandbox.root() / "captura.png", .claro = true});
    const auto config_stamp = file_stamp(config_path());
    App& app = window.app();
    EXPECT_TRUE(is_light_theme());
    // The stored postal code would normally start a lookup; here no job may be running.
    EXPECT_TRUE(app.jobs->idle());
    window.advance(3);
    EXPECT_EQ(outline(app.proyectos), "Mi presupuesto: ");

    // From here the test tries the usual ways to write: a search, a new budget line, direct saves
    // and closing the window.
    app.query = "cemento gris";
    start_search(app);
    window.finish_jobs();
    add_offer_to_budget(app, app.offers.at(0));
    save_config(app);
    save_suppliers(app);
    window.close();

    EXPECT_EQ(file_stamp(session_path()), session_stamp);
    EXPECT_EQ(file_stamp(config_path()), config_stamp);
    // These files did not exist before, so an empty stamp proves that nothing created them.
    EXPECT_FALSE(file_stamp(history_path()));
    EXPECT_FALSE(file_stamp(proveedores_path()));
}

TEST(IdleWindow, SleepsUntilTheNextLookAtTheSessionAndNoLonger) {
    FakeStore store("Norte", {});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    window.start();
    window.finish_jobs();
    // With no repaint planned the delay reads as 1e9, which fails the checks below instead of
    // passing as a long sleep.
    const auto sleep = [&] { return window.window.repaint_delay().value_or(1e9); };
    window.advance(2);
    // The looks are 4 apart: after 2 there are 2 left, and after 1.5 more, 0.5.
    EXPECT_NEAR(sleep(), 2, 0.1);
    window.advance(1.5);
    EXPECT_NEAR(sleep(), 0.5, 0.1);

    // Held before the search starts, so the search is still waiting when the frame is drawn and
    // the window has to keep repainting.
    store.hold();
    window.app().query = "cemento";
    start_search(window.app());
    window.frame();
    EXPECT_LE(sleep(), 0.12);
}

}  // namespace
}  // namespace quilora::test
