#pragma once

#include <vector>

#include "sources/page/html.h"
#include "sources/page/sighting.h"

namespace quilora {

// The part of a page that shows one product.
struct Card {
    const HtmlNode* root = nullptr;
    // The first of its links to the product.
    const HtmlNode* link = nullptr;
    bool pictured = false;
    Sighting sighting;
};

// In document order. A card whose amounts cannot be told apart has no price.
std::vector<Card> read_cards(const HtmlDocument& document, const Url& base);

}  // namespace quilora
