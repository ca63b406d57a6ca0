#pragma once

#include <vector>

#include "sources/page/cards.h"

namespace quilora {

// The products of a hand-written list, which has no cards: lines or rows side by side, each with a
// link and a price. In document order.
std::vector<Card> read_plain_rows(const HtmlDocument& document, const Url& base);

}  // namespace quilora
