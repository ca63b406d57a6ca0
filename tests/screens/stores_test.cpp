/*
 * Exercises the "tiendas" page, from the form that adds a store to the cards that search, group,
 * favour, open or remove it. The usual path is to fill the form, press Probar, let finish_jobs()
 * complete the trial, and press Guardar tienda; the result is then read back from the settings
 * file, or from the session file for favourites. Only the test of page addresses skips the window
 * and calls the form's function directly.
 */
#include <gmock/gmock.h>

#include "app/store_actions.h"
#include "model/session.h"
#include "settings/config_file.h"
#include "support/fake_store.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class StoresPage : public testing::Test {
protected:
    void start() { window.start({.tab = "tiendas"}); }
    static Config saved() { return load_config(config_path()).config; }

    // The page and the search address name different hosts: trials go to the fake store through
    // the search address, while the page becomes the saved inicio.
    void fill_new_store(std::string_view name) {
        window.click("+ Agregar tienda");
        window.fill("Nombre", name);
        window.fill("Página", "velmira.example");
        window.fill("Búsqueda (opcional)", store.fuente().url);
    }

    // Four products, so that a trial can count them all and still leave the last out of its
    // examples; 1250.5 shows the thousands separator and the two decimals.
    FakeStore store{"Velmira",
                    {{"Tornillo chico", 10},
                     {"Tornillo mediano", 20},
                     {"Tornillo grande", 1250.5},
                     {"Tornillo enorme", 4000}}};
    AppDriver window;
};

TEST_F(StoresPage, AStoreIsAddedTestedGroupedAndRemoved) {
    start();
    fill_new_store(" Mi tienda ");
    // Adds to a category the new form already has chosen, hence "ferreteria" and "oficina" in the
    // saved store.
    window.click("Oficina y papelería");
    window.click("Probar");
    window.finish_jobs();
    EXPECT_THAT(store.queries(), ElementsAre("tornillo"));
    EXPECT_TRUE(window.find("Funciona: 4 productos con precio. Ejemplos:"));
    EXPECT_TRUE(window.find("$1,250.50 · Tornillo grande"));
    EXPECT_FALSE(window.shows("Tornillo enorme"));

    window.click("Guardar tienda");
    EXPECT_EQ(window.status(), "Tienda agregada: Mi tienda");
    EXPECT_TRUE(window.find("búsqueda verificada"));
    EXPECT_THAT(saved().fuente, ElementsAre(Fuente{.nombre = "Mi tienda",
                                                   .tipo = "web",
                                                   .url = store.fuente().url,
                                                   .enlace_contiene = "",
                                                   .nota = "Tienda agregada por ti",
                                                   .inicio = "https://velmira.example",
                                                   .categorias = {"ferreteria", "oficina"},
                                                   .verificada = true,
                                                   .propia = true}));

    // Both names are the same once trimmed, so the second round must not create another group.
    for (const char* name : {" Obra ", "Obra"}) {
        window.fill("Nuevo grupo…", name);
        window.click("+ Crear");
    }
    window.click("+ Grupo");
    window.click("Obra");
    window.press(Key::Escape);
    EXPECT_THAT(saved().grupo, ElementsAre(Grupo{"Obra", {"Mi tienda"}}));

    window.click("☆ Favorita");
    window.app().only_store = "Mi tienda";
    window.frame();
    // Removing a store must also clear what refers to it by name: its place in the group, the
    // favourite and the single-store filter. The group itself stays, empty.
    window.click("Quitar");
    EXPECT_THAT(saved().fuente, IsEmpty());
    EXPECT_THAT(saved().grupo, ElementsAre(Grupo{"Obra"}));
    EXPECT_THAT(read_session(session_path())->tiendas_favoritas, IsEmpty());
    EXPECT_FALSE(window.app().only_store);
}

TEST(StoreForm, ItsPageGetsOneScheme) {
    // The scheme is recognised in any case and written in small letters, while the path keeps its
    // capitals. "httpmart.example" begins with "http" but has no scheme, so it gets one.
    const std::pair<const char*, const char*> cases[] = {
        {" a.example ", "https://a.example"},
        {"http://a.example", "http://a.example"},
        {"HTTPS://a.example/Tienda", "https://a.example/Tienda"},
        {"httpmart.example", "https://httpmart.example"},
    };
    for (const auto& [typed, page] : cases) {
        EXPECT_EQ(add_store_from_form({.pagina = typed}).url, page);
    }
}

