/*
 * Checks the prices that a page carries in its data: JSON-LD, script state, meta tags and
 * microdata. The first tests read lists of results through offers_on, including pages whose cards
 * and data disagree. The later ones read a single product's page through read_meta_price, where
 * the address of the page helps to decide which record is its own. Where the data leaves that in
 * doubt, no reading is expected, rather than a neighbour's price.
 */
#include <gtest/gtest.h>

#include "base/json.h"
#include "sources/page_offers.h"

namespace quilora::test {
namespace {

// The script has no id or variable name, so the reader has to recognise products by the shape of
// the records.
std::string state(std::string_view json) {
    return fmt::format(R"(<script type="application/json">{}</script>)", json);
}

// The name and the link are put between quotes unescaped, so they must not contain quotes or
// backslashes. The offers go in as raw JSON, which lets a caller pass an object or a list.
std::string product(std::string_view name, std::string_view link, std::string_view offers) {
    return json_ld(fmt::format(R"({{"@type":"Product","name":"{}","url":"{}","offers":{}}})", name,
                               link, offers));
}

// In the first row the product has no address of its own and takes "/a" from the ListItem around
// it. The raw line break within the name is not valid JSON, yet the block must still be read, with
// the break and its indentation reduced to one space.
TEST(PageData, JsonLdIsReadInItsManyForms) {
    // In the second row the lowPrice of 5 belongs to a seller without stock and 0 is no price, so
    // of the remaining 40 and 30 the answer is 30. In the last row zero, a foreign currency and an
    // absurd 1e300 are refused, and a block cut off halfway has to be passed over quietly.
    const PageCase cases[] = {
        {"a list in a graph, with entities and a raw line break",
         json_ld(R"({"@graph":[{"@type":"ItemList","itemListElement":[{"@type":"ListItem",
             "url":"/a","item":{"@type":["Product"],"name":"Tubo 1/2&quot;
             PVC","offers":{"price":"1,299.50","availability":"http://schema.org/OutOfStock"}}}]}]})"),
         {"Tubo 1/2\" PVC | 1299.5 | /a | agotado"}},
        {"the cheapest seller that has it",
         product("Pala", "/a", R"({"@type":"AggregateOffer","lowPrice":5,"offers":[
             {"price":5,"availability":"OutOfStock"},{"price":40},{"price":30},{"price":0}]})"),
         {"Pala | 30 | /a"}},
        {"price specifications",
         product("Pala", "/a", R"([{"priceSpecification":[
             {"price":"40.00","priceType":"https://schema.org/ListPrice"},{"price":"30.00"}]}])"),
         {"Pala | 30 < 40 | /a"}},
        {"no price, another currency, and a broken block",
         product("Pala", "/a", R"({"price":"0"})") +
             product("Pico", "/b", R"({"price":9,"priceCurrency":"USD"})") +
             product("Marro", "/c", R"({"price":1e300})") + json_ld(R"({"@type":)"),
         {}},
    };
    for (const auto& [what, html, offers] : cases) EXPECT_EQ(offers_on(html), offers) << what;
}

