/*
 * Checks how offers are read from the visible markup of a page: which amount near a product's link
 * is its price, which is its list price, and which belong to something else. Most tests are tables
 * whose HTML goes through offers_on; the resulting lines, "name | price < list price | address |
 * agotado", are compared whole, so a missing, extra or misplaced offer fails the row. The tests at
 * the end call parse_results_page themselves, because the picture and the link filter do not show
 * in those lines.
 */
#include <gtest/gtest.h>

#include "sources/page_offers.h"

namespace quilora::test {
namespace {

// Every row goes into the same card, so nothing but the amounts and the words around them decides.
// Digits split over inline elements are joined: "$", "12" and "90" make 12.9, and "$1,299" with a
// raised 50 makes 1299.5. Digits in a paragraph of their own are not, so "$499" followed by "24"
// stays 499. The separators are told by their place: "1.299,50" and "1,299.50" are the same
// amount, while "1,299" has no cents.
TEST(PageCards, ThePriceIsToldFromTheAmountsBesideIt) {
    // Two plain amounts are taken as list price and price when they are close, as $100 and $80
    // are; $1,250 with $100, or three amounts in a row, give no offer. A payment is not multiplied
    // out: "12 pagos de $100" alone yields nothing, not 1200. But "$1,200 a 12 meses sin
    // intereses" keeps 1200, since there the amount is the total. An unknown phrase such as
    // "Garantía extendida $79" must not turn $90 into a markdown, whereas "Rebaja $80" beside $100
    // does.
    const struct {
        // Unit prices count when there is nothing better: "$90/kg" loses to "$45", yet "$174/kg"
        // stands alone with its old price of 188. Amounts hidden by an inline style or by "d-none"
        // are skipped, but "hidden md:block" is read, because those classes show the element on
        // wider screens.
        std::string_view markup;
        // Empty for no offer.
        std::string_view prices;
    } cases[] = {
        // Cents and thousands in elements of their own.
        {"<span>$1,299<sup>50</sup></span> <span>Envío gratis</span>", "1299.5"},
        {"<p><span>$</span><span>12</span><span>90</span></p>", "12.9"},
        {"<b>$</b><b>1</b><b>,</b><b>299</b><b>.</b><b>50</b>", "1299.5"},
        {"<span>$<!-- -->1,299.<small>50</small></span>", "1299.5"},
        {"<span>$499</span><span>15</span><span>% OFF</span>", "499"},
        {"<p>$499</p><p>24</p>", "499"},
        {"<span>1.299,50&nbsp;$</span>", "1299.5"},
        {"<span>MXN 1,299.50</span>", "1299.5"},
        {"<span>$ 1 299</span>", "1299"},
        {"<span>$45</span><span>500 g</span>", "45"},
        {R"(<span class="price">1,299.50</span>)", "1299.5"},
        {R"(<span class="precio">1,299</span>)", "1299"},
        {"<p>89.50 pesos</p>", "89.5"},
        {"<p>Precio: 1,299.50</p>", "1299.5"},
        // List prices.
        {"<s>$100</s> <b>$80</b>", "80 < 100"},
        {R"(<p>$80</p><p style="text-decoration: line-through">$900</p>)", "80 < 900"},
        {"<p>Antes: $100</p><p>Ahora: $80</p>", "80 < 100"},
        {"<div>De</div><span>$100</span><div>Para</div><span>$80</span>", "80 < 100"},
        {R"(<p class="css-1a">$100</p><p class="css-2b">$80</p>)", "80 < 100"},
        {R"(<span class="regular-price">$100</span>)", "100"},
        {"<s>$0.00</s> $80", "80"},
        {"<s>$100</s>", ""},
        {"<p>$80 - $95</p><p><s>$100</s> - <s>$120</s></p>", "80 < 100"},
        // Instalments.
        {"<p>12 meses de $100</p><p>$1,200</p>", "1200"},
        {"<p>$1,200</p><p>en 3 meses sin intereses de <b>$400</b></p>", "1200"},
        {"<p>$1,200</p><p>3 meses sin intereses $400</p>", "1200"},
        {"<p>$1,200</p><p>$400 a 3 MSI</p>", "1200"},
        {"<p>Hasta 12 meses sin intereses</p><p>$1,200</p>", "1200"},
        {"<p>$1,200 a 12 meses sin intereses</p>", "1200"},
        {"<p>$1,200</p><p>3x $400</p><p>$600 x 2 MSI</p><p>$450/mes</p>", "1200"},
        {"<p>$5,999 de contado</p><p>$8,400 en 24 quincenas</p><p>$350 quincenal</p>", "5999"},
        {R"(<p>$1,200</p><p class="installments">$400</p>)", "1200"},
        {"<p>12 pagos de $100</p>", ""},
        // Shipping, savings and conditions.
        {"<p>$200</p><p><span>Costo de envío:</span> <span>$143</span></p>", "200"},
        {"<p>Envío gratis</p><p>$200</p><p>Envío gratis en compras mayores a $149</p>", "200"},
        {"<p>Ahorras $90</p><p>$200</p><p>-$90</p><p>$90 de descuento</p>", "200"},
        {"<p>$30</p><p>2 x $50</p><p>Mayoreo: $25</p><p>10+ piezas $24</p>", "30"},
        {"<p>$200</p><p>$180 pagando con transferencia</p><p>Precio Club $170</p>", "200"},
        {R"(<p>Consultar</p><p class="shipping-cost">$99</p>)", ""},
        {"<p>$116</p><p>Sin IVA: $100</p>", "116"},
        {"<p>Envío a CDMX: $79</p><p>$90</p>", "90"},
        {"<p>Mayoreo (12+ pzas): $72</p><p>Menudeo: $90</p>", "90"},
        {"<p>$90</p><p>Quincenal: $30</p><p>Descuento:</p><p>$70</p>", "90"},
        // Words that no rule knows do not make a markdown; those of a sale do.
        {"<p>$90</p><p>Garantía extendida <b>$79</b></p><p>$81 en efectivo</p>", "90"},
        {"<p>Apártalo con $70</p><p>$90</p>", "90"},
        {"<p>$100</p><p>Rebaja <b>$80</b> IVA incluido</p>", "80 < 100"},
        // Prices per unit.
        {"<p>$288 caja</p><p>$200 m²</p>", "288"},
        {"<p>$45</p><p>$90/kg</p>", "45"},
        {"<p>$10 c/u</p><p>$24</p>", "24"},
        {"<p>$174/kg</p><p>costaba $188/kg</p>", "174 < 188"},
        // Other currencies, hidden amounts, and amounts that nothing tells apart.
        {"<p>US$ 20</p>", ""},
        {"<p>$20 USD $360 MXN</p>", "360"},
        {R"(<p style="display: none">$70</p><p class="d-none">$60</p><p>$80</p>)", "80"},
        {R"(<p class="hidden md:block">$80</p>)", "80"},
        {"<p>$100</p><p>$80</p><p>$60</p>", ""},
        {"<p>$1,250</p><p>$100</p>", ""},
    };
    for (const auto& [markup, prices] : cases) {
        // The text goes in as it stands, so "80 < 100" becomes "Taladro | 80 < 100 | /t".
        const Lines expected = {fmt::format("Taladro | {} | /t", prices)};
        EXPECT_EQ(offers_on(card("Taladro", "/t", markup)), prices.empty() ? Lines() : expected)
            << markup;
    }
}

// Each platform brings its own trap for names and prices. Magento links the reviews to the
// product's page too, and "3 Reseñas" must not become the name. WooCommerce repeats both amounts
// for screen readers and tells that the product is sold out by a class alone. PrestaShop cuts the
// name to "Broca de coba...", so the whole one comes from the picture's alt text, and its
// "-$15.00" is a saving. OpenCart adds a net price of 100 that must not replace 116. In osCommerce
// the row is what ties the name in one cell to the price in another.
TEST(PageCards, TheUsualShopPlatformsAreRead) {
    // Addresses are reduced to what identifies the product. Shopify's _pos, _sid and _ss go, which
    // also merges its two links into one offer; osCommerce's osCsid and OpenCart's search go, but
    // products_id, product_id and route stay. A fragment such as "#reviews" is dropped, while
    // "#!/articulo/1" is kept, because there it is the sole difference between two products.
    const PageCase cases[] = {
        {"Magento",
         R"(<ol><li class="item product product-item"><div class="product-item-info">
            <a href="/cable.html" class="product photo"><img src="/c.jpg" alt="Cable HDMI"></a>
            <div class="product details"><strong class="product name product-item-name">
            <a class="product-item-link" href="/cable.html"> Cable HDMI </a></strong>
            <div class="reviews-actions"><a href="/cable.html#reviews">3 Reseñas</a></div>
            <div class="price-box price-final_price"><span class="special-price">
            <span class="price-label">Precio especial</span><span class="price">$79.00</span></span>
            <span class="old-price"><span class="price-container price-final_price">
            <span data-price-type="oldPrice"><span class="price">$99.00</span></span></span></span>
            </div><div class="stock unavailable"><span>Agotado</span></div></div></div></li></ol>)",
         {"Cable HDMI | 79 < 99 | /cable.html | agotado"}},
        {"WooCommerce",
         R"(<ul><li class="product outofstock sale"><a href="/producto/pala/">
            <span class="onsale">¡Oferta!</span><img src="/p.jpg"><h2>Pala cuadrada</h2>
            <span class="price"><del><bdi><span>$</span>250.00</bdi></del>
            <span class="screen-reader-text">El precio original era: $250.00.</span>
            <ins><bdi><span>$</span>199.00</bdi></ins>
            <span class="screen-reader-text">El precio actual es: $199.00.</span></span></a>
            <a href="?add-to-cart=7">Leer más</a></li></ul>)",
         {"Pala cuadrada | 199 < 250 | /producto/pala/ | agotado"}},
        {"Shopify",
         R"(<li><div class="card"><div class="card__inner"><img src="//cdn.mx/t.jpg">
            <h3><a href="/products/taza?_pos=1&_sid=a1&_ss=r">Taza azul</a></h3></div>
            <div class="card__content"><h3><a href="/products/taza?_pos=1">Taza azul</a>
            </h3><div class="price price--on-sale"><div class="price__regular">
            <span>Precio habitual</span><span class="price-item--regular">$ 80.00 MXN</span></div>
            <div class="price__sale"><span>Precio habitual</span><s>$ 100.00 MXN</s>
            <span>Precio de oferta</span><span class="price-item--sale">$ 80.00 MXN</span></div>
            </div></div></div></li>)",
         {"Taza azul | 80 < 100 | /products/taza"}},
        {"PrestaShop",
         R"(<article><a href="/3-broca.html"><img src="/b.jpg" alt="Broca de cobalto 1/4"></a>
            <h2 class="product-title"><a href="/3-broca.html">Broca de coba...</a></h2>
            <div class="product-price-and-shipping"><span class="regular-price">$50.00</span>
            <span class="discount-amount">-$15.00</span><span class="price">$35.00</span></div>
            </article><article><h2><a href="/4-lija.html">Lija</a></h2>
            <div class="product-price-and-shipping"><span class="price">$9.00</span></div>)",
         {"Broca de cobalto 1/4 | 35 < 50 | /3-broca.html", "Lija | 9 | /4-lija.html"}},
        {"OpenCart",
         card("Mouse", "index.php?route=product/product&amp;product_id=1&amp;search=x",
              R"(<span class="price-new">$116.00</span><span class="price-old">$140.00</span>
                 <span class="price-tax">Neto: $100.00</span>)") +
             card("Teclado", "index.php?route=product/product&amp;product_id=2", "$300.00"),
         {"Mouse | 116 < 140 | /index.php?route=product/product&product_id=1",
          "Teclado | 300 | /index.php?route=product/product&product_id=2"}},
        {"osCommerce",
         R"(<table><tr><td><a href="info.php?products_id=1&osCsid=9"><img src="1.jpg"></a>
            <td><a href="info.php?products_id=1">Tóner negro</a><td><a href="info.php?m=4">Acme</a>
            <td>$900.00<td><a href="s.php?action=buy_now&products_id=1"><img src="buy.gif"></a>
            <tr><td><a href="info.php?products_id=2"><img src="2.jpg"></a>
            <td><a href="info.php?products_id=2">Tóner cian</a><td><td>Llámenos</table>)",
         {"Tóner negro | 900 | /info.php?products_id=1"}},
        {"Salesforce Commerce",
         R"(<div class="product-tile"><a href="/leche/11.html"><img src="/l.jpg"></a>
            <div class="tile-body"><div class="pdp-link"><a href="/leche/11.html">Leche 1 L</a>
            </div><div class="price"><span class="strike-through list"><span class="sr-only">Precio
            reducido de</span> $30.00 <span class="sr-only">a</span></span>
            <span class="sales">$26.50</span></div></div></div>)",
         {"Leche 1 L | 26.5 < 30 | /leche/11.html"}},
        {"web components, with routes in the fragment",
         R"(<x-item><a href="/#!/articulo/1"><img src="/1.jpg"></a><p>Arroz <b>blanco</b> 1 kg</p>
            <x-price>$32.00</x-price></x-item>
            <x-item><a href="/#!/articulo/2"><img src="/2.jpg"></a><p>Frijol negro</p>
            <x-price>$41.00</x-price></x-item>)",
         {"Arroz blanco 1 kg | 32 | /#!/articulo/1", "Frijol negro | 41 | /#!/articulo/2"}},
    };
    for (const auto& [what, html, offers] : cases) EXPECT_EQ(offers_on(html), offers) << what;
}

