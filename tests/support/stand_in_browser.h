#pragma once

#include "base/text.h"
#include "support/fake_store.h"
#include "support/stand_in_command.h"

namespace quilora::test {

// A shell script as the browser that the program finds first.
inline StandInCommand stand_in_browser(const Sandbox& sandbox, std::string_view script) {
    return StandInCommand(sandbox, "microsoft-edge", script);
}

// The real Chromium, kept from reaching anything but loopback. The script runs before it.
inline StandInCommand offline_chromium(const Sandbox& sandbox, std::string script = "") {
    script +=
        "\nexec chromium --no-proxy-server "
        R"(--host-resolver-rules="MAP * ~NOTFOUND, EXCLUDE 127.0.0.1" "$@")";
    return stand_in_browser(sandbox, script);
}

// Fails at once without a window, so that only the kept browser can read a page.
inline StandInCommand chromium_only_with_a_window(const Sandbox& sandbox) {
    return offline_chromium(sandbox, R"(case "$*" in *--dump-dom*) exit 1 ;; esac)");
}

// From now on the store's search lists these to a browser with a window, and blocks anyone else.
inline void sell_only_to_browsers(FakeStore& store, const std::vector<FakeProduct>& products) {
    store.server().on("/buscar", [page = results_page(products)](const Received& request) {
        const bool has_window = contains(request.headers.at("user-agent"), " Chrome/");
        return has_window ? Reply{.body = page} : Reply{.status = 403};
    });
}

// Any process whose command line names the test's own folder.
inline bool is_browser_running(const Sandbox& sandbox) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        if (contains(sandbox.read(entry.path() / "cmdline"), path_text(sandbox.root()))) {
            return true;
        }
    }
    return false;
}

}  // namespace quilora::test