TEST_F(StoresPage, ASaveThatFailsIsNotCalledASuccessEvenWhenTriedAgain) {
    const std::function<void()> actions[] = {
        [&] {
            fill_new_store("Mi tienda");
            window.click("Guardar tienda");
        },
        [&] {
            window.fill("Nuevo grupo…", "Obra");
            window.click("+ Crear");
        },
        [&] {
            window.app().supplier_form = {.supplier = {.nombre = "Beto", .web = "beto.example"}};
            window.frame();
            window.click("Buscar también en su página");
        },
    };
    start();
    // Adds a part below the settings file itself, as if that file were a folder, so the saves that
    // follow fail. It comes after start(), which still opens the window with the ordinary path.
    window.app().config_path /= "fuentes.toml";
    for (const auto& action : actions) {
        // The second try matters: if the first left "Obra" in memory, a repeat could take the
        // group as existing and report success with nothing written.
        for (int attempt = 0; attempt < 2; ++attempt) {
            window.advance(4);
            action();
            EXPECT_THAT(window.status(), testing::StartsWith("No se pudo guardar fuentes.toml: "));
        }
    }
}

TEST_F(StoresPage, AnUntestedStoreNeedsANameAndAPageAndReplacesItsNamesake) {
    window.config.fuente = {store.fuente(), {.nombre = "Otra", .tipo = "auto"}};
    start();
    window.click("+ Agregar tienda");
    window.fill("Nombre", "Velmira");
    // The name is filled in, but four characters of page, once trimmed, are not enough to enable
    // either button.
    window.fill("Página", " a.mx ");
    EXPECT_FALSE(window.find("Probar")->enabled);
    EXPECT_FALSE(window.find("Guardar tienda")->enabled);

    window.fill("Página", "http://velmira.example");
    // This category is chosen from the start, so the click takes it away; a store left with none
    // is saved as "general".
    window.click("Construcción y ferretería");
    window.click("Guardar tienda");
    const std::vector<Fuente> stores = saved().fuente;
    // Still two stores: the new Velmira replaces the old one and moves behind "Otra". Without a
    // search address its tipo is "auto".
    ASSERT_EQ(stores.size(), 2u);
    EXPECT_EQ(stores[1].tipo, "auto");
    EXPECT_EQ(stores[1].url, "http://velmira.example");
    EXPECT_THAT(stores[1].categorias, ElementsAre("general"));
    EXPECT_FALSE(stores[1].verificada);
}

TEST_F(StoresPage, ATrialThatFailsOrFindsNothingVerifiesNothing) {
    start();
    fill_new_store("Vacía");
    // No product matches this word, so the store answers properly but with nothing; that counts as
    // working, yet not as verified.
    window.fill("Probar con", "cemento");
    window.click("Probar");
    window.finish_jobs();
    EXPECT_TRUE(window.shows("Funciona: 0 productos"));
    window.click("Guardar tienda");

    store.fail_with(500);
    fill_new_store("Caída");
    window.click("Probar");
    window.finish_jobs();
    EXPECT_TRUE(window.shows("No funcionó: "));
    window.expect_sound_layout();
    window.click("Guardar tienda");

    // A failed trial doesn't prevent saving; both stores are kept, just without the mark.
    const auto unverified = testing::Field(&Fuente::verificada, false);
    EXPECT_THAT(saved().fuente, ElementsAre(unverified, unverified));
}

