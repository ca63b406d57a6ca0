/*
 * Builds result cards in the markup of a large marketplace and checks that offers_on picks one
 * price, and a list price where there is one, out of the many amounts on a card. The small
 * builders nest: twice writes an amount, struck and swatches add the surroundings, and listed puts
 * them into a card, with sponsored wrapping its link when needed. Cards are then read as a whole
 * page, so a test covers amounts, names and addresses together. Shorter cases use the plain card
 * from page_offers.h instead, to show that the rules do not hang on this one layout.
 */
#include <gtest/gtest.h>

#include "net/url.h"
#include "sources/page_offers.h"

// The cards of a large marketplace's results: each amount written out for screen readers and drawn
// again for the eye, among list prices, instalments, coupons and other sellers' offers.
namespace quilora::test {
namespace {

// "$22,929.46" as such cards print it, with the cents of the drawn copy apart.
std::string twice(std::string_view amount, std::string_view drawn = "") {
    const std::string_view eye = drawn.empty() ? amount : drawn;
    // The drawn amount must contain a point. Without one, find gives npos, npos + 1 wraps round to
    // 0, and the fraction would repeat the whole amount.
    const std::size_t point = eye.find('.');
    // For "22,929.46" the hidden copy is "$22,929.46" in one piece, while the drawn copy is spread
    // over "$", "22,929", "." and "46". A reader has to join these pieces before it can compare
    // the two copies.
    return fmt::format(
        R"(<span class="a-price"><span class="a-offscreen">${}</span><span aria-hidden="true">)"
        R"(<span class="a-price-symbol">$</span><span class="a-price-whole">{}<span )"
        R"(class="a-price-decimal">.</span></span><span class="a-price-fraction">{}</span>)"
        "</span></span>",
        amount, eye.substr(0, point), eye.substr(point + 1));
}

std::string struck(std::string_view label, std::string_view amount) {
    // Here the outer block is itself aria-hidden and holds both copies, so a reader that dropped
    // everything hidden from screen readers would lose the list price. With an empty label, only
    // the strike markup tells that the amount is an old price.
    return fmt::format(
        R"(<div aria-hidden="true"><span class="a-color-secondary">{0}</span> <span class="a-price )"
        R"(a-text-price" data-a-strike="true"><span class="a-offscreen">${1}</span><span )"
        R"(aria-hidden="true">${1}</span></span></div>)",
        label, amount);
}

std::string swatches(std::string_view slug, int count) {
    std::string links;
    for (int i = 1; i <= count; ++i) {
        // The number is padded to three digits, so the first address ends in B0COLOR001. These
        // links hold no text, only an aria-label and a coloured circle.
        links += fmt::format(
            R"(<a aria-label="Color {1}" class="s-color-swatch-link" href="/{0}/dp/B0COLOR{1:03}/ref=cs">)"
            R"(<span class="s-color-swatch-outer-circle"><span style="background-color:#D0D0D0">)"
            "</span></span></a>",
            slug, i);
    }
    // The closing link repeats the address of the first colour and is the only one here with
    // visible words, which makes it a tempting but wrong name for the product. Its "+3" is fixed
    // and does not follow count.
    return fmt::format(
        R"(<div class="a-row">{}<a class="a-link-normal" href="/{}/dp/B0COLOR001/ref=cs_x">)"
        "<span>+3 otros colores/patrones</span></a></div>",
        links, slug);
}

// Links to the other colours of a product, each a dot that shows nothing but its colour.
std::string colour_dots(int count) {
    std::string dots;
    for (int i = 1; i <= count; ++i) {
        // Zero padding gives each pair of colour digits its two places: for 14 the address ends in
        // C14 and the background is #141414.
        dots += fmt::format(R"(<a href="/Funda/dp/C{0:02}" title="Color {0}" class="color" )"
                            R"(style="background:#{0:02}{0:02}{0:02}"></a>)",
                            i);
    }
    return "<div class=\"colors\">" + dots + "</div>";
}

