/*
 * Runs one page through the same readers for either a saved file or a live address, and formats
 * what they find as text. Both reports give the full count of offers but list only the first few.
 * Failures become text or empty results as well, so the caller always has something to print.
 */
#include "app/shell/page_test_modes.h"

#include <ranges>

#include "base/numbers.h"
#include "base/text.h"
#include "sources/browser.h"
#include "sources/page_reader.h"

namespace quilora {
namespace {

constexpr std::string_view PLACEHOLDER_ADDRESS = "https://example.com/";
constexpr int SAVED_PAGE_OFFERS = 15;
constexpr int ADDRESS_OFFERS = 10;

// A file that cannot be read and one that is not valid UTF-8 both come out empty, and the report
// then counts no products.
std::string read_page(const Path& file) {
    std::string page = read_file(file).value_or("");
    return is_valid_utf8(page) ? page : "";
}

// A diagnosis copy begins "<!-- {address} · {time} -->".
std::string_view saved_page_address(std::string_view page) {
    constexpr std::string_view OPENING = "<!-- ";
    if (!page.starts_with(OPENING)) return PLACEHOLDER_ADDRESS;
    return split(split_lines(page).front().substr(OPENING.size()), ' ').front();
}

// A price of 99.5 with a list price of 120 gives "$99.50 (antes $120.00)"; without a list price
// only the first part is left.
std::string price_text(double price, std::optional<double> list_price) {
    if (!list_price) return "$" + format_decimal(price, 2);
    return fmt::format("${} (antes ${})", format_decimal(price, 2), format_decimal(*list_price, 2));
}

std::string product_line(std::string_view page, std::string_view address) {
    const std::optional<ProductReading> product = read_meta_price(page, address);
    if (!product) return "";
    // The product's own photo wins, then the page's `og:image`; if both are missing a dash is
    // printed.
    const std::optional<std::string> photo = product->image ? product->image : read_og_image(page);
    return fmt::format("página de producto: {} · foto: {}\n",
                       price_text(product->price, product->list_price), photo.value_or("-"));
}

}  // namespace

std::string report_saved_page(const Path& file) {
    const std::string page = read_page(file);
    const std::string_view address = saved_page_address(page);
    const std::vector<Offer> offers = parse_results_page(page, address, "");

    // Empty when the page does not read as a single product, so the report then begins with the
    // count.
    std::string report = product_line(page, address);
    report += fmt::format("{} productos con precio (de {})\n", offers.size(), address);
    for (const Offer& offer : offers | std::views::take(SAVED_PAGE_OFFERS)) {
        report += fmt::format("  {} · {} · {} · foto: {}\n", offer.name,
                              price_text(offer.price, offer.list_price), offer.url,
                              offer.image.value_or("-"));
    }
    return report;
}

std::string report_address(std::string_view url, bool visible) {
    const Result<std::string> page =
        visible ? fetch_page_devtools(url, "prueba") : fetch_page_dump_dom(url);
    // Comes before the error check, so that a failed fetch leaves no browser behind either.
    close_browser_session();
    if (!page) return fmt::format("ERROR: {}\n", page.error().text);

    const std::vector<Offer> offers = parse_results_page(*page, url, "");
    std::string report =
        fmt::format("OK: {} caracteres, {} productos con precio\n", page->size(), offers.size());
    for (const Offer& offer : offers | std::views::take(ADDRESS_OFFERS)) {
        report +=
            fmt::format("  {} · ${} · {}\n", offer.name, format_decimal(offer.price, 2), offer.url);
    }
    return report;
}

}  // namespace quilora
