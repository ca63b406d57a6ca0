/*
 * Lets the window and a second writer, the assistant or a scheduled run, change the same session
 * file, and checks that neither loses what the other wrote. The usual path is to store a session,
 * start the window on it, write to the file behind its back, and then either advance the clock
 * until the window takes the change in or save while it still holds the older state. Expectations
 * compare the file with the window's projects, since the two must agree afterwards. Other tests
 * cover failed saves, the example, and how many packs an offer adds to the budget.
 */
#include "app/saving.h"

#include <gmock/gmock.h>

#include "app/budget_actions.h"
#include "app/demo.h"
#include "app/order_actions.h"
#include "app/project_actions.h"
#include "app/status.h"
#include "app/stored_session.h"
#include "orders/scheduled_run.h"
#include "settings/config_file.h"
#include "support/fake_store.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::StartsWith;

constexpr std::string_view RELOADED = "Presupuesto actualizado desde el asistente";

// The session is stored before the window starts, so that the start loads it. "Baño" is the first
// project and the current one.
void start_with_two_projects(AppDriver& window) {
    store_session(
        {.proyectos = {{"Baño", {}, {line_of("Pala")}}, {"Patio", {}, {line_of("Cal")}}}});
    window.start();
}

// The lines of the current project live in presupuesto, so they must be replaced along with the
// project, or the next project would be saved with the deleted one's lines. It needs the first
// project to be current and a second one to exist.
void delete_current_project(App& app) {
    app.proyectos.erase(app.proyectos.begin());
    app.presupuesto = app.proyectos[0].lineas;
}

TEST(Reload, ShowsWhatAnotherProcessWroteButNotTheWindowsOwnSaves) {
    AppDriver window;
    start_with_two_projects(window);
    // The window's own save changes the file as well, but must not come back as news from the
    // assistant.
    save_session(window.app());
    window.advance(2.1);
    EXPECT_EQ(window.status(), "");

    add_line_by_mcp("Baño", "Llave");
    // Taken after the other process has written, to show that reading the change in does not write
    // the file again.
    const auto stamp = file_stamp(session_path());
    window.advance(2.1);
    EXPECT_EQ(outline(current_projects(window.app())), "Baño: Pala, Llave | Patio: Cal");
    EXPECT_TRUE(window.shows(RELOADED));
    EXPECT_EQ(file_stamp(session_path()), stamp);

    // A line that was taken in is not taken in again.
    save_session(window.app());
    EXPECT_EQ(outline(stored_session().proyectos), "Baño: Pala, Llave | Patio: Cal");
    window.advance(3.6);
    EXPECT_FALSE(window.shows(RELOADED));
}

TEST(Reload, AFileThatIsEmptyBrokenOrGoneChangesNothing) {
    AppDriver window;
    start_with_two_projects(window);
    for (const char* text : {"{}", "{roto", ""}) {
        window.sandbox.write(session_path(), text);
        // The empty text stands for a file that is gone, so it is removed after the write.
        if (!*text) std::filesystem::remove(session_path());
        window.advance(2.1);
        // The window keeps its projects in all three cases and reports nothing.
        EXPECT_EQ(outline(current_projects(window.app())), "Baño: Pala | Patio: Cal") << text;
        EXPECT_EQ(window.status(), "");
    }
}

TEST(Reload, TheSelectionsStayWithinShorterLists) {
    AppDriver window;
    store_session(
        {.proyectos = {{"Baño"}, {"Patio"}}, .proyecto_actual = 1, .pedidos = {{"Uno"}, {"Dos"}}});
    window.start();
    window.app().selected_order = 1;
    // Fewer projects and orders than the window has selected, so index 1 would point past the end
    // of both lists. The role in the file differs too, and the window has to keep its own.
    store_session(
        {.proyectos = {{"Baño", {}, {line_of("Pala")}}}, .rol = "pc", .pedidos = {{"Uno"}}});
    window.advance(2.1);

    EXPECT_EQ(window.app().presupuesto, std::vector{line_of("Pala")});
    EXPECT_EQ(window.app().selected_order, 0U);
    EXPECT_EQ(window.app().rol, "construccion");
}

