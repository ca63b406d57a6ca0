#include "sources/browser/kept_browser.h"

#include <thread>

#include "base/lists.h"
#include "base/numbers.h"
#include "base/text.h"
#include "net/url.h"
#include "sources/browser.h"
#include "sources/browser/browser_launch.h"
#include "sources/browser/devtools_tab.h"
#include "sources/browser/slots.h"

namespace quilora {
namespace {

using Kind = StoreFailure::Kind;

constexpr std::chrono::seconds START_TIMEOUT{30};
constexpr Milliseconds START_POLL{50};

struct KeptBrowser {
    BrowserLaunch launch;
    // After the launch, so that it has ended before its profile is given up.
    ChildProcess process;
};

Slots kept_browser_turn(1);
// Apart from the turn, so that closing need not wait for the page being read.
std::mutex kept_browser_mutex;
std::optional<KeptBrowser> kept_browser;

// The browser picks a free loopback port and writes it here.
Path port_file(const BrowserLaunch& launch) {
    return launch.profile / "DevToolsActivePort";
}

Result<void, StoreFailure> ensure_started(std::string_view url) {
    const std::lock_guard lock(kept_browser_mutex);
    if (kept_browser && kept_browser->process.is_running()) return {};
    kept_browser.reset();

    Result<BrowserLaunch, StoreFailure> launch = prepare_browser_launch("con-ventana");
    if (!launch) return launch.error();
    std::error_code ignored;
    std::filesystem::remove(port_file(*launch), ignored);
    append(launch->command.arguments,
           {"--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
            "--window-position=-32000,-32000", "--disable-backgrounding-occluded-windows",
            "--disable-renderer-backgrounding", "--disable-background-timer-throttling",
            "about:blank"});
    Result<ChildProcess> process = ChildProcess::start(launch->command);
    if (!process) return report_browser_fault(url, process.error().text);
    kept_browser = KeptBrowser{std::move(*launch), std::move(*process)};
    return {};
}

// Nothing yet while the browser is starting.
Result<std::optional<std::uint32_t>> read_port() {
    const std::lock_guard lock(kept_browser_mutex);
    if (!kept_browser || !kept_browser->process.is_running()) return fail("el navegador se cerró");
    const std::string text = read_file(port_file(kept_browser->launch)).value_or("");
    return contains(text, "\n") ? parse_u32(collect_digits(text)) : std::nullopt;
}

Result<std::uint32_t> wait_for_port() {
    const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
    while (!stop_requested() && std::chrono::steady_clock::now() < deadline) {
        const Result<std::optional<std::uint32_t>> port = read_port();
        if (!port) return port.error();
        if (*port) return **port;
        std::this_thread::sleep_for(START_POLL);
    }
    return fail("el navegador no abrió su puerto de DevTools");
}

Result<PageResult> read_when_ready(const Url& url) {
    const Result<std::uint32_t> port = wait_for_port();
    if (!port) return port.error();
    return read_in_devtools_tab(*port, url);
}

}  // namespace

bool has_display() {
    return current_system() == System::Windows || !get_env("DISPLAY").value_or("").empty() ||
           !get_env("WAYLAND_DISPLAY").value_or("").empty();
}

PageResult read_with_kept_browser(std::string_view url, std::string_view store_name) {
    const std::optional<Url> address = parse_url(url);
    if (!address) return StoreFailure(Kind::BadAddress);
    if (!has_display()) {
        return StoreFailure(Kind::BrowserFault,
                            "no hay pantalla donde abrir el navegador con ventana");
    }
    const Slots::Slot turn = kept_browser_turn.take();
    if (!turn) return StoreFailure(Kind::Stopped);
    if (const Result<void, StoreFailure> started = ensure_started(url); !started) {
        return started.error();
    }

    Result<PageResult> page = read_when_ready(*address);
    if (page) return std::move(*page);
    // Whatever state it is in, the next page starts from a new browser.
    close_browser_session();
    if (stop_requested()) return StoreFailure(Kind::Stopped);
    StoreFailure fault = report_browser_fault(url, page.error().text);
    fault.text = fmt::format("el navegador no pudo leer {}", store_name);
    return fault;
}

void close_browser_session() {
    const std::lock_guard lock(kept_browser_mutex);
    kept_browser.reset();
}

}  // namespace quilora