// The rows imitate the records of different shop systems, each with its own names for price, list
// price and address. Missing values fall through to the next candidate: an empty "Offer" leaves
// the "Display" price of 40, a null discountedPrice leaves salesPrice, and a price of 0 gives way
// to priceInfo.
TEST(PageData, PricesInPageStateAreReadInTheirManyForms) {
    // Whole numbers may be cents, and the members around them decide. A currency_minor_unit of 2
    // turns "3050" into 30.5, as do centAmount and the handle record with price_min and
    // compare_at_price, whose 4000 becomes 40. Addresses are also built from parts: linkText "a"
    // gives /a/p, url_key with url_suffix gives /a.html, and handle gives /products/a. A bare slug
    // does not say where the page is, so that record gives no offer, and neither does a price
    // found just in a nested item.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"("seo":{"href":"/a"},
            "price":[{"usage":"Display","value":"40"},{"usage":"Offer","value":"30"}])",
         "30 < 40 | /a"},
        {R"("url":"/a","price":[{"usage":"Display","value":"40"},{"usage":"Offer","value":""}])",
         "40 | /a"},
        {R"("url":"/a","price":{"salesPrice":40,"discountedPrice":30})", "30 < 40 | /a"},
        {R"("url":"/a","price":{"salesPrice":40,"discountedPrice":null})", "40 | /a"},
        {R"("canonicalUrl":"/a","price":0,"priceInfo":{"linePrice":"$30.00","wasPrice":"$40.00"})",
         "30 < 40 | /a"},
        {R"("url":"/a","price":{"value":30},"stock":{"stockLevelStatus":"outOfStock"})",
         "30 | /a | agotado"},
        {R"("url":"/a","price":{"sales":{"value":30},"list":{"value":40}})", "30 < 40 | /a"},
        {R"("linkText":"a","items":[{"sellers":[{"commertialOffer":{"Price":0}}]},
            {"sellers":[{"commertialOffer":{"Price":30,"ListPrice":40}}]}])",
         "30 < 40 | /a/p"},
        {R"("url_key":"a","url_suffix":".html","price_range":{"minimum_price":
            {"regular_price":{"value":40},"final_price":{"value":30}}})",
         "30 < 40 | /a.html"},
        {R"("handle":"a","price":3050,"price_min":3050,"compare_at_price":4000)",
         "30.5 < 40 | /products/a"},
        {R"("permalink":"/a","prices":{"price":"3050","currency_minor_unit":2})", "30.5 | /a"},
        {R"("url":"/a","price":{"value":{"centAmount":3050}})", "30.5 | /a"},
        {R"("url":"/a","price":{"amount":30,"currencyCode":"USD"})", ""},
        {R"("url":"/a","items":[{"price":30}])", ""},
        {R"("slug":"a","price":30)", ""},
    };
    for (const auto& [members, offer] : cases) {
        const Lines expected = {fmt::format("Pala | {}", offer)};
        // The list is called "a" so that its key gives no hint that it holds products.
        EXPECT_EQ(offers_on(state(fmt::format(R"({{"a":[{{"name":"Pala",{}}}]}})", members))),
                  offer.empty() ? Lines() : expected)
            << members;
    }
}

// One product is packed in several ways, and every page must give the same single offer.
TEST(PageData, PageStateIsFoundHoweverItIsPacked) {
    const std::string json = R"({"products":[{"name":"Pala","url":"/a","price":30}]})";
    // Encoding the chunk as JSON text makes it a valid script string, with its quotes and line
    // breaks escaped.
    const auto push = [](std::string chunk) {
        return "<script>self.__next_f.push([1," + to_json_text(chunk) + "])</script>";
    };
    // The first page starts with "{b: 1}", which is not JSON and must be stepped over. The stream
    // is cut after 20 characters, in the middle of the record, so its chunks have to be joined
    // before they are parsed. In the list that starts with "Reactive" the numbers are positions:
    // products 2 leads to [3], that to the record, and its name 4, url 5 and price 6 to "Pala",
    // "/a" and 30. That page and the last one also contain a reference back to itself, which must
    // not be followed for ever.
    const std::string pages[] = {
        "<script>var a = {b: 1}; window.__STATE__ = " + json + "; start();</script>",
        "<script>window.s = JSON.parse(" + to_json_text(json) + ");</script>",
        push("1:I[5]\n2a:[\"$\",null," + json.substr(0, 20)) + push(json.substr(20) + "]\n"),
        state(replace_all(json, "\"", "&q;")),
        state(R"([["Reactive",1],{"products":2,"self":1},[3],{"name":4,"url":5,"price":6},
            "Pala","/a",30])"),
        state(R"({"props":{"cache":{"ROOT_QUERY":{"search":[{"__ref":"P:1"}]},
            "P:1":{"name":"Pala","url":"/a","price":{"type":"id","id":"$1"},"p":{"__ref":"P:1"}},
            "$1":{"value":30}}}})"),
    };
    for (const std::string& page : pages) {
        EXPECT_EQ(offers_on(page), Lines{"Pala | 30 | /a"}) << page;
    }
}

