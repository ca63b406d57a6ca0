#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/files.h"
#include "settings/config.h"

namespace quilora {

// Lets store searches use, or not, the headless and the off-screen browser, as the settings say.
void set_browser_switches(const Config& config);

std::optional<Path> find_browser();

// The page as a one-shot headless browser draws it.
Result<std::string> fetch_page_dump_dom(std::string_view url);
// The page as the kept off-screen browser draws it.
Result<std::string> fetch_page_devtools(std::string_view url, std::string_view store_name);
// Ends the kept browser, if any, with its whole process tree.
void close_browser_session();

}  // namespace quilora
