/*
 * Finds out which AI programs this computer has and writes the findings into the shared status.
 * probe_ai_setup runs the steps in turn: the other programs, then Ollama, which is started if it
 * is installed but silent, and last the download sizes if no model is known. Each step does its
 * slow work first and then makes a brief update, because the status is locked while an update
 * runs.
 */
#include "ai/setup_probe.h"

#include "ai/local_models.h"
#include "ai/service_request.h"
#include "base/clock.h"
#include "base/numbers.h"
#include "base/product.h"
#include "base/stop.h"
#include "base/text.h"
#include "platform/process.h"

namespace quilora {
namespace {

// 30 pauses of 700 ms give the server about 21 seconds to come up, plus the time that the requests
// themselves take.
constexpr int START_TRIES = 30;
constexpr Milliseconds START_PAUSE{700};

void probe_other_programs(const SharedAiSetup& setup, const Services& services) {
    const std::optional<Path> config = claude_desktop_config_path();
    std::error_code missing;
    // The folder is enough to count the program as found, as its configuration file may not exist
    // yet. The error_code overload makes a failed check come out as false instead of throwing.
    const bool found = config && std::filesystem::is_directory(config->parent_path(), missing);
    // A file that cannot be read counts as empty, hence as not connected.
    const bool connected = found && contains(read_file(*config).value_or(""), APP_ID);
    const HttpResult lmstudio =
        send_request(as_probe({.url = endpoint(services.lmstudio, "/models")}));

    setup.update([&](AiSetupStatus& status) {
        status.claude_desktop_found = found;
        status.claude_desktop_connected = connected;
        // An error in the body still means that something answered at that address, which is all
        // this flag tells.
        status.lmstudio_running = lmstudio || lmstudio.error().in_body;
    });
}

// Whether the server answers; its models are noted when it does.
bool meet_ollama(const SharedAiSetup& setup, std::string_view ollama_url) {
    const auto models = list_local_models(ollama_url);
    if (!models) return false;
    setup.update([&](AiSetupStatus& status) {
        status.ollama_installed = true;
        status.ollama_running = true;
        status.models = *models;
    });
    return true;
}

// A new installation is not on this process's PATH, so its usual folders come first.
std::optional<Path> find_ollama(System system) {
    std::vector<Path> candidates;
    if (system == System::Windows) {
        if (const auto local = get_env("LOCALAPPDATA")) {
            candidates.push_back(to_path(*local) / "Programs" / "Ollama" / "ollama.exe");
        }
        if (const auto programs = get_env("ProgramFiles")) {
            candidates.push_back(to_path(*programs) / "Ollama" / "ollama.exe");
        }
    }
    // With no candidates, as on systems other than Windows, the search falls through to the PATH.
    const std::optional<Path> installed = find_existing_file(candidates);
    return installed ? installed : find_on_path("ollama");
}

// Success means that the server answered, not merely that the program was launched. Each try asks
// through meet_ollama, so by then the models are already in the status.
Result<void> start_ollama(const SharedAiSetup& setup, std::string_view ollama_url,
                          const Path& program) {
    setup.update([](AiSetupStatus& status) { status.busy = "Encendiendo Ollama…"; });
    if (const auto started = start_detached({program, {"serve"}}); !started) {
        return fail("no se pudo encender Ollama: {}", started.error().text);
    }
    for (int tries = 0; tries < START_TRIES; ++tries) {
        // The pause comes before the request because a server just launched needs a moment before
        // it can answer.
        pause_for(START_PAUSE);
        if (!meet_ollama(setup, ollama_url)) continue;
        setup.update([](AiSetupStatus& status) { status.notice = "Ollama se encendió solo"; });
        return {};
    }
    return fail("Ollama se abrió pero no contesta; ciérralo desde la bandeja y toca ↻");
}

Result<void> probe_ollama(const SharedAiSetup& setup, std::string_view ollama_url, System system) {
    // A request that was given up says nothing of the server, and is no reason to start another.
    if (meet_ollama(setup, ollama_url) || stop_requested()) return {};

    const std::optional<Path> program = find_ollama(system);
    // Both flags are set even when nothing was found, so that they stop being undecided. A missing
    // program is a finding and not an error, hence the plain return below.
    setup.update([&](AiSetupStatus& status) {
        status.ollama_installed = program.has_value();
        status.ollama_running = false;
    });
    if (!program) return {};
    return start_ollama(setup, ollama_url, *program);
}

// HEAD brings the headers without the installer itself, and the size is read from them.
std::optional<std::uint64_t> get_installer_size(const Services& services) {
    const HttpResult answer =
        send_request(as_probe({.method = "HEAD", .url = services.ollama_installer}));
    if (!answer) return std::nullopt;
    return parse_u64(answer->header("content-length"));
}

void measure_downloads(const SharedAiSetup& setup, const Services& services) {
    const std::optional<std::uint64_t> installer_size = get_installer_size(services);
    std::vector<std::pair<std::string, std::uint64_t>> model_sizes;
    for (const RecommendedModel& model : RECOMMENDED_MODELS) {
        // A model whose size is not obtained is left out, so sizes must be looked up by name and
        // not by position in RECOMMENDED_MODELS.
        if (const auto size = get_registry_model_size(model.name, services)) {
            model_sizes.emplace_back(model.name, *size);
        }
    }
    setup.update([&](AiSetupStatus& status) {
        status.installer_size = installer_size;
        status.model_sizes = std::move(model_sizes);
    });
}

}  // namespace

void probe_ai_setup(const SharedAiSetup& setup, std::string_view ollama_url,
                    const Services& services, System system) {
    // `progress` is left alone: it belongs to a download that may be running meanwhile.
    setup.update([](AiSetupStatus& status) {
        status.busy = "Buscando Ollama…";
        status.error.reset();
    });
    probe_other_programs(setup, services);
    const Result<void> probed = probe_ollama(setup, ollama_url, system);
    setup.update([&](AiSetupStatus& status) {
        status.busy.reset();
        // The error was cleared at the start, so one that is set now comes from this probe or from
        // another step running meanwhile.
        if (!probed) status.error = probed.error().text;
    });
    // Measured after `busy` is cleared, so these requests do not hold up the result of the probe.
    if (setup.snapshot().models.empty()) measure_downloads(setup, services);
}

// Without APPDATA, a variable that Windows sets, there is no path to give.
std::optional<Path> claude_desktop_config_path() {
    const std::optional<std::string> app_data = get_env("APPDATA");
    if (!app_data) return std::nullopt;
    return to_path(*app_data) / "Claude" / "claude_desktop_config.json";
}

}  // namespace quilora
