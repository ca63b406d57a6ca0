#include <gmock/gmock.h>

#include "app/stored_session.h"
#include "app/theme.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

TEST(SideRail, OpensEachTabAndCountsTheBudgetsLines) {
    AppDriver window;
    window.start();
    EXPECT_EQ(window.find("0"), nullptr);

    std::vector<BudgetLine> lines(12, line_of("Pala"));
    store_session({.proyectos = {{"Baño", {}, lines}}});
    window.restart();
    const Seen* count = window.find("12");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->kind, Seen::Kind::Painted);

    const std::pair<const char*, Tab> tabs[] = {{"Asistente", Tab::Asistente},
                                                {"Historial", Tab::Historial},
                                                {"Presupuesto", Tab::Presupuesto},
                                                {"Fuentes", Tab::Fuentes},
                                                {"Buscar", Tab::Buscar}};
    for (const auto& [label, tab] : tabs) {
        window.click(label);
        EXPECT_EQ(window.app().tab, tab) << label;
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
    window.click("Día");
    EXPECT_TRUE(is_light_theme());
    EXPECT_TRUE(stored_session().tema_claro);
}

}  // namespace
}  // namespace quilora::test