TEST(PageData, WhatThePageShowsPrevailsOverItsData) {
    // Three cards are enough to make the visible list the measure against which the data is
    // checked.
    const std::string cards =
        card("Pala", "/a", "$30") + card("Pico", "/b", "$20") + card("Marro", "/c", "$40");
    const Lines shown = {"Pala | 30 | /a", "Pico | 20 | /b", "Marro | 40 | /c"};
    // Hacha is in no card, so whether it turns up in the result tells whether the state was
    // believed. The arguments set how far the state agrees with the prices shown for Pala and
    // Pico.
    const auto results = [](int pala, int pico) {
        return state(fmt::format(R"({{"results":[{{"name":"Hacha","url":"/d","price":50}},
            {{"name":"Pala","url":"/a","price":{}}},{{"name":"Pico","url":"/b","price":{}}}]}})",
                                 pala, pico));
    };
    const PageCase cases[] = {
        {"state left from the page before", cards + results(25, 0), shown},
        {"JSON-LD left from the page before", cards + product("Hacha", "/d", R"({"price":50})"),
         shown},
        {"state in cents", cards + results(3000, 2000), shown},
        {"state in cents, beside a single card",
         card("Pala", "/a", "$30") + results(3000, 2000),
         {shown[0]}},
        {"state that goes on where the cards end",
         cards + results(25, 20),
         {shown[0], shown[1], shown[2], "Hacha | 50 | /d"}},
        {"the cents and the whole name come from JSON-LD",
         card("Pala de…", "/a", "$30") +
             product("Pala de acero", "https://www.tienda.mx/a#x", R"({"price":30.5})"),
         {"Pala de acero | 30.5 | /a"}},
        {"JSON-LD settles a card that cannot be read",
         card("Pala", "/a", "<p>$50</p><p>$30</p><p>$10</p>") +
             product("Pala", "/a", R"({"price":30})"),
         {shown[0]}},
        {"JSON-LD says that the $ is dollars",
         card("Pala", "/a", "$30") + product("Pala", "/a", R"({"price":30,"priceCurrency":"USD"})"),
         {}},
        {"state tells results from suggestions",
         state(R"({"search":[{"name":"Pala","url":"/a","price":30}],
             "ads":[{"name":"Pico","url":"/b","price":20}],
             "searchRecommendations":[{"name":"Marro","url":"/c","price":40}]})"),
         {shown[0]}},
        {"products in the state of a search that found nothing",
         "<p>No hay resultados</p>" + state(R"({"a":[{"name":"Pala","url":"/a","price":30}]})"),
         {}},
    };
    for (const auto& [what, html, offers] : cases) EXPECT_EQ(offers_on(html), offers) << what;
}

TEST(ProductPage, ItsOwnPriceIsRead) {
    // Added after the markup of every row, so that each one also proves that the $20 of another
    // product is not taken.
    const std::string related = R"(<div class="related">)" + card("Pico", "/b", "$20") + "</div>";
    // In the microdata row a nested product with 20 comes before the page's own price, so the
    // reader has to respect the scopes. Where JSON-LD says 40 but the page shows 40 struck through
    // beside 30, the sale wins and 40 becomes the list price. Of the two variants the dearer is
    // right, because the address asks for variant=2.
    const struct {
        std::string_view what;
        std::string html;
        double price;
        std::optional<double> list_price;
        // Empty when the page does not say, which is different from false.
        std::optional<bool> in_stock;
    } cases[] = {
        {"meta tags",
         R"(<meta property="og:title" content="Pala">
            <meta property="product:price:amount" content="40">
            <meta property="product:sale_price:amount" content="30">
            <meta property="product:availability" content="out of stock">)",
         30, 40, false},
        {"microdata, around that of a related product",
         R"(<div itemscope itemtype="https://schema.org/Product"><h1 itemprop="name">Pala</h1>
            <div itemscope itemtype="https://schema.org/Product"><b itemprop="price">20</b></div>
            <div itemprop="offers" itemscope itemtype="https://schema.org/Offer">
            <b itemprop="price">$30<sup>50</sup></b>
            <link itemprop="availability" href="https://schema.org/InStock"></div></div>)",
         30.5, std::nullopt, true},
        {"JSON-LD, with the list price shown",
         product("Pala", "/a", R"({"price":30})") +
             R"(<div><h1>Pala</h1><p><s>$40</s> $30 <a href="/pagos">Formas de pago</a></p></div>)",
         30, 40, std::nullopt},
        {"a sale that JSON-LD does not know of",
         product("Pala", "/a", R"({"price":40})") + "<div><h1>Pala</h1><s>$40</s> $30</div>", 30,
         40, std::nullopt},
        {"the variant that the address picks",
         product("Pala", "/a",
                 R"([{"price":10,"url":"/a?variant=1"},{"price":30,"url":"/a?variant=2"}])"),
         30, std::nullopt, std::nullopt},
        {"page state", state(R"({"product":{"name":"Pala","url":"/a","price":30,"inStock":true}})"),
         30, std::nullopt, true},
    };
    for (const auto& [what, html, price, list_price, in_stock] : cases) {
        SCOPED_TRACE(what);
        // The records say "/a", so the query must not keep them from being recognised as this
        // page's product.
        const std::string_view url = "https://tienda.mx/a?variant=2";
        const std::optional<ProductReading> reading = read_meta_price(html + related, url);
        // The reading is dereferenced below, so the test cannot go on without one.
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->price, price);
        EXPECT_EQ(reading->list_price, list_price);
        EXPECT_EQ(reading->in_stock, in_stock);
        // Read as a page of results, the same markup must give the product itself as the one
        // offer, without the related Pico.
        const std::vector<Offer> offers = parse_results_page(html + related, url, "");
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0].name, "Pala");
        EXPECT_EQ(offers[0].price, price);
    }
}

