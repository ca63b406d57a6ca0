#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "sources/page_reader.h"

namespace quilora {

struct PageWithoutPrice {
    std::optional<std::string> image;
};

struct PageGone {};

using PageCheck = std::variant<ProductReading, PageWithoutPrice, PageGone>;

// Fetches a product's page to see what it says now. Blocks.
PageCheck check_product_page(std::string_view url);

}  // namespace quilora
