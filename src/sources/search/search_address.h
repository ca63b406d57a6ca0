#pragma once

#include <string>
#include <string_view>

// A search address stands for every search of a store: "{q}" in it is the query, and "{q-}" its
// words without accents, joined by hyphens.
namespace quilora {

bool has_query_placeholder(std::string_view address);
std::string fill_search_address(std::string_view address, std::string_view query);

}  // namespace quilora
