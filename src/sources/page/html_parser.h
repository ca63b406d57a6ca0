#pragma once

#include <memory_resource>
#include <string_view>

struct GumboInternalNode;

namespace quilora {

// Runs gumbo within bounds of depth, memory and time, and gives its html element, which lives in
// `memory`; null when the page overran them.
const GumboInternalNode* parse_html(std::string_view html, std::pmr::memory_resource& memory);

}  // namespace quilora
