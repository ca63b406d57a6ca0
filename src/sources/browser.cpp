#include "sources/browser.h"

#include <atomic>

#include "sources/browser/headless_browser.h"
#include "sources/browser/kept_browser.h"

namespace quilora {
namespace {

std::atomic<BrowserSwitches> browser_switches;

std::optional<Path> find_windows_browser() {
    std::vector<Path> candidates;
    for (const char* program :
         {"Microsoft/Edge/Application/msedge.exe", "Google/Chrome/Application/chrome.exe"}) {
        for (const char* variable : {"ProgramFiles(x86)", "ProgramFiles", "LOCALAPPDATA"}) {
            const std::string folder = get_env(variable).value_or("");
            if (!folder.empty()) candidates.push_back((to_path(folder) / program).make_preferred());
        }
    }
    return find_existing_file(candidates);
}

std::optional<Path> find_browser_on_path() {
    for (const char* program : {"microsoft-edge", "microsoft-edge-stable", "google-chrome",
                                "google-chrome-stable", "chromium", "chromium-browser"}) {
        if (std::optional<Path> found = find_on_path(program)) return found;
    }
    return std::nullopt;
}

Result<std::string> page_text(PageResult page) {
    if (!page) return Error{page.error().text};
    return std::move(page->body);
}

}  // namespace

void set_browser_switches(const Config& config) {
    browser_switches = {config.navegador_auto, config.navegador_visible};
}

BrowserSwitches get_browser_switches() {
    return browser_switches;
}

std::optional<Path> find_browser(System system) {
    return system == System::Windows ? find_windows_browser() : find_browser_on_path();
}

Result<std::string> fetch_page_dump_dom(std::string_view url) {
    return page_text(read_with_headless_browser(url));
}

Result<std::string> fetch_page_devtools(std::string_view url, std::string_view store_name) {
    return page_text(read_with_kept_browser(url, store_name));
}

}  // namespace quilora
