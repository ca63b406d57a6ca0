#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/offer.h"

// Pages are taken as UTF-8; nothing here fails, whatever the bytes.
namespace quilora {

// What a product's own page says of it.
struct ProductReading {
    double price = 0;
    std::optional<double> list_price;
    std::optional<std::string> image;
    std::optional<bool> in_stock;
};

// The products on a page whose address contains `link_filter`, with name, prices, address, picture
// and stock filled in.
std::vector<Offer> parse_results_page(std::string_view html, std::string_view page_url,
                                      std::string_view link_filter);
std::optional<ProductReading> read_meta_price(std::string_view html, std::string_view page_url);
std::optional<std::string> read_og_image(std::string_view html);

}  // namespace quilora