// A product's page that keeps its products in a Next.js stream or in __NEXT_DATA__, with the
// carousels' records before its own.
class PageDataProduct : public testing::Test {
protected:
    // The last part of the path is the product's identifier. The product's own records in these
    // tests mostly have no address, so this number is what links them to the page; the query after
    // it must not get in the way.
    static constexpr std::string_view URL =
        "https://tienda.mx/tienda/pdp/pala-de-acero/100100?skuid=7";

    // The identifier is inserted raw, so that a caller can pass a number or, with its own quotes,
    // a string. A non-empty rest has to start with a comma, since it follows the closed priceInfo.
    static std::string record(std::string_view name, std::string_view id, std::string_view prices,
                              std::string_view rest = "") {
        return fmt::format(R"({{"title":"{}","productId":{},"priceInfo":{{{}}}{}}})", name, id,
                           prices, rest);
    }
    // The rows are encoded once more as a script string, so the JSON inside has to be unescaped
    // before it can be parsed.
    static std::string stream(std::string_view rows) {
        return "<script>self.__next_f.push([1," + to_json_text(std::string(rows)) + "])</script>";
    }
    static std::string next_data(std::string_view json) {
        return fmt::format(R"(<script id="__NEXT_DATA__" type="application/json">{}</script>)",
                           json);
    }

    // Pico is a complete record with an address, tempting because it comes first. The identifier
    // "100100x" begins with the page's own, so comparing beginnings would wrongly pick Marro and
    // its 25.
    const std::string neighbours =
        R"({"carousel":[)" +
        record("Pico", R"("200200")", R"("salePrice":20,"promoPrice":{"price":15})",
               R"(,"url":"/tienda/pdp/pico/200200")") +
        "," + record("Marro", R"("100100x")", R"("salePrice":25)") + "]}";

    // The page's own product after its neighbours, in __NEXT_DATA__.
    std::string own_in_next_data(std::string_view prices) const {
        // The identifier is a number here but a string in the neighbours and in the stream, so
        // both forms must match the address.
        return next_data(R"({"props":{"related":)" + neighbours + R"(,"productInfo":)" +
                         record("Pala de acero", "100100", prices,
                                R"(,"images":["/pala.jpg"],"isAvailable":true)") +
                         "}}");
    }
};

TEST_F(PageDataProduct, ItsOwnRecordIsReadAndNoNeighbours) {
    // A promoPrice of 30 beside a listPrice of 40 gives 30 and 40, whether salePrice says 40 or
    // repeats the 30. When all three are 40 there is no list price, since it would not be a
    // markdown. With JSON-LD beside the record, the price is its 35 and not the 30 of the state.
    const struct {
        std::string_view what;
        std::string html;
        double price;
        std::optional<double> list_price;
    } cases[] = {
        {"a discount, in a stream",
         stream("3:" + neighbours + "\n7:{\"product\":" +
                record("Pala de acero", R"("100100")",
                       R"("salePrice":40,"listPrice":{"price":40},"promoPrice":{"price":30})",
                       R"(,"images":["/pala.jpg"],"isAvailable":true)") +
                "}\n"),
         30, 40},
        {"a discount that the sale price repeats, in __NEXT_DATA__",
         own_in_next_data(R"("salePrice":30,"listPrice":{"price":40},"promoPrice":{"price":30})"),
         30, 40},
        {"no discount",
         own_in_next_data(R"("salePrice":40,"listPrice":{"price":40},"promoPrice":{"price":40})"),
         40, std::nullopt},
        {"JSON-LD beside it",
         product("Pala de acero", "/tienda/pdp/pala-de-acero/100100", R"({"price":35})") +
             next_data(R"({"product":)" +
                       record("Pala de acero", "100100", R"("promoPrice":{"price":30})",
                              R"(,"images":["/pala.jpg"],"isAvailable":true)") +
                       "}"),
         35, std::nullopt},
    };
    for (const auto& [what, html, price, list_price] : cases) {
        SCOPED_TRACE(what);
        const std::optional<ProductReading> reading = read_meta_price(html, URL);
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->price, price);
        EXPECT_EQ(reading->list_price, list_price);
        // The image and the stock are in the record alone, so the JSON-LD row also shows that the
        // two sources complete each other.
        EXPECT_EQ(reading->image, "https://tienda.mx/pala.jpg");
        EXPECT_EQ(reading->in_stock, true);
    }
}

