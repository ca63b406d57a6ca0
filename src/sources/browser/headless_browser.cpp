#include "sources/browser/headless_browser.h"

#include "base/lists.h"
#include "base/regex.h"
#include "base/text.h"
#include "net/url.h"
#include "sources/browser/browser_launch.h"
#include "sources/browser/slots.h"
#include "sources/diagnosis.h"

namespace quilora {
namespace {

using Kind = StoreFailure::Kind;

constexpr Milliseconds RUN_TIMEOUT{30'000};

Slots headless_slots(2);

enum class Wait { ForScripts, ForLoad };

Result<ProcessOutput> dump_dom(Command command, const Url& url, Wait wait) {
    append(command.arguments, {"--headless=new", "--dump-dom", "--timeout=20000"});
    if (wait == Wait::ForScripts) command.arguments.push_back("--virtual-time-budget=10000");
    command.arguments.push_back(url.text());
    return run_process(command, {.timeout = RUN_TIMEOUT});
}

// Some browsers report a page that did not load; others dump their own error page in its place.
std::optional<std::string_view> find_load_error(const ProcessOutput& output) {
    static const Regex REPORTED(R"(Page load failed: net::(ERR_\w+))");
    static const Regex OWN_PAGE(R"(<body[^>]* class="(?:neterror|ssl)\b)");
    static const Regex SHOWN(R"re((?:class="error-code"[^>]*>|"errorCode":")(?:net::)?(\w+))re");
    if (const auto reported = REPORTED.find(output.err)) return (*reported)[1];
    if (!OWN_PAGE.matches(output.out)) return std::nullopt;
    const auto shown = SHOWN.find(output.out);
    if (shown && (*shown)[1] == "HTTP") return "ERR_HTTP_RESPONSE_CODE_FAILURE";
    return shown ? (*shown)[1] : "";
}

PageResult read_dump(const Url& url, const ProcessOutput& output) {
    if (const std::optional<std::string_view> error = find_load_error(output)) {
        save_browser_log(url.text(), *error);
        return explain_load_error(*error);
    }
    // The blank page is what is left when the store's never arrived.
    const std::string_view page = trim(output.out);
    if (output.timed_out || page.empty() || page == "<html><head></head><body></body></html>") {
        const std::string ending = output.timed_out
                                       ? "se agotó el tiempo"
                                       : fmt::format("terminó con el código {}", output.exit_code);
        return report_browser_fault(url.text(), fmt::format("{}\n{}", ending, output.err));
    }
    return StorePage{.url = url.text(), .body = repair_utf8(page)};
}

}  // namespace

PageResult read_with_headless_browser(std::string_view url) {
    const std::optional<Url> address = parse_url(url);
    if (!address) return StoreFailure(Kind::BadAddress);
    const Slots::Slot slot = headless_slots.take();
    if (!slot) return StoreFailure(Kind::Stopped);
    const Result<BrowserLaunch, StoreFailure> launch = prepare_browser_launch("sin-ventana");
    if (!launch) return launch.error();

    Result<ProcessOutput> output = dump_dom(launch->command, *address, Wait::ForScripts);
    // The wait for scripts never ends on a page that keeps a request open.
    if (output && output->timed_out && !stop_requested()) {
        output = dump_dom(launch->command, *address, Wait::ForLoad);
    }
    if (stop_requested()) return StoreFailure(Kind::Stopped);
    if (!output) return report_browser_fault(url, output.error().text);
    return read_dump(*address, *output);
}

}  // namespace quilora