// One result, with its picture, name, rating and price linked to `link`, and `rest` below them.
std::string listed(std::string_view id, std::string_view name, std::string_view link,
                   std::string_view price, std::string_view rest = "") {
    // The line with "void(0)" uses the delimiter x, because the bracket and quote after the 0
    // would end an ordinary raw string. The rating, the review count and the button put other
    // numbers and words beside the price. An empty price leaves its link in place without text,
    // which lets a test put the only amount of the card in rest.
    return fmt::format(
        R"(<div role="listitem" data-asin="{0}"><div class="s-card-container"><div class="a-section">)"
        R"(<a class="a-link-normal" href="{2}"><img class="s-image" src="/i/{0}.jpg" alt="{1}"></a>)"
        R"(<div class="a-section a-spacing-small"><a class="a-link-normal" href="{2}"><h2>)"
        R"x(<span>{1}</span></h2></a><div class="a-row"><a href="javascript:void(0)" )x"
        R"(role="button"><i class="a-icon a-icon-star-small"><span class="a-icon-alt">4.6 de 5 )"
        R"(estrellas</span></i></a><a href="{2}#customerReviews"><span>1,234</span></a></div>)"
        R"(<div class="a-row"><a class="a-link-normal" href="{2}">{3}</a></div>{4})"
        "<button>Agregar al carrito</button></div></div></div></div>",
        id, name, link, price, rest);
}

std::string sponsored(std::string_view address) {
    // The result goes into an href attribute, so its ampersands are written as entities. Encoding
    // keeps the "?" and "=" of the inner address from mixing with the parameters of the redirect
    // itself.
    return fmt::format("/sspa/click?ie=UTF8&amp;spc=MTo0NTUy&amp;url={}", percent_encode(address));
}

TEST(MarketplaceCards, EachCardGivesItsOwnPriceAmongTheOtherAmountsItShows) {
    // Each card also shows an amount lower than its price, so taking the lowest would fail on all
    // six. The amounts are consistent: 15 payments of 1,528.63 make 22,929.45, one cent under the
    // first price; 2,199.00 less 1,699.99 is the 499.01 saved; and 289.00 over 24 batteries is
    // 12.04 each.
    const std::string page =
        "<div role=\"list\">" +
        listed("B0GQVHY24W", "Tableta 11 pulgadas Wi-Fi 128 GB, gris",
               sponsored("/Tableta-11-pulgadas/dp/B0GQVHY24W/ref=sr_1_1_sspa?psc=1"),
               twice("22,929.46"),
               R"(<div class="a-row">Patrocinado</div>)" + swatches("Tableta-11-pulgadas", 2) +
                   struck("Precio de lista:", "24,299.00") + "<div>" + twice("1,528.63") +
                   "<span> x 15 meses sin intereses</span></div>") +
        listed("B0DPRT7777", "Tableta 10 pulgadas 64 GB (Reacondicionado)",
               "/Tableta-10-pulgadas/dp/B0DPRT7777/ref=sr_1_2", twice("15,033.19"),
               "<div><span>Más opciones de compra</span><br>" + twice("13,060.67") +
                   R"(<a href="/gp/offer-listing/B0DPRT7777">(2 ofertas nuevas y de caja )"
                   "abierta)</a></div>") +
        listed("B0CQ3KBX11", "Audífonos inalámbricos con cancelación de ruido",
               "/Audifonos/dp/B0CQ3KBX11/ref=sr_1_3", twice("1,699.99"),
               struck("Precio de lista:", "2,199.00") + "<div>Paga " + twice("1,614.99") +
                   " con cupón</div><div>Ahorras " + twice("499.01") + "</div>") +
        listed("B0BXY4LM22", "Teclado mecánico inalámbrico retroiluminado",
               sponsored("/Teclado/dp/B0BXY4LM22/ref=sr_1_4_sspa"), twice("1,249.00"),
               "<div>Se aplicó el cupón de descuento de 5 %</div><div>" + twice("208.17") +
                   " por mes</div><div>Desde " + twice("1,100.00") + " de otros vendedores</div>") +
        listed("B0D1SMART5", "Reloj inteligente con pantalla AMOLED",
               "/Reloj/dp/B0D1SMART5/ref=sr_1_5", twice("3,899.00"),
               struck("Precio regular:", "4,599.00") + "<div>" + twice("649.83") +
                   "/mes</div><div>Otras ofertas: " + twice("3,499.00") + "</div>") +
        listed("B0PILAS666", "Pilas alcalinas AA, paquete de 24", "/Pilas/dp/B0PILAS666/ref=sr_1_6",
               twice("289.00") + "<span>(" + twice("12.04") + "/unidad)</span>",
               struck("Antes:", "349.00")) +
        "</div>";
    // A list price is expected only where a labelled, struck amount stands on the card. The
    // refurbished tablet and the keyboard have none, although they show further amounts. Sponsored
    // cards must give the address inside the redirect, decoded and with its own query kept.
    EXPECT_EQ(offers_on(page),
              (Lines{"Tableta 11 pulgadas Wi-Fi 128 GB, gris | 22929.46 < 24299 | "
                     "/Tableta-11-pulgadas/dp/B0GQVHY24W/ref=sr_1_1_sspa?psc=1",
                     "Tableta 10 pulgadas 64 GB (Reacondicionado) | 15033.19 | "
                     "/Tableta-10-pulgadas/dp/B0DPRT7777/ref=sr_1_2",
                     "Audífonos inalámbricos con cancelación de ruido | 1699.99 < 2199 | "
                     "/Audifonos/dp/B0CQ3KBX11/ref=sr_1_3",
                     "Teclado mecánico inalámbrico retroiluminado | 1249 | "
                     "/Teclado/dp/B0BXY4LM22/ref=sr_1_4_sspa",
                     "Reloj inteligente con pantalla AMOLED | 3899 < 4599 | "
                     "/Reloj/dp/B0D1SMART5/ref=sr_1_5",
                     "Pilas alcalinas AA, paquete de 24 | 289 < 349 | "
                     "/Pilas/dp/B0PILAS666/ref=sr_1_6"}));
}

