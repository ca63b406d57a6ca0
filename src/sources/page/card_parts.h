#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/url.h"
#include "sources/page/html.h"

// The name, picture and stock in a product card.
namespace quilora {

// False for amounts, badges and the texts of buttons.
bool may_be_name(std::string_view text);
// A heading, or an element whose class says it is a name.
bool is_title(const HtmlNode& element);
// The longest text under `root` that may be a name, or the empty text.
std::string longest_name(const HtmlNode& root);
// `links` are those of the card that lead to its product.
std::string read_card_name(const HtmlNode& card, std::span<const HtmlNode* const> links);

// An img element, or one with a background, that is no icon or logo.
bool is_picture(const HtmlNode& element);
// Sees through lazy loading.
std::optional<std::string> picture_address(const HtmlNode& picture, const Url& base);

std::optional<bool> read_card_stock(const HtmlNode& card);

}  // namespace quilora
