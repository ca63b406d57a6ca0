/*
 * Checks what the user reads when no service, store or AI can be reached. Each window is opened by
 * a shared helper that points every address at a dead port and stores a budget line, an order and
 * a supplier, so that each action has something to work on. One test only opens the tabs, and a
 * table of cases performs an action and looks for its message. Both also reject English error
 * words and texts that claim success. The last two tests cover an Ollama that starts but never
 * answers, and a link handed to the browser.
 */
#include <gmock/gmock.h>

#include "app/stored_session.h"
#include "base/image.h"
#include "model/session.h"
#include "shops/suppliers.h"
#include "support/fake_services.h"
#include "support/stand_in_command.h"
#include "support/waiting.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

// What the user does, and the whole text that then tells what failed. A text that the window
// shortens is read from its tooltip, by resting the pointer on `shortened`.
struct Case {
    std::string_view name;
    std::string_view tab;
    std::function<void(AppDriver&)> act;
    std::string told;
    std::string_view shortened = "";
    // The provider that answers for the AI in this case. It stands after the fields that most
    // cases fill, so they can leave it out.
    std::string ai = "otra";
    // The cases about installing Ollama set Windows, where the app offers the installer.
    System system = System::Posix;
};

// Words of a failure that reached the user untranslated, and texts that call it a success.
constexpr std::string_view UNTOLD[] = {"failed",
                                       "Failed",
                                       "refused",
                                       "Couldn't",
                                       "could not",
                                       "Could not",
                                       "timed out",
                                       "curl",
                                       "exception",
                                       "Connection",
                                       "errno",
                                       "Cotización del rol lista",
                                       "Precios actualizados",
                                       "Precios listos",
                                       "Funciona:",
                                       "modelos disponibles",
                                       "Leí la foto",
                                       "locales verificados",
                                       "Ollama encendido",
                                       "Agregado"};

// Holds no window of its own, unlike a fixture that is itself an AppDriver: the tests here open a
// fresh one for each tab or case, so the helpers are static and take it as an argument.
class Offline : public testing::Test {
protected:
    // The {q} marks where the search words go in the store's address.
    static Fuente dead_store(std::string name) {
        return {.nombre = std::move(name), .tipo = "web", .url = dead_url() + "/buscar?q={q}"};
    }

    // Every service, store and AI at a port where nothing listens, and something of each kind
    // stored that could be sent there.
    static void open(AppDriver& window, std::string_view tab, std::string ai = "otra",
                     System system = System::Posix) {
        // Addresses, system and settings are all put in place before start, because opening a tab
        // can already send requests.
        window.addresses = services_at(dead_url());
        window.system = system;
        window.config.fuente = {dead_store("Norte"),
                                dead_store("Sur"),
                                {.nombre = "Otra", .tipo = "auto", .url = dead_url()}};
        window.config.locales_csv = dead_url() + "/locales.csv";
        // Every provider is filled in, whichever one is chosen, so a case only has to name it in
        // `ai`. The failure is then a refused connection and not a missing key or model.
        window.config.ia = {.proveedor = std::move(ai),
                            .ollama_url = dead_url() + "/ollama",
                            .ollama_modelo = "qwen3:4b",
                            .claude_api_key = "clave",
                            .otra_id = "openai",
                            .otra_url = dead_url() + "/openai",
                            .otra_clave = "clave",
                            .otra_modelo = "modelo"};
        // Its page is at the dead port too, so refreshing the budget has a price to read and fails
        // at it.
        const BudgetLine line{.item = "Cemento gris",
                              .store = "Norte",
                              .pack = 1,
                              .packs = 1,
                              .price_pack = 250,
                              .url = dead_url() + "/p/cemento"};
        store_session(
            {.proyectos = {{"Casa", {}, {line}}},
             .pedidos = {{.nombre = "Obra", .cada_dias = 0, .articulos = {{"cemento", 2}}}}});
        // ASSERT_TRUE needs a function that returns void, and when it fails it leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(save_proveedores({{.nombre = "Don Beto", .telefono = "55 1234 5678"}}));
        window.start({.tab = std::string(tab)});
        // Waits for the work that opening the tab begins, so its failures are already on screen
        // when the test goes on.
        window.finish_jobs();
    }

