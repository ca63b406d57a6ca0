#pragma once

#include "sources/page/shown_amounts.h"
#include "sources/page/sighting.h"

namespace quilora {

// The price and list price that a person would read in one product's part of a page, among its
// instalments, shipping costs and savings. Nodes for which `skip` holds are not read.
Quote read_shown_price(const HtmlNode& root, const NodeTest& skip);

}  // namespace quilora
