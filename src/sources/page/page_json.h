#pragma once

#include <vector>

#include "sources/page/html.h"
#include "sources/page/sighting.h"

namespace quilora {

// The products that lie at one path of a page's state.
struct ProductGroup {
    enum class Purpose { Results, Unknown, Suggestions };

    // Going by the keys of the path.
    Purpose purpose = Purpose::Unknown;
    std::vector<Sighting> products;
};

// Every object with a name, an address and a price in the JSON that a page's scripts hold.
std::vector<ProductGroup> read_page_json(const HtmlDocument& document, const Url& base);

}  // namespace quilora
