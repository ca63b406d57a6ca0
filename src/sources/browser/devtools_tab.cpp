#include "sources/browser/devtools_tab.h"

#include <algorithm>
#include <map>

#include "base/json.h"
#include "base/lists.h"
#include "net/http.h"
#include "net/websocket.h"
#include "sources/browser/browser_launch.h"
#include "sources/page/page_kind.h"

namespace quilora {
namespace {

using Steady = std::chrono::steady_clock;

constexpr Milliseconds CALL_TIMEOUT{20'000};
constexpr Milliseconds PAGE_TIMEOUT{20'000};
constexpr Milliseconds POLL_INTERVAL{250};
// How long a page must stay unchanged; longer for a check that a browser may pass by itself.
constexpr Milliseconds QUIET_TIME{1'500};
constexpr Milliseconds QUIET_TIME_WHEN_BLOCKED{8'000};
// A request open for longer is taken for one that never ends.
constexpr Milliseconds REQUEST_PATIENCE{6'000};

// Changes for as long as the page is being drawn; null until it is parsed.
constexpr const char* PROGRESS_SCRIPT =
    "document.readyState == 'loading' ? null : "
    "[location.href, document.readyState, document.body?.innerText.length]";
// Half of a surrogate pair would make the whole answer invalid JSON.
constexpr const char* PAGE_SCRIPT =
    "({url: location.href,"
    "  status: performance.getEntriesByType('navigation')[0]?.responseStatus,"
    "  html: new TextDecoder().decode("
    "      new TextEncoder().encode(document.documentElement?.outerHTML ?? ''))})";

Result<std::string> ask_browser(const char* method, std::string url) {
    HttpResult response = send_request({.method = method, .url = std::move(url)});
    if (!response) return Error{response.error().text};
    return std::move(response->body);
}

// The open tab is used again, because a new one would bring the window to the front.
Result<std::string> find_tab_id(const std::string& origin) {
    const Result<std::string> listed = ask_browser("GET", origin + "/json/list");
    if (!listed) return listed.error();
    const Json::Array targets = parse_json_array(*listed).value_or({});
    const auto is_tab = [](const Json& target) { return target["type"].string() == "page"; };
    if (const Json* tab = find_first(targets, is_tab)) return (*tab)["id"].text();

    const Result<std::string> opened = ask_browser("PUT", origin + "/json/new?about:blank");
    if (!opened) return opened.error();
    return parse_json_value(*opened).value_or({})["id"].text();
}

// The DevTools connection to one tab.
class Tab {
public:
    explicit Tab(WebSocket socket) : socket_(std::move(socket)) {}

    // Null when the tab answers with an error, as it does while a page gives way to the next.
    Result<Json> call(std::string_view method, Json::Object params = {}) {
        const Result<void> sent = send(method, std::move(params));
        if (!sent) return sent.error();
        const Result<std::optional<Json>> reply = listen(CALL_TIMEOUT, last_id_);
        if (!reply) return reply.error();
        if (!*reply) return fail("el navegador no respondió a {}", method);
        return (**reply)["result"];
    }

    Result<Json> evaluate(const char* script) {
        const Result<Json> result =
            call("Runtime.evaluate", {{"expression", script}, {"returnByValue", true}});
        if (!result) return result;
        return (*result)["result"]["value"];
    }

    // Follows the tab's events for that long, or until the reply with that id comes.
    Result<std::optional<Json>> listen(Milliseconds duration,
                                       std::optional<std::uint64_t> id = {}) {
        const Steady::time_point deadline = Steady::now() + duration;
        while (Steady::now() < deadline) {
            const Result<std::optional<std::string>> text = socket_.receive(deadline);
            if (!text) return text.error();
            if (!*text) break;
            Json message = parse_json_value(**text).value_or({});
            if (id && message["id"].unsigned_integer() == id) {
                return std::optional(std::move(message));
            }
            follow_event(message["method"].text(), message["params"]);
        }
        return std::nullopt;
    }

    bool is_fetching() const {
        return std::ranges::any_of(open_requests_, [](const auto& request) {
            return Steady::now() - request.second < REQUEST_PATIENCE;
        });
    }

private:
    Result<void> send(std::string_view method, Json::Object params) {
        return socket_.send(to_json_text(
            Json::Object{{"id", ++last_id_}, {"method", method}, {"params", std::move(params)}}));
    }

    void follow_event(std::string_view event, const Json& params) {
        const std::string type = params["type"].text();
        if (event == "Network.requestWillBeSent" &&
            (type == "XHR" || type == "Fetch" || type == "Script")) {
            open_requests_[params["requestId"].text()] = Steady::now();
        } else if (event == "Network.loadingFinished" || event == "Network.loadingFailed") {
            open_requests_.erase(params["requestId"].text());
        } else if (event == "Page.javascriptDialogOpening") {
            // Nobody sees the dialog, and the page stands still until it is answered.
            (void)send("Page.handleJavaScriptDialog", {{"accept", type == "beforeunload"}});
        }
    }

    WebSocket socket_;
    std::uint64_t last_id_ = 0;
    std::map<std::string, Steady::time_point> open_requests_;
};

Result<Tab> open_tab(std::uint32_t port) {
    const std::string origin = fmt::format("http://127.0.0.1:{}", port);
    const Result<std::string> id = find_tab_id(origin);
    if (!id) return id.error();
    Result<WebSocket> socket = WebSocket::connect(fmt::format("{}/devtools/page/{}", origin, *id));
    if (!socket) return socket.error();

    Tab tab(std::move(*socket));
    const std::pair<const char*, Json::Object> set_up[] = {
        {"Page.enable", {}},
        {"Network.enable", {}},
        {"Page.setDownloadBehavior", {{"behavior", "deny"}}}};
    for (const auto& [method, params] : set_up) {
        if (const Result<Json> done = tab.call(method, params); !done) return done.error();
    }
    return tab;
}

// Waits until the page has stayed the same for `quiet_time`, or the deadline, and reads it.
Result<StorePage> read_once_quiet(Tab& tab, Milliseconds quiet_time, Steady::time_point deadline) {
    Json last_progress;
    Steady::time_point last_change = Steady::now();
    while (Steady::now() < std::min(deadline, last_change + quiet_time)) {
        if (const auto waited = tab.listen(POLL_INTERVAL); !waited) return waited.error();
        const Result<Json> progress = tab.evaluate(PROGRESS_SCRIPT);
        if (!progress) return progress.error();
        if (progress->is_null() || *progress != last_progress || tab.is_fetching()) {
            last_change = Steady::now();
        }
        last_progress = *progress;
    }

    const Result<Json> page = tab.evaluate(PAGE_SCRIPT);
    if (!page) return page.error();
    if ((*page)["html"].text().empty()) return fail("la pestaña no devolvió su página");
    const double status = (*page)["status"].number().value_or(0);
    return StorePage{.url = (*page)["url"].text(),
                     .status = status >= 400 && status < 600 ? static_cast<int>(status) : 200,
                     .body = (*page)["html"].text()};
}

Result<PageResult> load_page(Tab& tab, const Url& url) {
    const Steady::time_point deadline = Steady::now() + PAGE_TIMEOUT;
    const Result<Json> navigation = tab.call("Page.navigate", {{"url", url.text()}});
    if (!navigation) return navigation.error();
    const std::string error = (*navigation)["errorText"].text();
    if (!error.empty()) return PageResult(explain_load_error(error));

    Result<StorePage> page = read_once_quiet(tab, QUIET_TIME, deadline);
    if (page && classify_page(page->status, page->body) == PageKind::Blocked) {
        page = read_once_quiet(tab, QUIET_TIME_WHEN_BLOCKED, deadline);
    }
    if (!page) return page.error();
    // The browser's own pages, those about errors among them, have no web address.
    if (!parse_url(page->url)) return PageResult(StoreFailure(StoreFailure::Kind::Unreachable));
    return PageResult(std::move(*page));
}

}  // namespace

Result<PageResult> read_in_devtools_tab(std::uint32_t port, const Url& url) {
    Result<Tab> tab = open_tab(port);
    if (!tab) return tab.error();
    Result<PageResult> page = load_page(*tab, url);
    // The store's scripts are not left running until the next search.
    if (page) (void)tab->call("Page.navigate", {{"url", "about:blank"}});
    return page;
}

}  // namespace quilora