// The first rows are about borders between products. "Consultar" leaves Pala without a price, and
// Pico's $20 must not be moved over to it. When both links share one paragraph, $30 stands between
// them and neither gets an offer; the same texts in list items of their own are read, even with
// the first item left unclosed.
TEST(PageCards, APriceGoesToItsOwnProductOnly) {
    // Within a card, other links compete for the amount. The seller's link sits right beside $30
    // and the offers at "/a?oferta=2" are cheaper, at 28 and 18, but the result stays "Pala | 30 |
    // /a". The $500 in the gift card's name remains part of the name, and 480 is the price.
    // Tracking parameters, a final slash, the case of the name and a redirect that carries the
    // encoded address in rd all come down to the same /a, hence one offer. A script link or an
    // unfilled "{{id}}" leads to no page, so the card is dropped.
    const PageCase cases[] = {
        {"a card without a price takes no neighbour's",
         card("Pala", "/a", "Consultar") + card("Pico", "/b", "$20"),
         {"Pico | 20 | /b"}},
        {"products that share an element cannot be told apart",
         R"(<p><a href="/a">Pala de punta</a> $30 <a href="/b">Pico</a> $20</p>)",
         {}},
        {"plain rows",
         R"(<li><a href="/a">Pala</a> - $30<li><a href="/b">Pico</a> - $20</li>)",
         {"Pala | 30 | /a", "Pico | 20 | /b"}},
        {"the seller's link is nearer to the price",
         card("Pala", "/a", R"(<div>$30 <a href="/vendedor/7">Ferretería Luna</a></div>)"),
         {"Pala | 30 | /a"}},
        {"a second buying option",
         card("Pala", "/a", R"(<p>$30</p><a href="/a?oferta=2"><s>$40</s> $28</a>)"),
         {"Pala | 30 | /a"}},
        {"a second buying option with a text of its own",
         card("Pala", "/a", R"(<p>$30</p><a href="/a?oferta=2"><p>Usada</p><p>$18</p></a>)"),
         {"Pala | 30 | /a"}},
        {"two links with amounts in one card",
         card("Pala", "/a",
              R"(<p><a href="/credito">Crédito fácil</a> $5 semanales</p><p>$30</p>
                 <p><a href="/envios">Entrega rápida</a> envío $9</p>)"),
         {"Pala | 30 | /a"}},
        {"the link holds only a saving",
         R"(<div><a href="/a"><img src="/a.jpg"><p>Ahorra $5</p><h3>Pala</h3></a><p>$30</p></div>)",
         {"Pala | 30 | /a"}},
        {"an amount in the name",
         card("Tarjeta de regalo $500", "/a", "$480"),
         {"Tarjeta de regalo $500 | 480 | /a"}},
        {"one product under several links",
         card("Pala", "/a?utm_source=x#top", "$30") + card("PALA", "/a/", "$30") +
             card("Pala", "/a?slot=1", "$30") +
             card("Pala", "/sp/track?rd=https%3A%2F%2Ftienda.mx%2Fa", "$30"),
         {"Pala | 30 | /a"}},
        {"links that are not to pages",
         card("Pala", "javascript:ver(1)", "$30") + card("Pico", "/p/{{id}}", "$20"),
         {}},
    };
    for (const auto& [what, html, offers] : cases) EXPECT_EQ(offers_on(html), offers) << what;
}

