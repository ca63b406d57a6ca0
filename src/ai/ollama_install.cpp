/*
 * Installs Ollama on Windows and can go on to download a model. The installer goes to a private
 * temporary folder, its signer is checked, it runs without windows, and a probe then refreshes the
 * shared setup status. The order matters: nothing runs before the signer is verified, and the
 * model is pulled only if the probe finds the server running. Inner steps return errors, which
 * install_ollama writes into the status as the end of the step.
 */
#include "ai/ollama_install.h"

#include <cerrno>
#include <fstream>

#include "ai/local_models.h"
#include "ai/service_request.h"
#include "ai/setup_probe.h"
#include "base/lists.h"
#include "net/url.h"
#include "platform/process.h"
#include "platform/signature.h"

namespace quilora {
namespace {

// Whole names: anyone can get a certificate for a name that merely holds the word.
constexpr std::string_view OLLAMA_SIGNERS[] = {"Ollama Inc.", "Ollama, Inc.", "Ollama Inc",
                                               "Ollama"};

// Every report of progress wakes the window.
constexpr std::uint64_t PROGRESS_STEP = 256 << 10;

// Reads errno, so it must be called right after the failed file operation, before another call can
// change it.
Error last_file_failure() {
    return describe_failure({errno, std::generic_category()});
}

// The file goes first, because remove() deletes a folder only when it is empty. Errors are
// ignored: a leftover file must not replace the result that the caller reports.
void discard_installer(const Path& installer) {
    std::error_code ignored;
    std::filesystem::remove(installer, ignored);
    std::filesystem::remove(installer.parent_path(), ignored);
}

HttpRequest installer_request(const Services& services) {
    // Only an address of this very computer crosses no network, and so may go without https.
    const std::optional<Url> url = parse_url(services.ollama_installer);
    // An address that cannot be parsed does not count as local, so it still requires https.
    return as_long_transfer(
        {.url = services.ollama_installer, .https_only = !url || !url->is_loopback()});
}

Result<void> download_installer(const SharedAiSetup& setup, const Path& installer,
                                const Services& services) {
    std::ofstream file(installer, std::ios::binary);
    if (!file) return last_file_failure();

    std::optional<Error> write_failure;
    std::uint64_t done = 0;
    // Zero makes the first piece report at once, which also gives the status its real total.
    std::uint64_t next_report = 0;
    HttpRequest request = installer_request(services);
    request.on_body = [&](std::string_view piece, std::optional<std::uint64_t> length) {
        if (!file.write(piece.data(), std::ssize(piece))) write_failure = last_file_failure();
        done += piece.size();
        // After a report at 100'000 bytes the next comes at 362'144 or later. The last piece
        // reports in any case when the length is known.
        if (done >= next_report || done == length) {
            next_report = done + PROGRESS_STEP;
            setup.update([&](AiSetupStatus& status) {
                status.progress = {done, length.value_or(0)};
            });
        }
        // False stops the transfer, since the rest could not be stored.
        return !write_failure;
    };
    const HttpResult answer = send_request(request);
    // Looked at before the answer, which can fail just because the callback stopped it and would
    // hide the real cause.
    if (write_failure) return *write_failure;
    if (!answer) {
        const HttpError& error = answer.error();
        if (error.in_body) return fail("se cortó la descarga: {}", error.text);
        return fail("no se pudo descargar Ollama: {}", error.text);
    }
    // Closing writes out what is still buffered, so a full disk may show only here. It also
    // releases the file before it is checked and run.
    file.close();
    if (!file) return last_file_failure();
    return {};
}

Result<void> download_and_install(const SharedAiSetup& setup, const Services& services) {
    const Result<Path> folder = make_private_temp_dir("Ollama-");
    if (!folder) return folder.error();
    const Path installer = *folder / "OllamaSetup.exe";
    if (const auto downloaded = download_installer(setup, installer, services); !downloaded) {
        discard_installer(installer);
        return downloaded;
    }
    setup.begin_step("Instalando Ollama (puede pedir permiso de Windows)…");
    // From here on run_ollama_installer decides whether the file is deleted or kept.
    return run_ollama_installer(installer, get_verified_signer(installer));
}

}  // namespace

Result<void> run_ollama_installer(const Path& installer, const std::optional<std::string>& signer) {
    if (!signer || !holds(OLLAMA_SIGNERS, *signer)) {
        discard_installer(installer);
        return fail("el instalador de Ollama no trae una firma válida; descárgalo de ollama.com");
    }
    // The switches silence the installer's windows and questions and keep it from restarting the
    // computer, so its exit code is what tells of a failure.
    const Result<int> exit_code =
        run_detached({installer, {"/VERYSILENT", "/SUPPRESSMSGBOXES", "/NORESTART"}});
    if (!exit_code) return fail("no se pudo correr el instalador: {}", exit_code.error().text);
    if (*exit_code != 0) {
        return fail("el instalador de Ollama no terminó; ábrelo a mano desde tu carpeta temporal");
    }
    discard_installer(installer);
    return {};
}

void install_ollama(const SharedAiSetup& setup, std::string_view ollama_url,
                    const Services& services, System system) {
    if (system != System::Windows) {
        return setup.end_step("instala Ollama desde ollama.com y vuelve a elegirlo aquí");
    }
    // The total is the size found earlier, or 0 while unknown, until the download reports its own.
    setup.begin_step("Descargando Ollama…",
                     DownloadProgress{.total = setup.snapshot().installer_size.value_or(0)});
    if (const auto installed = download_and_install(setup, services); !installed) {
        return setup.end_step(installed.error().text);
    }
    probe_ai_setup(setup, ollama_url, services, system);
}

bool run_ollama_install_job(const SharedAiSetup& setup, std::string_view ollama_url,
                            std::string_view model, const Services& services, System system) {
    install_ollama(setup, ollama_url, services, system);
    // Only a confirmed running server leads to the download; a state still unknown does not.
    return setup.snapshot().ollama_running == true && pull_ollama_model(setup, ollama_url, model);
}

}  // namespace quilora
