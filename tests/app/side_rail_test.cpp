/*
 * Drives the app window, clicks through the side rail and checks the open tab, the texts on screen
 * and the stored session. Session data goes in by store_session before start or restart, which is
 * when the window takes it up.
 */
#include <gmock/gmock.h>

#include "app/stored_session.h"
#include "app/theme.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

TEST(SideRail, OpensEachTabAndCountsTheBudgetsLines) {
    AppDriver window;
    window.start();
    // An empty budget shows no count at all, rather than a zero.
    EXPECT_EQ(window.find("0"), nullptr);

    std::vector<BudgetLine> lines(12, line_of("Pala"));
    store_session({.proyectos = {{"Baño", {}, lines}}});
    window.restart();
    const Seen* count = window.find("12");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->kind, Seen::Kind::Painted);

    // The search panel above the page, and the project card with its "Ver" below it.
    const struct {
        const char* label;
        Tab tab;
        bool panel;
        bool card;
    } tabs[] = {{"Asistente", Tab::Asistente, false, true},
                {"Historial", Tab::Historial, false, true},
                {"Roles", Tab::Roles, true, true},
                {"Cerca", Tab::Cerca, true, false},
                {"Presupuesto", Tab::Presupuesto, true, false},
                {"Fuentes", Tab::Fuentes, true, false},
                {"Buscar", Tab::Buscar, true, true}};
    // One window serves all rows, so each click also has to clear what the tab before it showed.
    for (const auto& [label, tab, panel, card] : tabs) {
        window.click(label);
        EXPECT_EQ(window.app().tab, tab) << label;
        EXPECT_EQ(window.find("BUSCAR") != nullptr, panel) << label;
        EXPECT_EQ(window.find("Ver") != nullptr, card) << label;
    }
}

TEST(SideRail, TheThemeSwitchTurnsBackAndIsSavedEachTime) {
    AppDriver window;
    store_session({.tema_claro = true});
    window.start();
    window.hover("Noche");
    EXPECT_TRUE(window.shows("Cambiar a modo noche"));

    window.click("Noche");
    EXPECT_FALSE(is_light_theme());
    EXPECT_FALSE(stored_session().tema_claro);
    // The label names the mode a click turns to: once the night theme is on, the same switch must
    // be found as "Día".
    window.click("Día");
    EXPECT_TRUE(is_light_theme());
    EXPECT_TRUE(stored_session().tema_claro);
}

}  // namespace
}  // namespace quilora::test
