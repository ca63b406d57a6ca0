/*
 * Checks how a store set up with "auto" gets its search address: the home page is read, an address
 * is taken from it or guessed, and one that finds products is remembered. Each test scripts
 * replies on the fixture's server, runs a search, and then looks at the outcome text, the learnt
 * address or the number of requests. The learnt address outlives a search, so loops that need a
 * fresh discovery clear it first, and those about a known address set it.
 */
#include "sources/store_fixture.h"

namespace quilora::test {
namespace {

constexpr const char* NO_SEARCH = "no encontré su buscador: indica su dirección con {q}";

class Discovery : public StoreFixture {
protected:
    // The form has a single search field named q, so the action "/encontrar" is expected to be
    // learnt as "/encontrar?q={q}".
    static Reply form_page(std::string_view action) {
        return {.body = fmt::format(
                    R"(<form role="search" action="{}"><input type="search" name="q"></form>)",
                    action)};
    }

    const Fuente store = store_of("auto");
};

TEST_F(Discovery, FindsTheSearchAndThenGoesStraightToIt) {
    server.on("/encontrar", hammer_page());
    server.on("/catalogsearch/result/", hammer_page());
    server.on("/api/catalog_system/pub/products/search",
              json_reply(R"([{"productName": "Martillo de uña", "link": "/m/p",
        "items": [{"sellers": [{"commertialOffer": {"Price": 120}}]}]}])"));
    server.on("/search/suggest.json", json_reply(R"({"resources": {"results": {"products": [
        {"title": "Martillo de uña", "price": "120", "url": "/products/m"}]}}})"));
    // The address comes from a form's action, from the host of a script that gives the platform
    // away, or, with SHELL_PAGE, from a guess. The second member is just the beginning of the
    // address, because the platform addresses go on with more than is spelled out here.
    const std::pair<std::string, const char*> cases[] = {
        {form_page("/encontrar").body, "/encontrar?q={q}"},
        {R"(<script src="https://sol.vtexassets.com/a.js"></script>)", "/api/catalog_system/"},
        {R"(<script src="https://cdn.shopify.com/s/a.js"></script>)", "/search/suggest.json"},
        {SHELL_PAGE, "/catalogsearch/result/?q={q}"},
    };
    for (const auto& [home, address] : cases) {
        // Without this, the address learnt in the previous round would still work and the new home
        // page would go unread.
        set_learnt_address(store, std::nullopt);
        server.on("/", Reply{.body = home});
        EXPECT_EQ(outcome_of(store), HAMMER);
        EXPECT_THAT(get_learnt_address(store).value_or(""),
                    testing::StartsWith(server.url(address)));

        // Counted after the discovery, so that exactly one more request proves the second search
        // skipped the home page.
        const std::size_t asked = server.requests().size();
        EXPECT_EQ(outcome_of(store), HAMMER);
        EXPECT_EQ(server.requests().size(), asked + 1) << address;
    }
}

TEST_F(Discovery, GuessesInTheFolderWhereTheShopLives) {
    server.on("/sol/en/", Reply{.body = SHELL_PAGE});
    server.on("/sol/en/search/", hammer_page());
    // The folder shows either in a redirect from "/" or in the path of a link, /sol/en/papel/c/1.
    // Both must lead to guesses below /sol/en/ rather than at the root.
    const Reply homes[] = {{.status = 302, .headers = {{"Location", "/sol/en/"}}},
                           {.body = R"(<a href="/sol/en/papel/c/1">Papel</a>)"}};
    for (const Reply& home : homes) {
        set_learnt_address(store, std::nullopt);
        server.on("/", home);
        EXPECT_EQ(outcome_of(store), HAMMER);
        EXPECT_EQ(get_learnt_address(store), server.url("/sol/en/search/?text={q}"));
    }
}

TEST_F(Discovery, LearnsNothingFromASearchWithoutResults) {
    server.on("/", form_page("/encontrar"));
    server.on("/encontrar", Reply{.body = results_page({})});
    EXPECT_EQ(outcome_of(store), "[]");
    // The home page and the form's address. A search of the store's own that answers with an empty
    // list ends the matter, so no guesses follow.
    EXPECT_EQ(server.requests().size(), 2U);
    EXPECT_EQ(get_learnt_address(store), std::nullopt);
}

TEST_F(Discovery, AGuessWithoutResultsDoesNotHideThatTheOwnSearchIsUnreadable) {
    server.on("/", form_page("/encontrar"));
    server.on("/encontrar", Reply{.body = SHELL_PAGE});
    // This guess reads well but is empty. Reporting "[]" would claim that the store has no match,
    // when its own search simply could not be read.
    server.on("/search", Reply{.body = results_page({})});
    EXPECT_EQ(outcome_of(store), "no encontré productos con precio en su página");
}

TEST_F(Discovery, IsNotFooledByAddressesThatIgnoreTheQuery) {
    // Neither reply depends on the query, so a page with products is no proof that its address
    // searches.
    server.on("/*", hammer_page());
    server.on("/buscar", Reply{.body = results_page({{"Cubeta", 45}})});
    EXPECT_EQ(outcome_of(store), NO_SEARCH);
    EXPECT_EQ(get_learnt_address(store), std::nullopt);
}

TEST_F(Discovery, StopsGuessingWhenTheStoreAsksForCalm) {
    server.on("/", Reply{.body = SHELL_PAGE});
    server.on("/search", Reply{.status = 429});
    EXPECT_EQ(outcome_of(store), "demasiadas consultas: intenta en unos minutos");
    // The home page and one guess: after a 429 no other address is tried.
    EXPECT_EQ(server.requests().size(), 2U);
}

TEST_F(Discovery, LooksAgainWhenTheLearntAddressHasGone) {
    server.on("/", form_page("/nueva"));
    server.on("/nueva", hammer_page());
    // The second reply has a readable, empty results page under a 404, so the status must outweigh
    // the body. The third sends the search back to the home page.
    const Reply ways_to_go[] = {{.status = 404},
                                {.body = results_page({}), .status = 404},
                                {.status = 301, .headers = {{"Location", "/"}}},
                                {.body = SHELL_PAGE}};
    for (const Reply& reply : ways_to_go) {
        server.on("/vieja", reply);
        set_learnt_address(store, server.url("/vieja?q={q}"));
        EXPECT_EQ(outcome_of(store), HAMMER);
        EXPECT_EQ(get_learnt_address(store), server.url("/nueva?q={q}"));
    }
}

TEST_F(Discovery, KeepsTheLearntAddressThroughAFailureOfTheStore) {
    // The form names the address already learnt, so looking again could not turn up a better one.
    server.on("/", form_page("/encontrar"));
    const std::string address = server.url("/encontrar?q={q}");
    set_learnt_address(store, address);
    const Reply failures[] = {{.status = 500},
                              {.status = 403},
                              {.body = SHELL_PAGE},
                              {.body = SHELL_PAGE, .break_off = true}};
    for (const Reply& reply : failures) {
        server.on("/encontrar", reply);
        // The search has to fail rather than report an empty list, and the address must survive
        // each failure.
        EXPECT_FALSE(search_store(store, "martillo"));
        EXPECT_EQ(get_learnt_address(store), address);
    }
}

}  // namespace
}  // namespace quilora::test
