#pragma once

#include <vector>

#include "sources/page/cards.h"
#include "sources/page/html.h"

// Tells a page's own content from what a store puts around every page.
namespace quilora {

struct SortedCards {
    std::vector<Sighting> results;
    // Recommended, related or best-selling products.
    std::vector<Sighting> suggestions;
};

// Cards in menus, the cart or banners are in neither list.
SortedCards sort_cards(const HtmlDocument& document, std::vector<Card> cards);

// The text in which the page says that its search found nothing, or null.
const HtmlNode* find_no_results_notice(const HtmlDocument& document);

}  // namespace quilora
