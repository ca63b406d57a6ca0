#include "sources/search/escalation.h"

#include "sources/browser.h"
#include "sources/browser/kept_browser.h"
#include "sources/store_marks.h"

namespace quilora {
namespace {

using Kind = StoreFailure::Kind;

struct AllowedBrowsers {
    bool headless = false;
    bool kept = false;
};

AllowedBrowsers get_allowed_browsers() {
    const BrowserSwitches switches = get_browser_switches();
    const bool headless = switches.navegador_auto && find_browser();
    return {.headless = headless, .kept = headless && switches.navegador_visible && has_display()};
}

FetchWay first_way(const Fuente& store, AllowedBrowsers allowed) {
    if (allowed.kept && has_store_mark(store, StoreMark::Vis)) return FetchWay::KeptBrowser;
    const bool needs_browser = get_store_read_mode(store) == ReadMode::Browser;
    return allowed.headless && needs_browser ? FetchWay::HeadlessBrowser : FetchWay::Request;
}

std::optional<FetchWay> next_way(FetchWay way, Kind failure, AllowedBrowsers allowed) {
    if (way == FetchWay::Request && allowed.headless &&
        (failure == Kind::Blocked || failure == Kind::Unreadable)) {
        return FetchWay::HeadlessBrowser;
    }
    // Some stores block the headless browser by never answering it.
    if (way == FetchWay::HeadlessBrowser && allowed.kept &&
        (failure == Kind::Blocked || failure == Kind::BrowserFault)) {
        return FetchWay::KeptBrowser;
    }
    return std::nullopt;
}

bool worked(const Attempt& attempt) {
    return attempt || attempt.error().kind == Kind::NoResults;
}

}  // namespace

Attempt escalate(const Fuente& store, const std::function<Attempt(FetchWay)>& attempt_by) {
    const AllowedBrowsers allowed = get_allowed_browsers();
    const FetchWay first = first_way(store, allowed);
    FetchWay way = first;
    Attempt attempt = attempt_by(way);
    while (!attempt) {
        const std::optional<FetchWay> next = next_way(way, attempt.error().kind, allowed);
        if (!next) break;
        way = *next;
        attempt = attempt_by(way);
    }

    if (worked(attempt)) {
        if (way != first) {
            set_store_mark(store, way == FetchWay::KeptBrowser ? StoreMark::Vis : StoreMark::Nav);
        }
    } else if (first != FetchWay::Request && attempt.error().kind == Kind::BrowserFault) {
        // A broken browser should not cost a store that a plain request can read.
        if (Attempt plain = attempt_by(FetchWay::Request); worked(plain)) return plain;
    }
    return attempt;
}

}  // namespace quilora