// Here no element encloses each product, so line breaks, headings and the repeated order of links
// and amounts have to tell what belongs together.
TEST(PageCards, HandWrittenListsAreRead) {
    // The same two offers are expected from several layouts. In the first, Marro has no price and
    // must be left out without taking the $20 of the next line. In the table, "Ver" is no name, so
    // the name comes from the row's first cell.
    const Lines both = {"Pala | 30 | /a", "Pico | 20 | /b"};
    const PageCase cases[] = {
        {"lines",
         R"(<a href="/a">Pala</a> $30<br><a href="/c">Marro</a> Agotado<br>
            <a href="/b">Pico</a> $20<br>)",
         both},
        {"prices first", R"($30 <a href="/a">Pala</a><br>$20 <a href="/b">Pico</a>)", both},
        {"headings",
         R"(<h3><a href="/a">Pala</a></h3><p>$30</p><h3><a href="/b">Pico</a></h3><p>$20</p>)",
         both},
        {"all in the link", R"(<a href="/a">Pala - $30</a><a href="/b">Pico $20</a>)", both},
        {"links without a name", R"(<table><tr><td>Pala<td>$30<td><a href="/a">Ver</a>
            <tr><td>Pico<td>$20<td><a href="/b">Ver</a></table>)",
         both},
        {"an empty link over the card",
         R"(<div><a href="/a" aria-label="Pala"></a><p>Pala</p><p>$30</p></div>)",
         {"Pala | 30 | /a"}},
        {"prices above the names could be either's",
         R"(<p>$30</p><h3><a href="/a">Pala</a></h3><p>$20</p><h3><a href="/b">Pico</a></h3>
            <p>$40</p><h3><a href="/c">Marro</a></h3>)",
         {}},
        {"price bands",
         R"(<li><a href="/1">Todo a $99</a><li><a href="/2">Todo a $199</a></li>)",
         {}},
        {"brands between names and prices",
         R"(<a href="/a">Pala</a><br><a href="/m/1">Acme</a> $30<br>
            <a href="/b">Pico</a><br><a href="/m/2">Luna</a> $20)",
         {}},
    };
    for (const auto& [what, html, offers] : cases) EXPECT_EQ(offers_on(html), offers) << what;
}

