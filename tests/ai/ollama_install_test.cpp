/*
 * Runs the job that downloads and starts the Ollama installer, in the cases where it must stop
 * early. `install` passes the system explicitly, so the Windows path is tested on other systems
 * too, and after every run it checks that the job is no longer busy and that its folder is empty.
 */
#include "ai/ollama_install.h"

#include "ai/watched_setup.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class OllamaInstall : public WatchedSetup {
protected:
    // The error that it ends with.
    std::string install(System system = System::Windows) {
        run_ollama_install_job(setup, services.ollama, "qwen3:4b", services, system);
        EXPECT_FALSE(status().busy || status().progress);
        EXPECT_TRUE(std::filesystem::is_empty(sandbox.root()));
        return status().error.value_or("");
    }

    // Sends temporary files to the sandbox, where `install` can see whether any was left.
    const ScopedEnv temporary_folder{"TMPDIR", path_text(sandbox.root())};
};

TEST_F(OllamaInstall, AnUnsignedDownloadIsFollowedToItsEndAndThenDeleted) {
    constexpr std::uint64_t SIZE = 1'000'000;
    server.on("/ollama_installer", Reply{std::string(SIZE, 'x')});
    // A wrong estimate on purpose: progress starts at 0 of 7 and has to end with the real
    // 1,000,000.
    setup.update([](AiSetupStatus& known) { known.installer_size = 7; });

    EXPECT_EQ(install(),
              "el instalador de Ollama no trae una firma válida; descárgalo de ollama.com");
    EXPECT_THAT(steps, ElementsAre("Descargando Ollama…",
                                   "Instalando Ollama (puede pedir permiso de Windows)…"));
    ASSERT_GT(progress.size(), 3U);
    EXPECT_EQ(progress.front(), (DownloadProgress{0, 7}));
    EXPECT_EQ(progress.back(), (DownloadProgress{SIZE, SIZE}));
    // The installer was the one thing requested: after the refused signature no model is pulled.
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST_F(OllamaInstall, ADownloadThatFailsLeavesNothingBehind) {
    // Nothing is registered for the installer yet, so this download fails at its first answer; the
    // next one breaks off midway.
    EXPECT_THAT(install(), StartsWith("no se pudo descargar Ollama: "));

    server.on("/ollama_installer", Reply{.body = "MZ", .break_off = true});
    EXPECT_THAT(install(), StartsWith("se cortó la descarga: "));

    services.ollama_installer = "http://ollama.invalid/OllamaSetup.exe";
    EXPECT_THAT(install(), HasSubstr("la dirección no es válida"));
}

TEST_F(OllamaInstall, OffWindowsNothingIsDownloaded) {
    EXPECT_THAT(install(System::Posix), HasSubstr("ollama.com"));
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace quilora::test
