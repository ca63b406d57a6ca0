#pragma once

#include <string>
#include <string_view>

namespace quilora {

// The share, from 0 to 1, of the query's content words found in the name. Another product that
// only shares the qualifiers, or one of another size or model, stays below 0.5.
float name_similarity(std::string_view query, std::string_view name);
// From this similarity on, a name is of the queried product.
inline constexpr float MIN_SIMILARITY = 0.5F;

// The name is of something made for the queried product rather than the product itself.
bool looks_like_accessory(std::string_view query, std::string_view name);

// An accessory, or other goods that name the product as a flavour, an ingredient or a component.
bool only_mentions_product(std::string_view query, std::string_view name);

// The text sent to the stores for a typed query: as typed, unless it has fraction signs to spell
// out or blanks to collapse, and then folded too.
std::string normalize_query(std::string_view query);

}  // namespace quilora
