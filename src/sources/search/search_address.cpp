#include "sources/search/search_address.h"

#include "base/text.h"
#include "net/url.h"

namespace quilora {

bool has_query_placeholder(std::string_view address) {
    return contains(address, "{q}") || contains(address, "{q-}");
}

std::string fill_search_address(std::string_view address, std::string_view query) {
    const std::string folded = fold_accents_lower(query);
    const std::string hyphenated = percent_encode(join(split_words(folded), "-"));
    return replace_all(replace_all(trim(address), "{q-}", hyphenated), "{q}",
                       percent_encode(trim(query)));
}

}  // namespace quilora
