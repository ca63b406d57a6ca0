#pragma once

#include <string_view>

#include "sources/store_page.h"

namespace quilora {

// Starts a browser without a window for this one page. At most two run at a time; others wait.
PageResult read_with_headless_browser(std::string_view url);

}  // namespace quilora
