#include "sources/browser/browser_launch.h"

#include "base/text.h"
#include "platform/environment.h"
#include "sources/browser.h"
#include "sources/diagnosis.h"

namespace quilora {
namespace {

using Kind = StoreFailure::Kind;

constexpr int MAX_PROFILES = 16;

Command quiet_command(const Path& browser, const Path& profile) {
    Command command{browser,
                    {"--user-data-dir=" + path_text(profile),
                     "--no-first-run",
                     "--no-default-browser-check",
                     "--hide-crash-restore-bubble",
                     "--disable-background-networking",
                     "--disable-background-mode",
                     "--disable-component-update",
                     "--disable-default-apps",
                     "--disable-extensions",
                     "--disable-sync",
                     "--disable-quic",
                     "--disable-breakpad",
                     "--disable-gpu",
                     "--disable-features=Translate,MediaRouter,OptimizationHints",
                     "--deny-permission-prompts",
                     "--password-store=basic",
                     "--mute-audio",
                     "--disk-cache-size=50000000",
                     "--lang=es-MX",
                     "--accept-lang=es-MX,es",
                     "--window-size=1366,900"}};
    // The browser refuses to run as root with its sandbox.
    if (is_running_as_root()) command.arguments.push_back("--no-sandbox");
    return command;
}

}  // namespace

Result<BrowserLaunch, StoreFailure> prepare_browser_launch(std::string_view profile_family) {
    const std::optional<Path> browser = find_browser();
    if (!browser) return StoreFailure(Kind::BrowserFault, "no encontré Edge ni Chrome en esta PC");

    for (int number = 1; number <= MAX_PROFILES; ++number) {
        const Path profile =
            get_data_dir() / "navegador" / fmt::format("{}-{}", profile_family, number);
        Result<FileLock> lock = FileLock::acquire(profile, Milliseconds(0));
        if (!lock) continue;
        // A browser that was killed leaves its own lock behind.
        std::error_code ignored;
        std::filesystem::remove(profile / "SingletonLock", ignored);
        return BrowserLaunch{profile, std::move(*lock), quiet_command(*browser, profile)};
    }
    return StoreFailure(Kind::BrowserFault, "no pude preparar la carpeta del navegador");
}

StoreFailure explain_load_error(std::string_view error) {
    // An error status without a page, or a dropped stream, is how a store turns a browser away.
    const bool refused = contains(error, "ERR_HTTP_RESPONSE_CODE_FAILURE") ||
                         contains(error, "ERR_HTTP2_PROTOCOL_ERROR");
    return StoreFailure(refused ? Kind::Blocked : Kind::Unreachable);
}

StoreFailure report_browser_fault(std::string_view url, std::string_view details) {
    save_browser_log(url, details);
    return StoreFailure(Kind::BrowserFault);
}

}  // namespace quilora
