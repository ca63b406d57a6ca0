#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quilora {

// What a store's home page tells of how to search it.
struct SearchHints {
    // Absolute http(s) addresses holding "{q}", the likeliest first, each once.
    std::vector<std::string> addresses;
    // The path under which the shop lives, without the last "/".
    std::string folder;
    bool vtex = false;
    bool shopify = false;
};

SearchHints read_search_hints(std::string_view html, std::string_view page_url);

}  // namespace quilora
