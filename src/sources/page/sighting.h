#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sources/page/product_address.h"

namespace quilora {

// A price as one reader found it.
struct Quote {
    // 0 when none was found.
    double price = 0;
    std::optional<double> list_price;
    std::optional<bool> in_stock;
    // Picked among amounts that nothing tells apart.
    bool guessed = false;
    // The lowest of several prices.
    bool ranged = false;
    // Not in pesos.
    bool foreign = false;
};

// What one reader saw of one product; any of it may be missing.
struct Sighting {
    ProductAddress address;
    std::string name;
    Quote quote;
    std::optional<std::string> image;
};

// An amount written for machines ("1299.00") or for people ("$1,299.00"); 0 when it is none.
double parse_stated_price(std::string_view text);
// An unstated currency is the peso.
bool is_foreign_currency(std::string_view code);
// "https://schema.org/InStock", "out of stock" and their like.
std::optional<bool> parse_availability(std::string_view text);
// Of two variants or sellers of a product: one with a price in pesos, then one that can be bought,
// then the cheaper.
const Quote& better_quote(const Quote& first, const Quote& second);

}  // namespace quilora
