/*
 * Drives the "fuentes" page of the app window against a fake store and a fake AI. Most settings go
 * into window.config, or a mark is put on the store, before start() opens the page. The tests then
 * click controls by their visible Spanish text, let finish_jobs() complete any search, and look at
 * three places: the app's state, the texts on screen, and the settings file read back from disk.
 */
#include <gmock/gmock.h>

#include "app/ai_jobs.h"
#include "base/text.h"
#include "settings/config_file.h"
#include "sources/browser.h"
#include "sources/store_marks.h"
#include "support/fake_ai.h"
#include "support/fake_store.h"
#include "support/stand_in_command.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

constexpr std::string_view BROWSER_SWITCH = "Usar navegador si la tienda no se deja leer";

class SourcesPage : public testing::Test {
protected:
    // The page starts with this one store; tests that need others extend or replace the list
    // before start().
    SourcesPage() { window.config.fuente = {store.fuente()}; }

    void start() { window.start({.tab = "fuentes"}); }
    // Reads the file again on every call, so an expectation on it covers what was written and not
    // what the window holds in memory.
    static Config saved() { return load_config(config_path()).config; }

    // The one box without a text.
    void click_store_switch() {
        // Walks the checkboxes by index until find() returns null, and clicks the first whose text
        // is empty. With none, the test fails and prints the texts on screen.
        for (std::size_t nth = 0; const Seen* box = window.find(Seen::Kind::Checkbox, nth); ++nth) {
            if (box->text.empty()) return window.click(box);
        }
        ADD_FAILURE() << window.texts();
    }

    // Members are destroyed in reverse order, so the window goes first, while both fakes still
    // exist.
    FakeStore store{"Velmira", {{"Tornillo chico", 10}, {"Tornillo grande", 20}}};
    FakeAi ai;
    AppDriver window;
};

TEST_F(SourcesPage, TestingAllSearchesEveryActiveStoreWithoutTheAiAndStaysOnThePage) {
    FakeStore off("Apagada", {});
    window.config.fuente.push_back(off.fuente());
    window.config.fuente.back().activa = false;
    window.config.ia = ai.config();
    start();
    window.finish_jobs();
    ASSERT_TRUE(check_ai_ready(window.app()));
    ai.answer(R"({"producto": "pija", "busqueda": "pija"})");
    // The AI search, the single chosen store and the scope could each bend or narrow a search. The
    // click has to pass over all three: only the active store is asked, and the answer prepared
    // above never becomes an interpretation.
    window.app().busqueda_ia = true;
    window.app().only_store = "Apagada";
    window.app().search_scope = "super";
    window.frame();

    window.click("Probar todas");
    window.finish_jobs();
    EXPECT_EQ(window.app().query, "tornillo");
    EXPECT_EQ(window.app().store_status.size(), 1u);
    EXPECT_TRUE(window.find("2 resultados"));
    EXPECT_TRUE(window.find("Desactivada"));
    EXPECT_EQ(off.request_count(), 0u);
    EXPECT_FALSE(window.app().interpretation);
}

TEST_F(SourcesPage, AManualStoreCanBeOpenedByHandOrTriedAgain) {
    set_store_mark(store.fuente(), StoreMark::Manual);
    start();
    window.click("Probar todas");
    window.finish_jobs();
    EXPECT_TRUE(window.find("1 manuales"));
    EXPECT_TRUE(window.find("pide comprobar que eres persona: búscala tú con Abrir"));

    // A blank query doesn't reach the address: {q} is filled with the trial word "tornillo"
    // instead.
    window.app().query = " ";
    window.click("Abrir en navegador ↗");
    EXPECT_THAT(window.opened_addresses,
                ElementsAre(replace_all(store.fuente().url, "{q}", "tornillo")));

    // Trying again moves the store back to the automatic ones at once, before any search runs; the
    // next trial then reads its two products.
    window.click("Reintentar");
    EXPECT_TRUE(window.find("1 automáticas"));
    EXPECT_FALSE(window.find("Reintentar"));
    window.click("Probar todas");
    window.finish_jobs();
    EXPECT_TRUE(window.find("2 resultados"));
}

TEST_F(SourcesPage, SwitchesAreSavedAndObeyedAtOnce) {
    start();
    window.click("Probar también con ventana oculta");
    EXPECT_TRUE(get_browser_switches().navegador_visible);
    EXPECT_TRUE(saved().navegador_visible);

    window.click(BROWSER_SWITCH);
    EXPECT_TRUE(get_browser_switches().navegador_auto);
    EXPECT_TRUE(saved().navegador_auto);

    click_store_switch();
    EXPECT_FALSE(saved().fuente.at(0).activa);
    EXPECT_TRUE(window.find("0 automáticas"));
}

