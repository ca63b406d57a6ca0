#pragma once

#include <optional>

#include "sources/page/html.h"
#include "sources/page/sighting.h"

// What the markup of a product's own page says of it. The sightings have no address.
namespace quilora {

// The product item that holds the page's heading, or else the only one, unless it is a card.
std::optional<Sighting> read_microdata(const HtmlDocument& document, const Url& base);
// Open Graph's product tags.
std::optional<Sighting> read_meta_tags(const HtmlDocument& document, const Url& base);
// The price shown nearest to the page's heading.
Quote read_price_by_heading(const HtmlDocument& document);

// The text of the first h1, or the empty text.
std::string page_heading(const HtmlDocument& document);
std::string_view og_image(const HtmlDocument& document);

}  // namespace quilora
