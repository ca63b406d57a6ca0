/*
 * Checks what the set-up probe reports about Ollama, LM Studio and the Claude desktop settings,
 * and how it starts an Ollama that is installed but silent. The services are paths on a loopback
 * server, and the program is a shell script in the sandbox that WatchedSetup's status and steps
 * let the tests follow. A test puts its replies and programs in place first, then calls probe and
 * reads the status.
 */
#include "ai/setup_probe.h"

#include "ai/watched_setup.h"
#include "base/stop.h"
#include "support/waiting.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;

class SetupProbe : public WatchedSetup {
protected:
    void probe(System system = System::Posix) {
        probe_ai_setup(setup, services.ollama, services, system);
    }

    // The stand-in notes its arguments beside itself.
    void install_stand_in(const Path& program, std::string_view script = SERVE) {
        sandbox.write(program, script);
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

    // Ollama answers from the third question on, once the program has been started.
    void answer_once_started(const Path& program) {
        server.on("/ollama/api/tags", [=, this, asked = 0](const Received&) mutable {
            const bool up = ++asked >= 3 && eventually([&] {
                return sandbox.read(Path(program) += ".arguments") == "serve\n";
            });
            return json_reply(R"({"models": [{"name": "m"}]})", up ? 200 : 503);
        });
    }

    // The shell puts the script's own path in $0, so the note lands beside the program; echo adds
    // the newline that answer_once_started compares.
    static constexpr std::string_view SERVE = "#!/bin/sh\necho \"$@\" > \"$0.arguments\"\n";
    const Path on_path = sandbox.root() / "bin" / "ollama";
    // Declared after on_path, which it reads. The folder that does not exist comes first, so the
    // search has to go on past it.
    const ScopedEnv path{"PATH", "/no/existe:" + path_text(on_path.parent_path())};
};

TEST_F(SetupProbe, FindsWhatIsRunningAndMeasuresNothingOnceThereIsAModel) {
    list_models(R"([{"name": "b"}, 7, {"name": "a"}])");
    server.on("/lmstudio/models", Reply{"cualquier cosa"});
    sandbox.write(*claude_desktop_config_path(), R"({"mcpServers": {"morvane-quilora": {}}})");
    // The status expected below has no error, so the probe must clear the one left here.
    setup.end_step("un error anterior");

    probe();
    EXPECT_EQ(status(), (AiSetupStatus{.models = {"b", "a"},
                                       .claude_desktop_found = true,
                                       .claude_desktop_connected = true,
                                       .lmstudio_running = true,
                                       .ollama_installed = true,
                                       .ollama_running = true}));
    // One question to Ollama and one to LM Studio; with a model at hand, neither the installer nor
    // the registry is asked.
    EXPECT_EQ(server.requests().size(), 2U);

    sandbox.write(*claude_desktop_config_path(), "{}");
    probe();
    EXPECT_TRUE(status().claude_desktop_found && !status().claude_desktop_connected);
}

TEST_F(SetupProbe, WithoutOllamaItMeasuresTheDownloads) {
    server.on("/ollama/api/tags", Reply{"otro programa"});
    // A folder with the program's name does not count as an installed Ollama.
    std::filesystem::create_directories(on_path);
    server.on("/ollama_installer", Reply{"12345"});
    server.on("/ollama_registry/v2/library/qwen3/manifests/4b", json_reply(R"({"layers": []})"));
    server.on("/ollama_registry/v2/library/qwen3/manifests/8b",
              json_reply(R"({"layers": [{"size": 5000000000}, {"size": -1}, {"size": 7}]})"));

    probe();
    // The installer's size is the length of "12345". For 8b the negative layer is skipped:
    // 5,000,000,000 + 7. The 4b manifest has no layers and so gets no entry.
    EXPECT_EQ(status(), (AiSetupStatus{.installer_size = 5,
                                       .model_sizes = {{"qwen3:8b", 5'000'000'007}},
                                       .ollama_installed = false,
                                       .ollama_running = false}));
    EXPECT_EQ(server.requests().at(2).method, "HEAD");
    EXPECT_EQ(server.requests().back().headers["accept"],
              "application/vnd.docker.distribution.manifest.v2+json");
}

TEST_F(SetupProbe, StartsAnOllamaThatIsOnThePath) {
    install_stand_in(on_path);
    answer_once_started(on_path);
    probe();
    EXPECT_THAT(steps, ElementsAre("Buscando Ollama…", "Encendiendo Ollama…"));
    EXPECT_EQ(status(), (AiSetupStatus{.models = {"m"},
                                       .notice = "Ollama se encendió solo",
                                       .ollama_installed = true,
                                       .ollama_running = true}));
}

TEST_F(SetupProbe, OnWindowsTheInstallersFolderComesBeforeThePath) {
    const Path installed = to_path(*get_env("LOCALAPPDATA")) / "Programs" / "Ollama" / "ollama.exe";
    install_stand_in(installed);
    // This file cannot be run, so the probe would end without a running Ollama if it chose the
    // PATH first.
    install_stand_in(on_path, "no es un programa");
    answer_once_started(installed);
    probe(System::Windows);
    EXPECT_EQ(status().ollama_running, true);
}

TEST_F(SetupProbe, SaysWhyAnInstalledOllamaDoesNotRun) {
    install_stand_in(on_path, "no es un programa");
    probe();
    EXPECT_THAT(status().error.value_or(""), testing::StartsWith("no se pudo encender Ollama: "));

    // This script starts and ends at once, and nothing on the server answers for Ollama.
    install_stand_in(on_path, "#!/bin/sh\n");
    probe();
    // Thirty waits of 700 ms make 21 seconds. The failed start before added none, since a program
    // that cannot be started is not waited for.
    EXPECT_EQ(sandbox.pauses(), std::vector(30, Milliseconds(700)));
    EXPECT_EQ(status(),
              (AiSetupStatus{
                  .error = "Ollama se abrió pero no contesta; ciérralo desde la bandeja y toca ↻",
                  .ollama_installed = true,
                  .ollama_running = false}));
}

TEST_F(SetupProbe, StartsNothingWhileTheProgramCloses) {
    install_stand_in(on_path);
    std::stop_source closing;
    closing.request_stop();
    const StopScope scope(closing.get_token());
    probe();
    EXPECT_THAT(steps, ElementsAre("Buscando Ollama…"));
}

}  // namespace
}  // namespace quilora::test
