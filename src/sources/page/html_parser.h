#pragma once

#include <memory_resource>
#include <string_view>
#include <vector>

struct GumboInternalNode;

namespace quilora {

struct ParsedHtml {
    // The html element; null when the page overran the parser's bounds.
    const GumboInternalNode* root = nullptr;
    // Views into the page. In the tree, the text of a script is its index here.
    std::vector<std::string_view> scripts;
    // The page stops short of its end, so its last element may lack what followed.
    bool cut_off = false;
};

// Runs gumbo within bounds of depth, memory and time. The tree lives in `memory`.
ParsedHtml parse_html(std::string_view html, std::pmr::memory_resource& memory);

}  // namespace quilora