TEST_F(SourcesPage, ReloadingAppliesTheFilesBrowserSwitches) {
    start();
    window.config.navegador_auto = window.config.navegador_visible = true;
    // Written straight to disk after the start, so it is the click on Recargar that must bring the
    // new values into the running switches.
    window.sandbox.write(config_path(), serialize_config(window.config));
    window.click("Recargar");
    EXPECT_EQ(window.status(), "Fuentes recargadas");
    EXPECT_TRUE(get_browser_switches().navegador_auto);
    EXPECT_TRUE(get_browser_switches().navegador_visible);
}

TEST_F(SourcesPage, ABrokenFileIsToldOfAndNotLostToASwitch) {
    start();
    // The table header lacks its second closing bracket, which makes the file invalid TOML.
    const std::string broken = "version = 5\n[[fuente]\nnombre = 'Mía'\n";
    window.sandbox.write(config_path(), broken);
    window.click("Recargar");
    EXPECT_THAT(window.status(), StartsWith("fuentes.toml tiene un error"));
    EXPECT_FALSE(contains(window.status(), "\n"));
    EXPECT_TRUE(window.shows("[[fuente]"));

    // This switch saves the settings, which would overwrite the text the user still has to repair,
    // so the old content must survive unchanged in a file beside it.
    click_store_switch();
    EXPECT_EQ(window.sandbox.read(window.sandbox.data("fuentes.toml.ilegible")), broken);
}

TEST_F(SourcesPage, AFileInAnotherEncodingIsNotCalledReloaded) {
    start();
    // Byte F3 must be followed by a continuation byte in UTF-8, but here comes "m". It sits in a
    // comment, so only the encoding is wrong and not the structure.
    window.sandbox.write(config_path(), "version = 5\n# C\xF3mputo\n");
    window.click("Recargar");
    EXPECT_THAT(window.status(), StartsWith("No se pudo leer fuentes.toml"));
}

TEST_F(SourcesPage, TheSettingsAndTheDiagnosisFolderOpenOnTheDesktop) {
    start();
    window.click("Editar fuentes.toml");
    window.click("Diagnóstico");
    const Path folder = window.sandbox.data("diagnostico");
    EXPECT_THAT(window.opened_paths, ElementsAre(config_path(), folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(SourcesPage, ABrowserIsLookedForEachTimeThePointerComesToItsSwitch) {
    const ScopedEnv no_programs("PATH", "");
    start();
    window.hover(BROWSER_SWITCH);
    // The browser appears while the pointer is already resting on the switch, so the next frame
    // still shows the earlier result. Only leaving and coming back starts a new look.
    const StandInCommand installed(window.sandbox, "chromium");
    window.frame();
    EXPECT_TRUE(window.find("No encontré Edge ni Chrome en esta PC"));

    window.hover("Recargar");
    window.hover(BROWSER_SWITCH);
    EXPECT_TRUE(window.shows("Abre Edge/Chrome sin ventana"));
}

TEST_F(SourcesPage, LongNamesAndErrorsFitOnBothStorePages) {
    const std::string name = "Ferretería y Materiales para la Construcción del Bajío, S.A. de C.V.";
    // The 68-character name goes in twice with 15 characters between, 151 in all, far beyond the
    // 60 at which the page cuts it.
    const std::string error = fmt::format("{0}: no respondió {0}", name);
    window.config.fuente = {{.nombre = name,
                             .tipo = "web",
                             .url = "https://a.example/" + std::string(200, 'x'),
                             .certificada = true,
                             .nota = error,
                             .categorias = {"ferreteria", "computo", "oficina", "super", "rara"},
                             .propia = true}};
    window.config.grupo = {{name}, {name}, {name}};
    start();
    window.app().store_status = {{name, StoreStatus::State::Failed, 0, error}};
    window.frame();
    window.hover(truncate_text(error, 60));
    // The index counts from zero, so this asks for a second full copy; the store's nota holds the
    // same text, and one copy alone would prove nothing about the hover.
    EXPECT_TRUE(window.find(error, 1));

    for (const char* page : {"Tiendas", "Fuentes"}) {
        window.click(page);
        SCOPED_TRACE(page);
        window.expect_sound_layout();
    }
}

}  // namespace
}  // namespace quilora::test
