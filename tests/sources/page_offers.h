/*
 * Turns results pages into short comparable lines and builds the markup that tests feed in, so
 * that a test can state its input and its expected offers side by side.
 */
#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "sources/page_reader.h"

namespace quilora::test {

using Lines = std::vector<std::string>;

// Each offer of a results page as "name | price[ < list price] | address[ | agotado]", with the
// store's own origin left out.
inline Lines offers_on(std::string_view html) {
    Lines lines;
    // The page address lets relative links resolve, and removing its origin turns them back into
    // short paths. Addresses on another host keep theirs. Amounts print without trailing zeros, so
    // "$1,299.50" reads 1299.5.
    for (const Offer& offer : parse_results_page(html, "https://tienda.mx/buscar?q=x", "")) {
        lines.push_back(fmt::format("{} | {}{} | {}{}", offer.name, offer.price,
                                    offer.list_price ? fmt::format(" < {}", *offer.list_price) : "",
                                    replace_all(offer.url, "https://tienda.mx", ""),
                                    is_sold_out(offer) ? " | agotado" : ""));
    }
    return lines;
}

struct PageCase {
    std::string_view what;
    std::string html;
    Lines offers;
};

inline std::string card(std::string_view name, std::string_view link, std::string_view rest) {
    // Arguments are inserted without escaping, so rest can be markup. The link appears twice but
    // stands for one product.
    return fmt::format(
        R"(<div class="item"><a href="{1}"><img src="/foto.jpg"></a><h3><a href="{1}">{0}</a></h3>)"
        "{2}</div>",
        name, link, rest);
}

inline std::string json_ld(std::string_view json) {
    return fmt::format(R"(<script type="application/ld+json">{}</script>)", json);
}

}  // namespace quilora::test
