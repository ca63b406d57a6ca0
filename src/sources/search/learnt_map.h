#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

// buscadores.json: read once, held for the whole process and safe to use from any thread.
namespace quilora {

using SearchTemplateCache = std::map<std::string, std::string, std::less<>>;
// No value removes the key.
using LearntChanges = std::map<std::string, std::optional<std::string>>;

Result<SearchTemplateCache> parse_search_template_cache(std::string_view text);
Result<std::string> serialize_search_template_cache(const SearchTemplateCache& cache);

std::optional<std::string> find_learnt(std::string_view key);
// Rewrites the file, keeping whatever other processes have put there meanwhile.
void change_learnt(const LearntChanges& changes);

}  // namespace quilora