TEST_F(StoresPage, ATrialCountsOnlyForTheFormAndTheAddressesItWasMadeWith) {
    // The first change opens the form anew with the very same addresses, so comparing addresses
    // alone would not tell the old trial from the new form. The other two alter one address each.
    const std::function<void()> changes[] = {
        [&] { fill_new_store("Otra"); },
        [&] { window.fill("Página", "otra.example"); },
        [&] { window.fill("Búsqueda (opcional)", "https://otra.example/?q={q}"); },
    };
    for (const auto& change : changes) {
        // Each change is made once while the answer is still pending and once after it has
        // arrived, which gives six runs.
        for (const bool late : {true, false}) {
            start();
            fill_new_store("Mi tienda");
            // Holding the answer keeps the trial running long enough to see its disabled button.
            // It must be released before finish_jobs(), which needs the trial to end.
            store.hold();
            window.click("Probar");
            EXPECT_FALSE(window.find("Probando…")->enabled);
            if (late) change();
            store.release();
            window.finish_jobs();
            if (!late) change();

            EXPECT_FALSE(window.shows("Funciona"));
            window.click("Guardar tienda");
            EXPECT_FALSE(saved().fuente.at(0).verificada);
        }
    }
}

TEST_F(StoresPage, CategoriesAndGroupsNarrowTheCards) {
    window.config.fuente = {{.nombre = "Clavos", .tipo = "auto", .categorias = {"ferreteria"}},
                            {.nombre = "De todo", .tipo = "auto", .activa = false}};
    window.config.grupo = {{"Vacío"}, {"Casa", {"De todo"}}};
    start();
    // Neither store is marked propia, so no card offers removal.
    EXPECT_FALSE(window.find("Quitar"));

    window.click("Construcción y ferretería");
    EXPECT_TRUE(window.find("Clavos"));
    EXPECT_FALSE(window.find("De todo"));

    window.click("Casa (1)");
    EXPECT_FALSE(window.find("Clavos"));
    EXPECT_TRUE(window.find("desactivada"));
    EXPECT_FALSE(window.find("Buscar aquí")->enabled);

    window.right_click("Vacío (0)");
    window.click("Borrar grupo");
    // Deleting "Vacío" also ends the narrowing to "Casa", so the cards outside that group are
    // back.
    EXPECT_TRUE(window.find("Clavos"));
    EXPECT_THAT(saved().grupo, ElementsAre(Grupo{"Casa", {"De todo"}}));
}

TEST_F(StoresPage, ACardSearchesOnlyItsStoreAndThenShowsTheOutcome) {
    FakeStore other("Otra", {{"Tornillo", 5}});
    window.config.fuente = {other.fuente(), store.fuente()};
    start();
    // Index 1 is the second card, Velmira. With no query yet, the click leads to the search page
    // and asks for one instead of searching.
    window.click("Buscar aquí", 1);
    EXPECT_EQ(window.status(), "Escribe qué buscar en Velmira");
    EXPECT_EQ(window.app().tab, Tab::Buscar);

    window.app().query = "tornillo";
    // A leftover scope must not keep the card's own store out of its search.
    window.app().search_scope = "super";
    window.click("Tiendas");
    window.click("Buscar aquí", 1);
    window.finish_jobs();
    EXPECT_EQ(other.request_count(), 0u);
    window.click("Tiendas");
    EXPECT_TRUE(window.find("4 resultados en tu búsqueda"));
}

TEST_F(StoresPage, AFavouriteIsSavedAtOnce) {
    window.config.fuente = {store.fuente()};
    start();
    window.click("☆ Favorita");
    // Favourites live in the session file, and each click must write it without waiting for the
    // window to close.
    EXPECT_THAT(read_session(session_path())->tiendas_favoritas, ElementsAre("Velmira"));
    window.click("★ Favorita");
    EXPECT_THAT(read_session(session_path())->tiendas_favoritas, IsEmpty());
}

TEST_F(StoresPage, OnlyAWebPageIsOpened) {
    // The first store has no inicio, so its page is the root of the search address. The second has
    // one with a file: scheme, which must be refused with a message and never reach the list of
    // opened addresses.
    window.config.fuente = {{.nombre = "Sana", .tipo = "web", .url = "https://a.example/b?q={q}"},
                            {.nombre = "Trampa", .tipo = "auto", .inicio = "file:///bin/sh"}};
    start();
    window.click("Abrir página ↗", 0);
    window.click("Abrir página ↗", 1);
    EXPECT_THAT(window.opened_addresses, ElementsAre("https://a.example/"));
    EXPECT_THAT(window.status(), testing::StartsWith("No se pudo abrir"));
}

}  // namespace
}  // namespace quilora::test
