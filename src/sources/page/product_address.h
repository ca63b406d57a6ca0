#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "net/url.h"
#include "sources/page/html.h"

namespace quilora {

// The address of a product, which is its identity.
struct ProductAddress {
    // Absolute and without tracking parameters.
    std::string url;
    // Host, path and a fragment that is a route, in a form fit for comparing.
    std::string place;
    std::map<std::string, std::string> parameters;
};

// What the links of a page are relative to.
Url base_address(const HtmlDocument& document, std::string_view page_url);

// Nothing for a link that leads to no http(s) page.
std::optional<ProductAddress> resolve_product_address(const Url& base, std::string_view link);
// The same place, and no parameter with two values: one link may say more than another.
bool same_product(const ProductAddress& first, const ProductAddress& second);
// False for the home page, a picture, the cart, a wish list and their like.
bool may_be_product(const ProductAddress& address);

std::optional<std::string> resolve_picture(const Url& base, std::string_view link);

}  // namespace quilora