TEST(MarketplaceCards, AnAmountShownTwiceIsReadOnceWithTheWordsAroundBoth) {
    // Two copies of an amount count once, and words beside either copy apply to both. If the
    // copies disagree, as with 1,299.00 and 1,199.00, there is no telling which is right, so the
    // card gives no offer, even when only the list price is in doubt. Copies cannot simply be
    // paired by position: in 250, 199, 199 the first amount stands alone and the last two belong
    // together. An offer from another seller at 1,399.00 must not become the list price of a
    // 1,200.00 product merely for being higher.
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
        {"another seller's offer told by the count of offers after it",
         twice("1,200.00") + "<p>" + twice("1,399.00") + " (2 ofertas nuevas)</p>", "1200"},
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
        {"words only in the copy for screen readers that make it an instalment",
         twice("1,200.00") + R"(<p><span aria-hidden="true">$83.27</span><span )"
                             R"(class="sr-only">Pago mensual de $83.27</span></p>)",
         "1200"},
        {"a list price drawn only for the eye, before both copies of the price",
         R"(<p><del aria-hidden="true">$250.00</del><span class="sr-only">Ahora $199.00</span>)"
         R"(<span aria-hidden="true">$199.00</span></p>)",
         "199 < 250"},
        {"a price drawn only for the eye, before both copies of the list price",
         R"(<p><span aria-hidden="true">$199.00</span> <span class="sr-only">Precio anterior )"
         R"($250.00</span><s aria-hidden="true">$250.00</s></p>)",
         "199 < 250"},
        {"copies that differ, the one for the eye not marked as such",
         R"(<p><span class="sr-only">$1,299.00</span><span class="precio">$1,199.00</span></p>)",
         ""},
    };
    for (const auto& [what, markup, prices] : cases) {
        // Built for every row, but dropped when prices is empty, since no line at all is expected
        // then.
        const Lines expected = {fmt::format("Taladro | {} | /t", prices)};
        EXPECT_EQ(offers_on(card("Taladro", "/t", markup)), prices.empty() ? Lines() : expected)
            << what;
    }
}

