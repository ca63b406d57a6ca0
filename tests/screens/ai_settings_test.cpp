/*
 * Drives the AI settings of the assistant tab by clicks and typing against a fake AI server, then
 * compares what the screen shows with what the config file keeps. A test opens the tab, lets the
 * jobs that this starts finish, and then either forces a setup status or acts on the real one.
 * Where something must happen during a request, the fake server's reply is held back first and let
 * go before the test waits for the jobs to finish.
 */
#include <gmock/gmock.h>

#include <latch>

#include "ai/setup_probe.h"
#include "settings/config_file.h"
#include "support/fake_ai.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class AiSettings : public testing::Test, public AppDriver {
protected:
    AiSettings() { config.ia = ai.config(); }
    // The app is closed here because the fake server, a member of this class, is destroyed before
    // the AppDriver base.
    ~AiSettings() override { close(); }

    void open() {
        start({.tab = "asistente"});
        finish_jobs();
    }

    void set_status(const AiSetupStatus& wanted) {
        // Replaces the whole status, so nothing from the case before remains; the frame then draws
        // it.
        app().ai_setup->update([&](AiSetupStatus& status) { status = wanted; });
        frame();
    }

    void expect_shown(std::string_view text) {
        // Both sizes are tried, and the window is left at the usual one.
        for (const Vec2 size : {SMALLEST_WINDOW, USUAL_WINDOW}) {
            resize(size);
            EXPECT_TRUE(shows(text)) << "no \"" << text << "\" among:\n" << texts();
            EXPECT_THAT(layout_faults(), IsEmpty());
        }
    }

    // Read from disk, so it shows what was saved rather than what the app holds in memory.
    static IaConfig saved() { return load_config(config_path()).config.ia; }

    std::size_t model_list_requests() {
        return std::ranges::count(ai.server().requests(), "/ollama/api/tags", &Received::path);
    }

    // Keys in the environment of whoever runs the tests would change the screen, as the app offers
    // Claude when it finds one.
    const ScopedEnv no_keys[3] = {
        {"ANTHROPIC_API_KEY", {}}, {"CLAUDE_API_KEY", {}}, {"GROQ_API_KEY", {}}};
    FakeAi ai;
};