TEST(Saving, KeepsALineThatTheAssistantHasJustAdded) {
    // The assistant adds "Llave" to the named project in the file, while the edit changes the
    // window's memory. The saved result keeps the window's edits and puts the assistant's line
    // after them. A renamed project still receives its line, even when its new name equals
    // another's. A deleted one comes back at the end with the new line alone, without "Pala".
    const struct {
        std::string project;
        std::function<void(App&)> edit;
        std::string saved;
    } cases[] = {
        {"Baño", [](App& app) { app.presupuesto.push_back(line_of("Yeso")); },
         "Baño: Pala, Yeso, Llave | Patio: Cal"},
        {"Baño", [](App& app) { app.presupuesto.clear(); }, "Baño: Llave | Patio: Cal"},
        {"Techo", [](App& app) { app.proyectos.push_back({"Sala"}); },
         "Baño: Pala | Patio: Cal | Sala:  | Techo: Llave"},
        {"Baño", [](App& app) { app.proyectos[0].nombre = "Cocina"; },
         "Cocina: Pala, Llave | Patio: Cal"},
        {"Baño", [](App& app) { app.proyectos[0].nombre = "Patio"; },
         "Patio: Pala, Llave | Patio: Cal"},
        {"Patio", delete_current_project, "Patio: Cal, Llave"},
        {"Baño", delete_current_project, "Patio: Cal | Baño: Llave"},
        // Edits pile up while nothing is saved.
        {"Baño",
         [](App& app) {
             delete_current_project(app);
             app.proyectos.push_back({"Sala"});
         },
         "Patio: Cal | Sala:  | Baño: Llave"},
    };
    for (const auto& [project, edit, saved] : cases) {
        AppDriver window;
        start_with_two_projects(window);
        // The clock is not advanced between this write and the save, so the window has not seen
        // the line. The save itself has to find it in the file.
        add_line_by_mcp(project, "Llave");
        edit(window.app());
        save_session(window.app());

        EXPECT_EQ(outline(stored_session().proyectos), saved);
        EXPECT_EQ(outline(current_projects(window.app())), saved);
    }
}

TEST(Saving, KeepsAQuoteThatTheScheduledRunHasJustMade) {
    const FakeStore store("Norte", {{"Cemento gris", 260}});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    window.start();
    App& app = window.app();
    // The empty order stands before the real one, so its removal moves "Obra" from index 1 to 0.
    // The quote must therefore find its order by something other than the position.
    add_order(app, {.nombre = "Vacío"});
    add_order(app, cement_order("Obra"));

    // Writes the quote to the file; the window's copy of the order does not have it yet when the
    // phone number is changed and the other order removed.
    run_scheduled_orders(app.services);
    app.pedidos[1].whatsapp = "55 1234 5678";
    remove_order(app, 0);

    ASSERT_EQ(stored_session().pedidos.size(), 1U);
    const Pedido saved = stored_session().pedidos[0];
    // Two bags at 260. The quote comes from the run and the number from the window, and both have
    // to survive in one order.
    EXPECT_EQ(budget_total(saved.cotizado), 520);
    EXPECT_EQ(saved.ultima, "2025-03-10");
    EXPECT_EQ(saved.whatsapp, "55 1234 5678");
    EXPECT_EQ(app.pedidos[0], saved);
}

TEST(Saving, WhatCouldNotBeSavedOutlivesAReload) {
    AppDriver window;
    start_with_two_projects(window);
    {
        // The file stays blocked until the end of this block, so "Yeso" remains in the window's
        // memory alone. The reload that follows must add "Llave" without dropping it.
        const BlockedFile blocked(session_path());
        add_offer_to_budget(window.app(), {.name = "Yeso", .price = 90});
    }
    add_line_by_mcp("Baño", "Llave");
    window.advance(2.1);
    save_session(window.app());

    EXPECT_EQ(outline(stored_session().proyectos), "Baño: Pala, Yeso, Llave | Patio: Cal");
    EXPECT_EQ(window.status(), "");
}

TEST(Saving, KeepsALineAddedWhileTheExampleShowed) {
    AppDriver window;
    store_session({.proyectos = {{"Mi presupuesto", {}, {line_of("Pala")}}}});
    window.start({.demo = true});
    add_line_by_mcp("", "Llave");
    // Gives the window time to look at the file while the example is on screen. The line must not
    // be counted as taken in at this point, or it would be lost once the example ends.
    window.advance(2.1);
    end_demo(window.app(), EndingWork::RoleQuote);
    window.advance(2.1);
    save_session(window.app());

    EXPECT_EQ(outline(stored_session().proyectos), "Mi presupuesto: Pala, Llave");
}

