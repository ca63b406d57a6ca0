/*
 * Drives the app through a fake store, or hands it messages directly, and looks at how a product
 * page's answer confirms, corrects or replaces an offer. A search or a clicked link starts jobs;
 * nothing is judged until finish_jobs() has let them end, except where a test looks at the state
 * in between. The results meet in the app's shared state: offers, page_checks, history, and the
 * addresses the window has opened. The fake store's address must be in the configuration before
 * the window starts.
 */
#include <gmock/gmock.h>

#include "app/messages.h"
#include "app/page_jobs.h"
#include "app/search_jobs.h"
#include "base/json.h"
#include "support/fake_store.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;

// The paint at 5 is the cheapest product of all but does not match the query, so it must not take
// one of the five places. The cement costs 10 per kilo, which makes the 1 kg to 5 kg bags the five
// to confirm.
TEST(PageChecks, ASearchConfirmsItsFiveCheapestRelevantOffersOnce) {
    std::vector<FakeProduct> products = {{"Pintura gris", 5}};
    // Listed from dearest to cheapest, so that taking the first five in the store's order would
    // pick 7 kg to 3 kg and miss the 1 kg bag.
    for (int kilos = 7; kilos > 0; --kilos)
        products.push_back({fmt::format("Cemento gris {} kg", kilos), 10.0 * kilos});
    const FakeStore store("Norte", products);
    AppDriver window;
    window.config.fuente = {store.fuente()};
    window.start();
    App& app = window.app();
    app.query = "cemento gris";
    start_search(app);
    window.finish_jobs();

    EXPECT_EQ(app.page_checks.size(), 5U);
    EXPECT_TRUE(app.page_checks.at(store.product_url("Cemento gris 5 kg")));
    EXPECT_TRUE(app.page_checks.at(store.product_url("Cemento gris 1 kg")));

    start_search(app);
    window.finish_jobs();
    // Two search requests plus one page request for each of the seven bags: five after the first
    // search and the remaining two after the second. Asking again for a confirmed page would raise
    // the count.
    EXPECT_EQ(store.request_count(), 2U + 7U);
}

TEST(PageChecks, AProductPageConfirmsItsOfferFromItsPageData) {
    constexpr std::string_view PAGE = "/tienda/pdp/cemento-gris-50-kg/100100";
    FakeStore store("Norte", {});
    // The listing gives a relative address and a price of 260. Doubled braces are literal ones for
    // fmt; the single pair takes PAGE.
    store.server().on("/buscar", Reply{fmt::format(R"(<script type="application/ld+json">
        {{"@type":"ItemList","itemListElement":[{{"@type":"ListItem","item":{{"@type":"Product",
        "name":"Cemento gris 50 kg","url":"{}","offers":{{"price":260}}}}}}]}}</script>)",
                                                   PAGE)});
    // A stream whose first record is the carousel's.
    const std::string rows =
        R"(3:{"carousel":[{"title":"Cemento blanco","productId":"100200","priceInfo":{"salePrice":90}}]})"
        "\n"
        R"(7:{"product":{"title":"Cemento gris 50 kg","productId":"100100",)"
        R"("priceInfo":{"salePrice":260,"listPrice":{"price":260},"promoPrice":{"price":240}}}})"
        "\n";
    // push() takes the stream as a string, so the rows are encoded as JSON text once more, with
    // their quotes and line breaks escaped.
    store.server().on(std::string(PAGE),
                      Reply{"<script>self.__next_f.push([1," + to_json_text(rows) + "])</script>"});
    AppDriver window;
    window.config.fuente = {store.fuente()};
    window.start();
    App& app = window.app();
    app.query = "cemento gris";
    start_search(app);
    window.finish_jobs();

    // The address is looked up in its absolute form, although the listing gave it as a path. The
    // price of 240 can come only from the promoPrice on the page, and 260 stays as the list price;
    // the carousel's 90 belongs to another product and must be passed over.
    EXPECT_TRUE(is_price_confirmed(app, store.server().url(PAGE)));
    ASSERT_EQ(app.offers.size(), 1U);
    EXPECT_EQ(app.offers[0].price, 240);
    EXPECT_EQ(app.offers[0].list_price, 260);
    EXPECT_TRUE(window.shows("✔ precio confirmado"));
    EXPECT_TRUE(window.shows("$240.00"));
}

// A shovel that the store "Sur" has just listed at $250.
class ListedOffer : public testing::Test {
protected:
    // The members are initialized before this body runs, so listing is ready here although it is
    // declared further down. The result carries the current search_generation, as an answer to the
    // search in progress would.
    ListedOffer() {
        window.start();
        apply_message(app(), StoreResult{app().search_generation, "Sur", listing});
    }

    App& app() { return window.app(); }

    AppDriver window;
    const std::vector<Offer> listing = {{.name = "Pala", .price = 250, .url = "http://sur/pala"}};
};