TEST_F(PageDataProduct, WithoutItsOwnRecordThereIsNoReading) {
    // The first page has nothing but neighbours. The second has two records with the right
    // identifier but prices of 40 and 30. In the third the identifier fits, but the record's own
    // address points to another product, and that contradiction rules it out.
    const std::string pages[] = {
        stream("3:" + neighbours + "\n"),
        // Which of the two the buyer pays is not known.
        next_data(R"({"product":)" + record("Pala de acero", "100100", R"("salePrice":40)") +
                  R"(,"recent":[)" + record("Pala de acero", "100100", R"("salePrice":30)") + "]}"),
        // The identifier of a product that the address does not name.
        next_data(
            R"({"product":)" +
            record("Pala de acero", "100100", R"("salePrice":40)", R"(,"url":"/pico/200200")") +
            "}"),
    };
    for (const std::string& page : pages) EXPECT_FALSE(read_meta_price(page, URL)) << page;
}

TEST_F(PageDataProduct, AShortNumberThatTheAddressEndsInNamesNoProduct) {
    // A listing's page number or year, and its data naming products by small numbers.
    for (const std::string_view number : {"2", "2025"}) {
        const std::string url = fmt::format("https://tienda.mx/ofertas/{}", number);
        const std::string page =
            card("Pala", "/tienda/pdp/pala/100100", "$30") +
            state(
                fmt::format(R"({{"impressions":[{{"id":{},"name":"Pico","price":20}}]}})", number));
        SCOPED_TRACE(url);
        EXPECT_FALSE(read_meta_price(page, url));
        const std::vector<Offer> offers = parse_results_page(page, url, "");
        // Pala's card is still read as a result, so the listing is not mistaken for a product's
        // page.
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0].name, "Pala");
    }
}

TEST(ProductPage, OtherPagesHaveNoPriceOfTheirOwn) {
    const std::string cards = card("Pala", "/a", "$30") + card("Pico", "/b", "$20");
    // The first page describes one of its cards in JSON-LD, which does not make that the page's
    // product. The second has a record with the very address of the page, but its lowPrice and
    // highPrice sum up the cards, 20 and 30. The third has a price in dollars, which is not
    // reported.
    const std::string pages[] = {
        cards + product("Pala", "/a", R"({"price":30})"),
        cards + product("Palas", "/palas", R"({"lowPrice":20,"highPrice":30})"),
        R"(<meta property="og:price:amount" content="9">
           <meta property="og:price:currency" content="USD">)",
    };
    for (const std::string& page : pages) {
        EXPECT_FALSE(read_meta_price(page, "https://tienda.mx/palas")) << page;
    }
}

TEST(ProductPage, ItsPictureIsTheOgImage) {
    // The content comes before the property, so the order of the attributes must not matter. The
    // address gets https in front of "//", and "&amp;" is decoded to "&".
    EXPECT_EQ(read_og_image(R"(<meta content="//cdn.mx/a.jpg?w=1&amp;h=2" property="og:image">)"),
              "https://cdn.mx/a.jpg?w=1&h=2");
    // An ordinary image is not accepted in place of the meta tag.
    EXPECT_EQ(read_og_image(R"(<img src="https://cdn.mx/a.jpg">)"), std::nullopt);
}

}  // namespace
}  // namespace quilora::test