// The same cards are used as results and as noise, so that the outcome depends on what stands
// around them and not on the cards themselves.
TEST(PageCards, WhatSurroundsTheResultsIsLeftOut) {
    const std::string pala = card("Pala", "/a", "$30");
    // Inside a menu, a cart or a section of suggestions these must vanish; after Pala, or with it
    // in a carousel, they are results.
    const std::string others = card("Pico", "/b", "$20") + card("Marro", "/c", "$40");
    const Lines only_pala = {"Pala | 30 | /a"};
    // In the order of the page, which the comparison also checks.
    const Lines all = {"Pala | 30 | /a", "Pico | 20 | /b", "Marro | 40 | /c"};
    // Several rows come in pairs that pull in opposite directions. A carousel holds suggestions
    // when a notice says that nothing was found, but results when there is no such notice. The
    // notice itself is not believed when a plain product card follows it, nor is a question such
    // as "¿No encontraste el producto?". "También te puede interesar" as a section's heading
    // removes the section, while "Más vendido" as a badge within an item removes nothing. Price
    // filters have to be recognised without products to compare them with, since one row has
    // nothing else.
    const PageCase cases[] = {
        {"menus and the cart",
         "<nav>" + others + "</nav>" + pala + R"(<div class="minicart">)" + others + "</div>",
         only_pala},
        {"price filters and notices",
         R"(<p><a href="/envios">Envío a todo México</a> gratis a partir de $499</p>
            <ul><li><a href="/buscar?precio=1">Hasta $500</a>
            <li><a href="/buscar?precio=2">$500 a $900</a></ul>
            <div><a href="/buscar?q=x&marca=1">Marca Acme</a><p>$10 - $900</p></div>)" +
             pala,
         only_pala},
        {"price filters that count their results, where no product is left",
         R"(<ul><li><a href="/c/switch_Precio_0-500" title="Hasta 500 pesos, 12 resultados">
            <span class="filter-name">Hasta $500</span><span>(12)</span></a>
            <li><a href="/c/switch_Precio_500-900" title="500 a 900 pesos, 30 resultados">
            <span class="filter-name">$500 a $900</span><span>(30)</span></a></ul>)",
         {}},
        {"a banner", "<div>" + card("Jardín", "/jardin", "desde $99") + "</div>" + pala + others,
         all},
        {"a category's tile", card("Pisos", "/categoria/pisos", "Desde $99") + pala, only_pala},
        {"announced suggestions",
         pala + "<section><h2>También te puede interesar</h2>" + others + "</section>", only_pala},
        {"suggestions when nothing was found",
         R"(<p>No se encontraron productos.</p><div class="swiper">)" + others + "</div>",
         {}},
        {"a notice that a style sheet hides",
         R"(<p class="empty">No se encontraron productos.</p>)" + pala, only_pala},
        {"a question is no notice", "<h2>¿No encontraste el producto?</h2>" + pala, only_pala},
        {"a badge is no announcement",
         R"(<li><b class="tag-title">Más vendido</b>)" + pala + "<li>" + others, all},
        {"results in a carousel", R"(<div class="carousel">)" + pala + others + "</div>", all},
    };
    for (const auto& [what, html, offers] : cases) EXPECT_EQ(offers_on(html), offers) << what;
}