TEST_F(AiSettings, ShowsEachStateOfOllama) {
    open();
    // A total of 0 shows the received amount alone. A known model size replaces the approximate
    // one, so 2'600'000'000 reads "2.6 GB" without the ≈ sign. The install button adds installer
    // and model: 1.0 + 2.5 = 3.5 GB.
    const std::pair<AiSetupStatus, std::string_view> cases[] = {
        {{}, "(automático)"},
        {{.progress = {{1'000'000'000, 2'500'000'000}}, .busy = "Bajando"}, "1.0 GB de 2.5 GB"},
        {{.progress = {{850'000'000, 0}}, .busy = "Bajando"}, "850 MB"},
        {{.ollama_installed = false}, "Instalador de Ollama: no pude consultar el peso"},
        {{.ollama_installed = false}, "qwen3:4b · ≈2.5 GB · Ligero"},
        {{.model_sizes = {{"qwen3:4b", 2'600'000'000}}, .ollama_installed = false},
         "qwen3:4b · 2.6 GB · Ligero"},
        {{.installer_size = 1'000'000'000, .ollama_installed = false},
         "Instalar Ollama + qwen3:4b (3.5 GB)"},
        {{.error = "no contesta", .ollama_installed = true, .ollama_running = false},
         "no contesta"}};
    for (const auto& [status, text] : cases) {
        set_status(status);
        expect_shown(text);
        EXPECT_FALSE(shows("✔ Ollama encendido"));
    }
    // Asking again replaces the forced status with what the fake server really answers.
    click("↻");
    finish_jobs();
    expect_shown("✔ Ollama encendido · 1 modelos");
}

TEST_F(AiSettings, InstallsOllamaWithTheChosenModelOrTurnsToClaude) {
    open();
    set_status({.ollama_installed = false});
    click("gemma3:4b · ≈3.3 GB · Alternativa ligera de Google");
    // The installer's size is unknown here, so the button counts the model's 3.3 GB alone.
    click("Instalar Ollama + gemma3:4b (3.3 GB)");
    finish_jobs();
    // The model picked for the install is not saved, because Ollama was not installed.
    EXPECT_EQ(saved().ollama_modelo, "");
    expect_shown("instala Ollama desde ollama.com");
    EXPECT_FALSE(shows("O usar Claude"));

    // Set while the app runs: the next frame must already offer Claude.
    const ScopedEnv key("ANTHROPIC_API_KEY", "del-entorno");
    frame();
    click("O usar Claude (ya tienes clave)");
    EXPECT_EQ(saved().proveedor, "claude");
    expect_shown("✔ Encontré tu clave de Claude");
    // A typed key takes the place of the one from the environment, so the notice about the found
    // key goes too.
    fill("usando la de tu Windows", "propia");
    EXPECT_EQ(saved().claude_api_key, "propia");
    EXPECT_FALSE(shows("✔ Encontré"));

    // Going back to Ollama looks for it again, which clears the forced "not installed" status.
    click("Ollama (gratis)");
    finish_jobs();
    EXPECT_EQ(saved().proveedor, "ollama");
    EXPECT_TRUE(shows("✔ Ollama encendido"));
}

TEST_F(AiSettings, OllamaInstalledByHandIsFoundByChoosingItAgain) {
    system = System::Posix;
    open();
    set_status({.ollama_installed = false, .ollama_running = false});
    click("Instalar Ollama + qwen3:4b (2.5 GB)");
    finish_jobs();
    expect_shown("instala Ollama desde ollama.com y vuelve a elegirlo aquí");

    // Counted before the click, so that exactly one new look at the server can be shown.
    const std::size_t asked = model_list_requests();
    click("Ollama (gratis)");
    finish_jobs();
    EXPECT_EQ(model_list_requests(), asked + 1);
    expect_shown("✔ Ollama encendido · 1 modelos");
    EXPECT_FALSE(shows("instala Ollama desde"));
    // Joined to check both at once: the provider is ollama and no model was chosen.
    EXPECT_EQ(saved().proveedor + saved().ollama_modelo, "ollama");
}

TEST_F(AiSettings, ChoosingOllamaAgainLeavesADownloadUnderWayAlone) {
    ai.set_models({});
    open();
    // Held after opening, so the first look for Ollama is already over and just the download
    // waits.
    ai.hold();
    click("Descargar", 1);
    run_until([&] { return shows("Descargando qwen3:8b…"); });
    // Taken while the download is stuck, so an extra request caused by the click would be counted
    // below.
    const std::size_t asked = model_list_requests();
    click("Ollama (gratis)");
    ai.release();
    finish_jobs();
    // The download's own look at the server's models, and no other.
    EXPECT_EQ(model_list_requests(), asked + 1);
    expect_shown("qwen3:8b listo");
}

TEST_F(AiSettings, AnInstallThatFailsChoosesNoModel) {
    // On this system the app tries to download the installer, and the failure of that is what must
    // be reported.
    system = System::Windows;
    open();
    set_status({.ollama_installed = false, .ollama_running = false});
    click("Instalar Ollama + qwen3:4b (2.5 GB)");
    finish_jobs();
    expect_shown("no se pudo descargar Ollama: ");
    EXPECT_EQ(saved().ollama_modelo, "");
}

TEST_F(AiSettings, DownloadsAndChoosesModels) {
    ai.set_models({});
    open();
    expect_shown("Ollama está encendido pero no tiene modelo.");
    ai.hold();
    click("Descargar", 1);
    run_until([&] { return shows("Descargando qwen3:8b…"); });
    EXPECT_FALSE(find("Descargar"));
    // The model becomes the chosen one when its download ends, not when it starts.
    EXPECT_EQ(saved().ollama_modelo, "");
    ai.release();
    finish_jobs();
    expect_shown("qwen3:8b listo");
    EXPECT_EQ(saved().ollama_modelo, "qwen3:8b");

    click("+ modelo");
    click("qwen2.5vl:7b · ≈6 GB · lee fotos de listas y tickets");
    finish_jobs();
    // A model for reading photos is downloaded beside the chosen one and does not replace it.
    EXPECT_EQ(saved().ollama_modelo, "qwen3:8b");
    click("+ modelo");
    EXPECT_TRUE(shows("tickets (ya lo tienes)"));
    click("llama3.2:3b · ≈2.0 GB · El más chico · PCs modestas");
    finish_jobs();
    expect_shown("✔ Ollama encendido · 3 modelos");

    click("llama3.2:3b");
    click("qwen3:8b");
    EXPECT_EQ(saved().ollama_modelo, "qwen3:8b");

    // The failure comes inside the reply's body; the model chosen before must survive it.
    ai.server().on("/ollama/api/pull", Reply{.chunks = {R"({"error":"sin espacio en disco"})"}});
    click("+ modelo");
    click("gemma3:4b · ≈3.3 GB · Alternativa ligera de Google");
    finish_jobs();
    expect_shown("sin espacio en disco");
    EXPECT_EQ(saved().ollama_modelo, "qwen3:8b");
}

TEST_F(AiSettings, ConnectsClaudeDesktopWhereItIsInstalled) {
    constexpr std::string_view CONNECT = "Conectar con Claude Desktop (sin clave)";
    config.ia.proveedor = "claude";
    open();
    EXPECT_FALSE(find(CONNECT));

    const Path file = *claude_desktop_config_path();
    // Broken content still gets the button offered; the click is what reports that the file cannot
    // be read.
    sandbox.write(file, "{roto");
    open();
    expect_shown(CONNECT);
    click(CONNECT);
    EXPECT_THAT(status(), HasSubstr("no se pudo leer"));

    sandbox.write(file, "{}");
    // The file is read again at the click, so a repaired one connects without reopening the tab.
    click(CONNECT);
    EXPECT_THAT(status(), HasSubstr("Conectado."));
    EXPECT_THAT(sandbox.read(file), HasSubstr("--mcp"));
    expect_shown("✔ Claude Desktop ya está conectado");
}

TEST_F(AiSettings, ListsTheModelsOfAnotherServiceAndForgetsThemWithIt) {
    open();
    click("Otra IA");
    // Clicking the current choice opens the list, which holds a hint until models are fetched;
    // Escape closes it again.
    click("(automático)");
    EXPECT_TRUE(find("Toca ↻ para ver los modelos"));
    press(Key::Escape);
    click("↻");
    finish_jobs();
    expect_shown("✔ 1 modelos disponibles");
    click("(automático)");
    click("qwen3:4b");
    EXPECT_EQ(saved().otra_modelo, "qwen3:4b");

    // A new service brings its own address and clears key, model and model list, which belonged to
    // the old one.
    click("ChatGPT (OpenAI)");
    click("LM Studio (en tu PC, gratis)");
    EXPECT_EQ(saved().otra_url, app().services.lmstudio);
    EXPECT_EQ(saved().otra_clave + saved().otra_modelo, "");
    EXPECT_THAT(app().model_names, IsEmpty());
    EXPECT_FALSE(find("Clave API"));
    expect_shown("Abre LM Studio");
    set_status({.lmstudio_running = true});
    expect_shown("✔ LM Studio está abierto");
}

TEST_F(AiSettings, AServiceThatAnswersAPageSaysSo) {
    ai.server().on("/openai/models", Reply{"<!doctype html><title>Entrar</title>"});
    config.ia.proveedor = "otra";
    open();
    click("↻");
    finish_jobs();
    // A web page is no JSON, so the parser's message is what the user sees.
    expect_shown("no respondió: Failed to read JSON: expected value at line 1 column 1");
}

TEST_F(AiSettings, DropsAModelListThatArrivesAfterAnotherServiceWasChosen) {
    std::latch chosen(1);
    // The reply waits until another service is chosen. The latch must open before finish_jobs, or
    // the request could not end.
    ai.server().on("/openai/models", [&](const Received&) {
        chosen.wait();
        return json_reply(R"({"data": [{"id": "de-antes"}]})");
    });
    config.ia.proveedor = "otra";
    open();
    click("↻");
    EXPECT_TRUE(shows("Consultando…"));
    click("ChatGPT (OpenAI)");
    click("Groq");
    chosen.count_down();
    finish_jobs();

    EXPECT_THAT(app().model_names, IsEmpty());
    // The late list is dropped, and the notice of a request under way must not stay behind either.
    EXPECT_FALSE(shows("Consultando…") || shows("modelos disponibles"));
    fill("pega tu clave", "de-groq");
    EXPECT_EQ(saved().otra_clave, "de-groq");

    // Choosing it again starts it afresh.
    click("Groq");
    // The first click opens the list of services, this one picks the service already in use, which
    // clears its key.
    click("Groq");
    EXPECT_EQ(saved().otra_clave, "");
}

}  // namespace
}  // namespace quilora::test
