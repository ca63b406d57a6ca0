/*
 * Requests a product's page and sorts the outcome into gone, without a price, or a full reading,
 * using the page's og image wherever the reading brings none.
 */
#include "sources/page_check.h"

#include "sources/page/product_address.h"
#include "sources/store_page.h"

namespace quilora {
namespace {

// Needs both a link and a page address that parses, because the link is resolved against that
// address.
std::optional<std::string> read_page_image(const StorePage& page) {
    const std::optional<std::string> link = read_og_image(page.body);
    const std::optional<Url> base = parse_url(page.url);
    return link && base ? resolve_picture(*base, *link) : std::nullopt;
}

}  // namespace

PageCheck check_product_page(std::string_view url) {
    const PageResult page = request_store_page(url);
    if (!page) return PageWithoutPrice{};
    // Must precede the general test for errors, which would otherwise report a removed product as
    // merely lacking a price.
    if (page->status == 404 || page->status == 410) return PageGone{};
    if (page->status >= 400) return PageWithoutPrice{};

    std::optional<ProductReading> reading = read_meta_price(page->body, page->url);
    if (!reading) return PageWithoutPrice{read_page_image(*page)};
    if (!reading->image) reading->image = read_page_image(*page);
    return *reading;
}

}  // namespace quilora
