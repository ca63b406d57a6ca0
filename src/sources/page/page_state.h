#pragma once

#include <vector>

#include "base/json.h"
#include "sources/page/html.h"

namespace quilora {

// The JSON values in a page's scripts that speak of prices, however its framework packs them: as a
// data block, an assignment, a quoted text or a stream. References within them are resolved.
std::vector<Json> find_page_state(const HtmlDocument& document);

}  // namespace quilora