    static void expect_nothing_untold(const AppDriver& window) {
        const std::string texts = window.texts();
        // The comparison minds case, which is why some words are listed twice.
        for (const std::string_view words : UNTOLD) {
            EXPECT_THAT(texts, testing::Not(testing::HasSubstr(words))) << texts;
        }
    }
};

TEST_F(Offline, EveryTabOpensAndTellsOnlyInSpanish) {
    for (const std::string_view tab :
         {"asistente", "buscar", "roles", "tiendas", "cerca", "presupuesto", "historial", "pedidos",
          "proveedores", "fuentes"}) {
        SCOPED_TRACE(tab);
        AppDriver window;
        open(window, tab);
        expect_nothing_untold(window);
        window.close();
    }
}

TEST_F(Offline, EveryActionEndsInAClearSpanishText) {
    // The common ending of many messages: the address that was tried, then the reason in Spanish.
    const std::string refused = dead_url() + ": no se pudo conectar";
    const std::string store_refused =
        "sin conexión con la tienda\nNo se pudo leer sola: se abre la búsqueda en tu navegador.";
    // Takes the tab's first field, whatever its label.
    const auto search = [](AppDriver& w) {
        w.fill(w.find(Seen::Kind::Field), "tornillo");
        w.press(Key::Enter);
    };
    const auto type_postal_code = [](AppDriver& w) {
        w.fill("o escribe tu código postal", "06000");
        w.press(Key::Enter);
    };
    const auto switch_location_on = [](AppDriver& w) { w.click("Usar mi ubicación"); };
    const auto ask_plan = [](AppDriver& w) {
        w.fill("¿QUÉ QUIERES ARMAR O COMPRAR?", "un banco de trabajo");
        w.click("✨  Armar con IA");
    };
    const auto refresh = [](AppDriver& w) { w.click("⟳ Actualizar"); };
    // For a failure that opening the tab brings about by itself.
    const auto nothing = [](AppDriver&) {};
    const std::string no_place = "no se pudo calcular tu ubicación; escribe tu código postal";
    const std::string no_postal_code = "no se pudo ubicar: " + refused;

    const Case cases[] = {
        {"a search in every store", "buscar", search, store_refused, "Norte: abrir ↗"},
        {"a search read by the AI", "buscar",
         [&](AppDriver& w) {
             // The AI is asked first and its failure must not stop the stores' search.
             w.app().busqueda_ia = true;
             search(w);
         },
         // The search goes on without the reading, whose row is cut short and has no tooltip.
         "IA: ChatGPT (OpenAI) no respondió: htt…"},
        {"a search in one store", "tiendas",
         [](AppDriver& w) {
             w.app().query = "tornillo";
             // Index 1 is the second such button, that of the store "Sur", whose row is then
             // hovered for the whole text.
             w.click("Buscar aquí", 1);
         },
         store_refused, "Sur: abrir ↗"},
        {"the search panel's refresh", "buscar", refresh,
         "No se pudo leer ningún precio de tu presupuesto"},
        {"the location switch", "buscar", switch_location_on, no_place,
         "no se pudo calcular tu ubicación; escrib…"},
        {"a postal code", "buscar", type_postal_code, no_postal_code,
         "no se pudo ubicar: http://127.0.0.1:4: n…"},
        {"the shops near a postal code", "cerca", type_postal_code,
         "No se pudieron traer las tiendas: " + no_postal_code},
        {"the shops near the connection", "cerca", switch_location_on,
         "No se pudieron traer las tiendas: " + no_place},
        {"the shops' retry", "cerca",
         [&](AppDriver& w) {
             type_postal_code(w);
             // The first lookup has to fail before there is anything to retry. The retry fails in
             // the same way, so the text expected is the same as for a single lookup.
             w.finish_jobs();
             w.click("Reintentar");
         },
         "No se pudieron traer las tiendas: " + no_postal_code},
        {"testing every store", "fuentes", [](AppDriver& w) { w.click("Probar todas"); },
         "sin conexión con la tienda"},
        {"testing a new store", "tiendas",
         [](AppDriver& w) {
             w.click("+ Agregar tienda");
             // The form is tested with what was typed; the store isn't among those stored by open.
             w.fill("Nombre", "Nueva");
             w.fill("Página", dead_url());
             w.click("Probar");
         },
         "No funcionó: sin conexión con la tienda"},
        {"the local shops' catalogue", "proveedores",
         [](AppDriver& w) { w.click("Actualizar locales"); },
         "no se pudo leer el catálogo de locales: " + refused},
        {"a plan by another AI", "asistente", ask_plan,
         "ChatGPT (OpenAI) no respondió: " + refused},
        {"a plan by Claude", "asistente", ask_plan, "Claude no respondió: " + refused, "",
         "claude"},
        {"a plan by Ollama", "asistente", ask_plan, "Ollama no respondió: " + refused, "",
         "ollama"},
        {"the search for Ollama", "asistente", nothing,
         "Instalador de Ollama: no pude consultar el peso", "", "ollama", System::Windows},
        {"installing Ollama", "asistente",
         [](AppDriver& w) { w.click("Instalar Ollama + qwen3:4b (2.5 GB)"); },
         "no se pudo descargar Ollama: " + refused, "", "ollama", System::Windows},
        {"the list of models", "asistente", [](AppDriver& w) { w.click("↻"); },
         "no respondió: " + refused},
        {"a role's quote", "roles", [](AppDriver& w) { w.click("Cotizar toda la lista"); },
         "No se pudo cotizar Construcción: ninguna tienda respondió"},
        {"the budget's refresh", "presupuesto", refresh, "No se pudo leer hoy"},
        {"an order's quote", "pedidos", [](AppDriver& w) { w.click("Cotizar ahora"); },
         "No se pudo cotizar Obra: ninguna tienda respondió"},
        {"a photo of a price list", "proveedores",
         [](AppDriver& w) {
             w.click("Editar / lista");
             const Path photo = w.sandbox.root() / "lista.png";
             // A real PNG, though of one pixel, so that the failure told is the AI's and not that
             // of a file that can't be read.
             w.sandbox.write(photo, *encode_png({1, 1, {9, 9, 9, 255}}));
             w.fill("¿Te la mandó en foto?", path_text(photo));
             w.click("Leer foto con IA");
         },
         "ChatGPT (OpenAI) no respondió: " + refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case keeps one action's messages from satisfying the next.
        AppDriver window;
        open(window, c.tab, c.ai, c.system);
        c.act(window);
        window.finish_jobs();
        // Runs before the pointer moves, so it reads the window without the tooltip; the tooltip's
        // words are checked only against `told`.
        expect_nothing_untold(window);
        // For "Norte: abrir ↗" the row shows just that, and resting on it brings up both lines of
        // store_refused.
        if (!c.shortened.empty()) window.hover(c.shortened);
        EXPECT_TRUE(window.shows(c.told)) << "no \"" << c.told << "\" among:\n" << window.texts();
        window.close();
    }
}

TEST_F(Offline, AnOllamaThatIsInstalledButNeverAnswersSaysWhatToDo) {
    AppDriver window;
    // Made before the window opens, since the app already looks for the command and runs it then.
    // It only notes how it was called and serves nothing, so the address stays dead.
    const StandInCommand ollama(window.sandbox, "ollama");
    open(window, "asistente", "ollama");
    // Once as the window opens, and again at the user's word.
    for (const bool again : {false, true}) {
        // The first pass does nothing but read what the opening left; the second repeats the
        // attempt with the button and expects the same advice.
        if (again) {
            window.click("↻");
            window.finish_jobs();
        }
        EXPECT_TRUE(
            window.shows("Ollama se abrió pero no contesta; ciérralo desde la bandeja y "
                         "toca ↻"))
            << window.texts();
        expect_nothing_untold(window);
    }
    // The server is left to start on its own, so its stand-in may note the second call late.
    EXPECT_TRUE(eventually([&] { return ollama.calls().size() >= 2; }));
    const std::vector<std::string> serve = {"serve"};
    // Exactly two calls, each with "serve" as its only argument: one from the opening and one from
    // the button. A third start would fail here.
    EXPECT_THAT(ollama.calls(), testing::ElementsAre(serve, serve));
}

TEST_F(Offline, ALinkIsHandedToTheBrowserWithoutAsking) {
    AppDriver window;
    open(window, "tiendas");
    window.click("Abrir página ↗");
    // The store's address goes on to /buscar?q={q}, but its page link opens the root of the site.
    // The empty status shows that nothing was reported, even though nobody answers there.
    EXPECT_THAT(window.opened_addresses, testing::ElementsAre(dead_url() + "/"));
    EXPECT_EQ(window.status(), "");
}

}  // namespace
}  // namespace quilora::test