// While the example shows, the window writes its own beside what another process added, and takes
// that in once the example has gone: nothing is lost, and nothing comes twice.
TEST(Saving, KeepsOnceWhatAnotherProcessAddsBetweenSavesWhileTheExampleShows) {
    AppDriver window;
    store_session({.proyectos = {{"Mi presupuesto", {}, {line_of("Pala")}}}});
    window.start({.demo = true});
    App& app = window.app();
    add_line_by_mcp("", "Llave");
    // Adding a project saves at once, and the file must keep "Llave", which the window has not
    // taken in yet.
    add_project(app, "Patio", std::nullopt);
    EXPECT_EQ(outline(stored_session().proyectos), "Mi presupuesto: Pala, Llave | Patio: ");
    add_line_by_mcp("Patio", "Cal");
    // Two saves in a row after "Cal" was written: the second must neither drop that line nor add
    // it again.
    add_offer_to_budget(app, {.name = "Yeso", .price = 90});
    add_offer_to_budget(app, {.name = "Arena", .price = 40});
    // Until the window takes it in, the other's line follows the window's own.
    const std::string both = "Mi presupuesto: Pala, Llave | Patio: Yeso, Arena, Cal";
    EXPECT_EQ(outline(stored_session().proyectos), both);

    end_demo(app, EndingWork::RoleQuote);
    window.advance(2.1);
    EXPECT_EQ(outline(current_projects(app)), both);
    // Once the line has been taken in, a further save must leave the file as it was, without a
    // second "Cal".
    save_session(app);
    EXPECT_EQ(outline(stored_session().proyectos), both);
}

TEST(Saving, AFailureShowsAndNoSuccessCoversIt) {
    // Each file is paired with the function that writes it, so the message can be checked for the
    // right file name.
    const std::pair<std::string, void (*)(App&)> cases[] = {{"sesion.json", save_session},
                                                            {"proveedores.json", save_suppliers},
                                                            {"fuentes.toml", save_config}};
    for (const auto& [name, save] : cases) {
        AppDriver window;
        start_with_two_projects(window);
        // Created after the start, so that the window starts normally and just the save fails.
        const BlockedFile blocked(window.sandbox.data(name));
        save(window.app());
        // An ordinary message right after the failure must not replace it. Once 3.6 seconds have
        // passed, the same message is shown.
        show_status(window.app(), "Listo");
        window.frame();
        EXPECT_THAT(window.status(), StartsWith("No se pudo guardar " + name + ": "));
        EXPECT_TRUE(window.shows(window.status()));
        EXPECT_TRUE(window.app().status.value().failure);

        window.advance(3.6);
        show_status(window.app(), "Listo");
        EXPECT_EQ(window.status(), "Listo");
    }
}

TEST(AddToBudget, BuysWholePacksAndNotesTheNearbyShopsPhone) {
    // A pack holds 10 pieces and a part of a pack counts as a whole one: 1,201 pieces need 121
    // packs. Text that is not a positive whole number within 32 bits counts as one piece, so
    // "25.5" gives 1 pack and not 3. For the largest value, adding 9 before dividing would
    // overflow 32 bits; the right result is 429,496,730.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {" 1,201 ", 121},         {"+20", 2}, {"0", 1}, {"-30", 1}, {"25.5", 1}, {"99999999999", 1},
        {"4294967295", 429496730}};
    AppDriver window;
    window.start();
    // Written with other capitals and an accent than the store of the offer, and still has to
    // supply its phone number.
    window.app().nearby_shops = {{.nombre = "FERRETERÍA Sur", .telefono = "55 1234 5678"}};
    for (const auto& [typed, packs] : cases) {
        window.app().cantidad = typed;
        add_offer_to_budget(window.app(),
                            {.name = "Clavo", .price = 9, .pieces = 10, .store = "Ferreteria sur"});

        // The newest line is the last one. Reading it from the stored session shows that adding an
        // offer also saves it.
        const BudgetLine line = stored_session().proyectos.at(0).lineas.back();
        EXPECT_EQ(line.packs, packs) << typed;
        EXPECT_EQ(line.phone, "55 1234 5678");
    }
}

}  // namespace
}  // namespace quilora::test
