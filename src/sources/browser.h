#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "settings/config.h"

namespace quilora {

// Whether store searches may use the headless browser, and after it the off-screen one.
struct BrowserSwitches {
    bool navegador_auto = true;
    bool navegador_visible = false;
};

// For the whole process, from any thread.
void set_browser_switches(const Config& config);
BrowserSwitches get_browser_switches();

// Edge or Chrome; outside Windows also Chromium.
std::optional<Path> find_browser(System system = current_system());

// The page as a one-shot headless browser draws it.
Result<std::string> fetch_page_dump_dom(std::string_view url);
// The page as the kept off-screen browser draws it.
Result<std::string> fetch_page_devtools(std::string_view url, std::string_view store_name);
// Ends the kept browser, if any, with its whole process tree.
void close_browser_session();

}  // namespace quilora
