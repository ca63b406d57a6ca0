#pragma once

#include <optional>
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

// What the JSON that a page's scripts hold says of products.
struct PageJson {
    // Every object with a name, an address and a price.
    std::vector<ProductGroup> groups;
    // The product at the page's address, from the records that name it by an identifier that the
    // address ends in; none when they disagree on its price.
    std::optional<Sighting> own;
};

PageJson read_page_json(const HtmlDocument& document, const Url& base,
                        const std::optional<ProductAddress>& page);

}  // namespace quilora
