#pragma once

#include <cstdint>

#include "net/url.h"
#include "sources/store_page.h"

namespace quilora {

// Loads the page in a tab of the browser that listens on that loopback port, and reads it once its
// scripts have settled. The outer failure is the browser's; the inner one is the store's.
Result<PageResult> read_in_devtools_tab(std::uint32_t port, const Url& url);

}  // namespace quilora