TEST_F(ListedOffer, IsNotConfirmedByAPageThatStatedAnotherPrice) {
    // The page answers between two searches, when there is no offer to correct.
    app().offers.clear();
    // The page states 260 while the listing that follows says 250. Having been checked is not
    // enough: the confirmation must not carry over to a price that the page did not state.
    apply_message(app(), PageChecked{listing[0].url, ProductReading{260}});
    apply_message(app(), StoreResult{app().search_generation, "Sur", listing});
    EXPECT_FALSE(is_price_confirmed(app(), listing[0].url));
}

TEST_F(ListedOffer, GetsNoDayInTheHistoryFromAPageThatStatesNoPrice) {
    // Moving to the next day lets a wrongly recorded reading show up as a second point, apart from
    // the one that the listing made.
    window.sandbox.advance_days(1);
    // A reading of 0 means that no price was found. It must neither enter the history nor
    // overwrite the 250 of the offer.
    apply_message(app(), PageChecked{listing[0].url, ProductReading{0}});
    EXPECT_EQ(app().history.items.at(listing[0].url).points.size(), 1U);
    EXPECT_EQ(app().offers.at(0).price, 250);
}

class LinkCheck : public testing::Test {
protected:
    // Clicks the link of an offer that was listed at $250.
    void follow(const std::string& address) {
        window.config.fuente = {store.fuente()};
        window.start();
        // Lets the jobs of the start end first, so that they cannot interfere with the offer
        // placed by hand below.
        window.finish_jobs();
        window.app().offers = {{.name = "Cemento gris",
                                .price = 250,
                                .list_price = 255,
                                .url = address,
                                .store = "Norte"}};
        // The detail view holds an offer of its own. It starts out equal to the listed one, so a
        // test can tell whether a check has updated both.
        window.app().detail_offer = offer();
        start_link_check(window.app(), address);
    }

    // Refers to the first offer inside the app's list and is fetched anew at each call, so it
    // shows corrections; at() throws when the list is empty.
    const Offer& offer() { return window.app().offers.at(0); }

    FakeStore store{"Norte", {{.name = "Cemento gris", .price = 260, .in_stock = false}}};
    AppDriver window;
};

TEST_F(LinkCheck, ThePageCorrectsTheOfferAndThenOpensAtOnce) {
    const std::string address = store.product_url("Cemento gris");
    follow(address);
    // The jobs have not been finished yet, so the check is still pending: the user sees a notice
    // and nothing has opened.
    EXPECT_EQ(window.status(), "Revisando que la página exista…");
    EXPECT_TRUE(window.opened_addresses.empty());
    window.finish_jobs();

    EXPECT_EQ(offer().price, 260);
    // The old list price of 255 lies below the corrected price of 260, and none may be left.
    EXPECT_EQ(offer().list_price, std::nullopt);
    EXPECT_EQ(offer().in_stock, false);
    EXPECT_EQ(window.app().detail_offer, offer());
    EXPECT_EQ(window.app().history.items.at(address).points.back().price, 260);

    // No finish_jobs() follows this second click, so the address must open within the call itself,
    // without another wait. The first of the two recorded openings comes from the checked click
    // above.
    start_link_check(window.app(), address);
    EXPECT_THAT(window.opened_addresses, ElementsAre(address, address));
}

TEST_F(LinkCheck, APageThatIsGoneLeadsToTheStoresSearch) {
    const std::string address = store.product_url("Retirado");
    follow(address);
    // Also when a check in the background finds out first.
    apply_message(window.app(), PageChecked{address, PageGone{}});
    window.finish_jobs();
    EXPECT_THAT(offer().url, testing::StartsWith(store.server().url("/buscar?q=")));
    EXPECT_EQ(window.app().detail_offer, offer());

    // The price on that page may be another product's.
    const std::string search = offer().url;
    // The offer now points to the store's search page. Following it opens that page again but
    // leaves the price at 250.
    start_link_check(window.app(), search);
    window.finish_jobs();
    EXPECT_THAT(window.opened_addresses, ElementsAre(search, search));
    EXPECT_EQ(offer().price, 250);
}

TEST_F(LinkCheck, AChatOpensUncheckedAndWhatIsNoWebAddressNeverOpens) {
    const std::string chat = window.services.url("/whatsapp/5255?text=Hola");
    follow(chat);
    // The third text begins with "http" without being an http address, so comparing just those
    // letters would let it through. The last one is empty.
    for (const char* text : {"file:///etc/passwd", "calc.exe", "httpx://programa", ""}) {
        // Without the reset, the message of the previous text would satisfy the expectation for
        // this one.
        window.app().status.reset();
        start_link_check(window.app(), text);
        window.finish_jobs();
        EXPECT_THAT(window.status(), testing::StartsWith("No se pudo abrir")) << text;
    }
    EXPECT_THAT(window.opened_addresses, ElementsAre(chat));
    EXPECT_FALSE(window.app().page_checks.contains(chat));
}

}  // namespace
}  // namespace quilora::test