TEST(PageCards, SoldOutCountsOnlyWhereItShows) {
    // Returns one mark for each offer in page order, "x" for sold out and "-" for the rest, so a
    // whole page can be compared as a short string.
    const auto sold_out = [](std::initializer_list<std::string_view> labels) {
        std::string html, marks;
        for (const std::string_view label : labels) {
            // The length of the page so far serves as an address: it is 0 for the first card and
            // grows with each one. With equal names and prices, equal addresses would merge the
            // cards into one offer.
            html += card("Pala", fmt::format("/{}", html.size()), fmt::format("$30 {}", label));
        }
        for (const std::string& line : offers_on(html)) {
            marks += line.ends_with("agotado") ? 'x' : '-';
        }
        return marks;
    };
    // The label counts when it is visible and no working button contradicts it. So the hidden one
    // is ignored, "Agregar" overrules the third, and the disabled button leaves the fourth sold
    // out, in capitals and other words.
    EXPECT_EQ(sold_out({"<p>Agotado</p>", "<p hidden>Agotado</p>",
                        "<p>Agotado</p><button>Agregar</button>",
                        "<p>SIN EXISTENCIA</p><button disabled>Agregar</button>"}),
              "x--x");
    // A label that stands on all the cards distinguishes none of them, so it is not taken as a
    // sign that they are sold out.
    EXPECT_EQ(sold_out({"<p>Agotado</p>", "<p>Agotado</p>", "<p>Agotado</p>"}), "---");
}

