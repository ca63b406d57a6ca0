#pragma once

#include <string_view>

#include "sources/store_page.h"

namespace quilora {

// Whether a browser could open a window here.
bool has_display();

// Reads the page in a browser whose window is off the screen. The browser is started on first use
// and kept until `close_browser_session`; it reads one page at a time.
PageResult read_with_kept_browser(std::string_view url, std::string_view store_name);

}  // namespace quilora