TEST(MarketplaceCards, ACardThatShowsOnlyAnotherKindOfAmountHasNoPrice) {
    // Every line needs exactly one placeholder for the amount. The wording may come before it,
    // after it or on both sides, so looking only at the text in front is not enough.
    const std::string_view lines[] = {
        "<div>Paga {} con cupón</div>",
        "<div>{}<span> x 15 meses sin intereses</span></div>",
        "<div>15 meses sin intereses de {}</div>",
        "<div>{} por mes</div>",
        "<div>Ahorras {}</div>",
        "<div><span>Más opciones de compra</span><br>{}</div>",
        "<div>Desde {} de otros vendedores</div>",
        "<div>Desde {} (otros vendedores)</div>",
        "<div>Nuevo y usado (3) desde {}</div>",
        "<div>3 ofertas desde {}</div>",
        "<div>{} (2 ofertas nuevas y de caja abierta)</div>",
    };
    for (const std::string_view line : lines) {
        // fmt checks format strings at compile time, and these are known only at run time, hence
        // fmt::runtime. The price passed to listed below is empty, so 1,528.63 is the one amount
        // on the card and nothing better can hide a wrong reading of it.
        const std::string rest = fmt::format(fmt::runtime(line), twice("1,528.63"));
        EXPECT_EQ(offers_on(listed("B01", "Tableta 11 pulgadas", "/Tableta/dp/B01", "", rest)),
                  Lines())
            << line;
    }
}

TEST(MarketplaceCards, LinksBesideTheProductAreNotOffersOfTheirOwn) {
    // In the second case the code parameter also decodes to something with a leading slash, so
    // taking the first parameter that looks like a path would give the wrong address. Fourteen
    // colours far outnumber the links to the product, so counting links cannot tell where one card
    // ends. Where the title has no link, the name must come from the heading and the address from
    // the picture, not from the link to more colours. The last card has a second link with its own
    // amount and must still give a single offer.
    const PageCase cases[] = {
        {"a redirect names the address on its own host",
         listed("B01", "Taladro inalámbrico 20 V", sponsored("/Taladro/dp/B01?psc=1"),
                twice("1,299.00")),
         {"Taladro inalámbrico 20 V | 1299 | /Taladro/dp/B01?psc=1"}},
        {"a redirect with a code that begins with a slash before the address",
         listed("B01", "Taladro inalámbrico 20 V",
                "/sspa/click?spc=%2F9j4QAA&amp;url=" + percent_encode("/Taladro/dp/B01"),
                twice("1,299.00")),
         {"Taladro inalámbrico 20 V | 1299 | /Taladro/dp/B01"}},
        {"many colours",
         listed("B01", "Funda para teléfono de silicón", "/Funda/dp/B01", twice("199.00"),
                swatches("Funda", 14)),
         {"Funda para teléfono de silicón | 199 | /Funda/dp/B01"}},
        {"many colours, in no markup of swatches",
         listed("B01", "Funda para teléfono de silicón", "/Funda/dp/B01", twice("199.00"),
                colour_dots(14)),
         {"Funda para teléfono de silicón | 199 | /Funda/dp/B01"}},
        {"the link to more colours is no name, where the title has no link",
         R"(<div role="listitem"><a href="/Funda/dp/B01"><img src="/i/B01.jpg"></a>)"
         "<h2>Funda para teléfono de silicón</h2>" +
             swatches("Funda", 2) + twice("199.00") + "</div>",
         {"Funda para teléfono de silicón | 199 | /Funda/dp/B01"}},
        {"the other sellers' offers have a link of their own",
         listed("B01", "Taladro inalámbrico 20 V", "/Taladro/dp/B01", twice("1,299.00"),
                R"(<a href="/gp/offer-listing/B01"><span>Más opciones de compra</span> )" +
                    twice("1,099.00") + " (4 ofertas de productos nuevos)</a>"),
         {"Taladro inalámbrico 20 V | 1299 | /Taladro/dp/B01"}},
    };
    for (const auto& [what, html, offers] : cases) EXPECT_EQ(offers_on(html), offers) << what;
}

}  // namespace
}  // namespace quilora::test