TEST(PageCards, ThePictureIsTheProductsOwn) {
    // Placeholders and icons come before the real picture in the first three rows: a data address,
    // /blank.gif, and an image 24 wide. In the second row the first candidate of the srcset is
    // taken, and its "//cdn.mx" gets https. The last row has no img at all, just a background in a
    // style.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"(<img src="data:image/gif;base64,R0" data-src="f.jpg">)", "https://cdn.mx/base/f.jpg"},
        {R"(<img src="/blank.gif" srcset="//cdn.mx/f.jpg 1x, /g.jpg 2x">)", "https://cdn.mx/f.jpg"},
        {R"(<img src="/nuevo.png" width="24"><img src="/f.jpg">)", "https://cdn.mx/f.jpg"},
        {R"x(<div style="background-image: url('/f.jpg')"></div>)x", "https://cdn.mx/f.jpg"},
    };
    for (const auto& [picture, address] : cases) {
        const std::string page = fmt::format(
            R"(<base href="https://cdn.mx/base/"><li>{}<a href="/a">Pala</a> $30</li>)", picture);
        const std::vector<Offer> offers = parse_results_page(page, "https://tienda.mx/", "");
        // Must stop the test here, because the next line reads the first offer.
        ASSERT_EQ(offers.size(), 1u) << picture;
        EXPECT_EQ(offers[0].image, address);
    }
}

TEST(PageCards, TheLinkFilterKeepsMatchingAddresses) {
    // Both cards would give an offer by themselves; "/c/b" is missing from the result because it
    // does not contain "/p/".
    const std::vector<Offer> offers = parse_results_page(
        card("Pala", "/p/a", "$30") + card("Pico", "/c/b", "$20"), "https://tienda.mx/", "/p/");
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].url, "https://tienda.mx/p/a");
}

}  // namespace
}  // namespace quilora::test
