#include <gtest/gtest.h>

#include "sources/page_offers.h"

// The cards of a large marketplace's results: each amount written out for screen readers and drawn
// again for the eye, among list prices, instalments, coupons and other sellers' offers.
namespace quilora::test {
namespace {

// "$22,929.46" as such cards print it, with the cents of the drawn copy apart.
std::string twice(std::string_view amount, std::string_view drawn = "") {
    const std::string_view eye = drawn.empty() ? amount : drawn;
    const std::size_t point = eye.find('.');
    return fmt::format(
        R"(<span class="a-price"><span class="a-offscreen">${}</span><span aria-hidden="true">)"
        R"(<span class="a-price-symbol">$</span><span class="a-price-whole">{}<span )"
        R"(class="a-price-decimal">.</span></span><span class="a-price-fraction">{}</span>)"
        "</span></span>",
        amount, eye.substr(0, point), eye.substr(point + 1));
}

std::string struck(std::string_view label, std::string_view amount) {
    return fmt::format(
        R"(<div aria-hidden="true"><span class="a-color-secondary">{0}</span> <span class="a-price )"
        R"(a-text-price" data-a-strike="true"><span class="a-offscreen">${1}</span><span )"
        R"(aria-hidden="true">${1}</span></span></div>)",
        label, amount);
}

TEST(MarketplaceCards, AnAmountShownTwiceIsReadOnceWithTheWordsAroundBoth) {
    const struct {
        std::string_view what;
        std::string markup;
        // Empty for no offer.
        std::string_view prices;
    } cases[] = {
        {"an instalment", twice("1,200.00") + "<p>" + twice("100.00") + " x 12 meses</p>", "1200"},
        {"a price per unit", twice("289.00") + "<p>(" + twice("12.04") + "/unidad)</p>", "289"},
        {"another seller's offer",
         twice("1,200.00") + "<p>Más opciones de compra<br>" + twice("999.00") + "</p>", "1200"},
        {"a struck list price far above the price", twice("299.00") + struck("", "1,499.00"),
         "299 < 1499"},
        {"copies that differ", twice("1,299.00", "1,199.00"), ""},
        {"copies of the list price that differ",
         twice("1,200.00") + "<p>Precio de lista: " + twice("1,500.00", "1,600.00") + "</p>", ""},
        {"other names for the copy for screen readers",
         R"(<p><span class="visually-hidden">$1,200.00</span><span aria-hidden="true">$1,200)"
         R"(</span></p><p><span class="sr-only">$100.00</span><b aria-hidden="true">$100</b> )"
         "al mes</p>",
         "1200"},
        {"words only in the copy for screen readers",
         R"(<p><del aria-hidden="true">$250.00</del> <span class="screen-reader-text">El precio )"
         R"(original era: $250.00.</span><ins aria-hidden="true">$199.00</ins><span )"
         R"(class="screen-reader-text">El precio actual es: $199.00.</span></p>)",
         "199 < 250"},
    };
    for (const auto& [what, markup, prices] : cases) {
        const Lines expected = {fmt::format("Taladro | {} | /t", prices)};
        EXPECT_EQ(offers_on(card("Taladro", "/t", markup)), prices.empty() ? Lines() : expected)
            << what;
    }
}

}  // namespace
}  // namespace quilora::test
