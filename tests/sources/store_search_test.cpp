/*
 * Runs searches, product checks and link building against HTTP servers on loopback, and compares
 * the offers, error texts, saved files and links that come out. A test registers a reply for a
 * route, builds a `Fuente` that points at the server, and searches it with `search_store`, or with
 * `outcome_of` where the names in brackets or the error's text are enough. The newest route is
 * tried first, so a second `server.on` for the same path replaces the reply from then on. What the
 * program learns about a store is kept in buscadores.json in the sandbox, which some tests write
 * or read directly to play another run of the program.
 */
#include "sources/diagnosis.h"
#include "sources/page_check.h"
#include "sources/store_fixture.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::Not;

using StoreSearch = StoreFixture;

// Whole offers and the first line of a saved page are compared with this text, so it must equal,
// to the minute, the time that the code under test takes as now.
constexpr const char* NOW = "10/03/2025 09:30";

// The store matches on the word "tornillos", so the hammer stays out of the result. The page holds
// no piece count as such: the 100 comes from the product's name. The offer's address is absolute
// although the page gives only the path "/p/caja-de-100-tornillos".
TEST_F(StoreSearch, CompletesTheOffersOfAWebStore) {
    FakeStore shop("Sol",
                   {{"Caja de 100 tornillos", 89.5, 120, false, "https://fotos.example/t.jpg"},
                    {"Martillo", 120}});
    Fuente store = shop.fuente();
    // Set on the store's settings, not on the page; it comes back in the offer as `certified`.
    store.certificada = true;

    EXPECT_THAT(search_store(store, "tornillos 1/2 & ñ").value_or({}),
                ElementsAre(Offer{.name = "Caja de 100 tornillos",
                                  .price = 89.5,
                                  .list_price = 120,
                                  .pieces = 100,
                                  .url = shop.product_url("Caja de 100 tornillos"),
                                  .image = "https://fotos.example/t.jpg",
                                  .store = "Sol",
                                  .in_stock = false,
                                  .certified = true,
                                  .fetched = NOW}));
    // The store records the query after decoding it. An unescaped "&" would end the parameter, and
    // the text recorded here would stop before it.
    EXPECT_THAT(shop.queries(), ElementsAre("tornillos 1/2 & ñ"));
    // No product matches, so the store answers with its page of no results. That is a successful
    // search with an empty list, not an error.
    EXPECT_EQ(outcome_of(store, "cemento"), "[]");
}

// With no filter in the settings, the usual one applies while it keeps something: it takes the
// "/p/" links and drops Marro, but when a page has only "/producto/" links it gives way and Marro
// stays. A filter from the settings does not give way: "/p/" on that same page ends in an error.
TEST_F(StoreSearch, TheUsualLinkFilterHoldsOnlyWhenItKeepsAProduct) {
    const std::string own = results_page({{"Martillo", 120}}, "/p/");
    const std::string other = results_page({{"Marro", 300}}, "/producto/");
    const struct {
        std::string page;
        // Absent and empty differ: `std::nullopt` leaves the usual filter in force, while an empty
        // text turns filtering off, so both products come back.
        std::optional<std::string> filter;
        const char* outcome;
    } cases[] = {
        {own + other, std::nullopt, "[Martillo]"},
        {other, std::nullopt, "[Marro]"},
        {own + other, "", "[Martillo, Marro]"},
        {own + other, "/producto/", "[Marro]"},
        {other, "/p/", "no encontré productos con precio en su página"},
    };
    for (const auto& row : cases) {
        // Each row puts its page in front of those of the rows before, which stay registered but
        // are no longer reached.
        server.on("/s", Reply{.body = row.page});
        Fuente store = store_of("web", "/s?q={q}");
        store.enlace_contiene = row.filter;
        EXPECT_EQ(outcome_of(store), row.outcome);
    }
}

TEST_F(StoreSearch, ReadsAPageInTheCharsetOfItsHeader) {
    // Body and header have to change together: the single byte 0xF1 is "ñ" in windows-1252 but
    // does not stand alone as a character in UTF-8, so the page must be decoded by the charset
    // that its header names.
    server.on("/s", Reply{.body = replace_all(hammer_page().body, "ñ", "\xF1"),
                          .content_type = "text/html; charset=windows-1252"});
    EXPECT_EQ(outcome_of(store_of("web", "/s?q={q}")), HAMMER);
}

TEST_F(StoreSearch, VtexGivesTheVariantThatSells) {
    // Pintura has a variant that is not available at 90 and one whose second seller has 4 pieces
    // at 1200.5. Brocha has a price but no stock, and Rodillo has no price at all. The reply has
    // status 206, which must count as a success like 200.
    server.on("/api/catalog_system/pub/products/search", json_reply(R"([
      {"productName": "Pintura", "link": "https://sol.example/pintura/p", "items": [
        {"nameComplete": "Pintura 1 L", "sellers": [{"commertialOffer": {"Price": 90, "IsAvailable": false}}]},
        {"nameComplete": "Pintura 19 L", "images": [{"imageUrl": "https://sol.example/19.jpg"}], "sellers": [
          {"commertialOffer": {"Price": 0, "AvailableQuantity": 0}},
          {"commertialOffer": {"Price": 1200.5, "ListPrice": 1500, "AvailableQuantity": 4}}]}]},
      {"productName": "Brocha", "link": "https://sol.example/brocha/p", "items": [
        {"sellers": [{"commertialOffer": {"Price": 35, "ListPrice": 35, "AvailableQuantity": 0}}]}]},
      {"productName": "Rodillo", "link": "https://sol.example/rodillo/p", "items": [
        {"sellers": [{"commertialOffer": {"Price": 0, "IsAvailable": false}}]}]}])",
                                                                    206));

    // The 19 L variant wins over the cheaper one that cannot be bought, and gives the offer its
    // name and picture. Brocha stays, marked as out of stock, under its product's name because its
    // variant has none; its list price of 35 equals the price and so is left out. Rodillo, at 0,
    // gives no offer.
    EXPECT_THAT(search_store(store_of("vtex", ""), "pintura blanca").value_or({}),
                ElementsAre(Offer{.name = "Pintura 19 L",
                                  .price = 1200.5,
                                  .list_price = 1500,
                                  .url = "https://sol.example/pintura/p",
                                  .image = "https://sol.example/19.jpg",
                                  .store = "Ferretería Sol",
                                  .in_stock = true,
                                  .fetched = NOW},
                            Offer{.name = "Brocha",
                                  .price = 35,
                                  .url = "https://sol.example/brocha/p",
                                  .store = "Ferretería Sol",
                                  .in_stock = false,
                                  .fetched = NOW}));
    // Positions 0 to 49 ask for fifty products in one request. The space must travel as "%20".
    EXPECT_THAT(server.requests().at(0).target,
                testing::EndsWith("?ft=pintura%20blanca&_from=0&_to=49"));
}

TEST_F(StoreSearch, ShopifyGivesAddressesThatDoNotChangeWithTheSearch) {
    // The prices are texts here, the product's address is relative, and the picture's has no
    // scheme. The second product links to a script instead of a page, which must cost it its place
    // in the list.
    server.on("/search/suggest.json", json_reply(R"({"resources": {"results": {"products": [
      {"title": "Taladro", "price": "999.90", "compare_at_price_max": "1200.00", "available": true,
       "url": "/products/taladro?_pos=1&_psq=tal", "image": "//cdn.example/t.jpg"},
      {"title": "Trampa", "price": "10.00", "url": "javascript:0"}]}}})"));

    // The address loses "_pos" and "_psq", which depend on the search, so the same product keeps
    // one address whatever the words typed. The picture takes its scheme from the store's own
    // address, here http.
    EXPECT_THAT(search_store(store_of("shopify"), "taladro").value_or({}),
                ElementsAre(Offer{.name = "Taladro",
                                  .price = 999.9,
                                  .list_price = 1200,
                                  .url = server.url("/products/taladro"),
                                  .image = "http://cdn.example/t.jpg",
                                  .store = "Ferretería Sol",
                                  .in_stock = true,
                                  .fetched = NOW}));
    // The recorded names are decoded, so the brackets appear as such however they were escaped in
    // the request.
    EXPECT_EQ(server.requests().at(0).query.at("resources[type]"), "product");
}

// A price of 1e300 is a finite number and parses well, so it has to be refused by its size. As a
// list price it is dropped and the offer stays: Martillo keeps its 120. As the price itself it
// takes the whole product away: Marro is missing. The three kinds of store must agree on this.
TEST_F(StoreSearch, APriceThatNoCountOfPacksCouldBeBoughtAtIsNoPrice) {
    const struct {
        const char* kind;
        const char* route;
        Reply reply;
    } cases[] = {
        {"web", "/", {.body = results_page({{"Martillo", 120, 1e300}, {"Marro", 1e300}})}},
        {"vtex", "/api/catalog_system/pub/products/search", json_reply(R"([
          {"productName": "Martillo", "link": "https://sol.example/martillo/p",
           "items": [{"sellers": [{"commertialOffer": {"Price": 120, "ListPrice": 1e300}}]}]},
          {"productName": "Marro", "link": "https://sol.example/marro/p",
           "items": [{"sellers": [{"commertialOffer": {"Price": 1e300}}]}]}])")},
        {"shopify", "/search/suggest.json", json_reply(R"({"resources": {"results": {"products": [
          {"title": "Martillo", "price": "120", "compare_at_price_max": "1e300", "url": "/products/martillo"},
          {"title": "Marro", "price": "1e300", "url": "/products/marro"}]}}})")},
    };
    for (const auto& [kind, route, reply] : cases) {
        server.on(route, reply);
        const StoreSearchResult offers = search_store(store_of(kind), "martillo");
        // An assertion, not an expectation, because the next line dereferences the result. A
        // failure here ends the test, and the remaining kinds are not tried.
        ASSERT_TRUE(offers) << kind;
        EXPECT_THAT(*offers, ElementsAre(testing::AllOf(Field(&Offer::name, "Martillo"),
                                                        Field(&Offer::price, 120),
                                                        Field(&Offer::list_price, std::nullopt))))
            << kind;
    }
}

TEST_F(StoreSearch, MercadoLibreNeedsItsTokenAndNeverShowsIt) {
    // The address carries a token of its own besides the one in the settings, so that the check of
    // the saved page further down covers both.
    Fuente store = store_of("mercadolibre_api", "/search?q={q}&access_token=OTRO-456");
    // A token of blanks counts as missing, and the search must fail before it sends anything.
    store.token = "  ";
    EXPECT_EQ(outcome_of(store), "falta el token de Mercado Libre en fuentes.toml");
    EXPECT_TRUE(server.requests().empty());

    // The blanks around the token must be gone by the time it reaches the header; the exact
    // comparison below depends on it.
    store.token = " SECRETO-123 ";
    // The crane is priced in dollars and is left out, since its 9000 would be read as pesos beside
    // the others. A null original price must not cost the hammer its offer.
    server.on("/search", json_reply(R"({"results": [
      {"title": "Martillo", "price": 150, "original_price": null, "currency_id": "MXN", "permalink": "https://ml.example/1"},
      {"title": "Grúa", "price": 9000, "currency_id": "USD", "permalink": "https://ml.example/2"}]})"));
    EXPECT_EQ(outcome_of(store), "[Martillo]");
    EXPECT_EQ(server.requests().at(0).headers.at("authorization"), "Bearer SECRETO-123");

    // The service repeats both tokens in its error text, and that reply is what gets saved for
    // diagnosis. For this kind of store a 403 speaks of the token, while for a web store it means
    // that reading is blocked.
    server.on("/search", json_reply(R"({"message": "invalid SECRETO-123 OTRO-456"})", 403));
    EXPECT_EQ(outcome_of(store), "Mercado Libre rechazó el token: revísalo en fuentes.toml");
    // "invalid" shows that the reply itself was saved; without that check, an empty file would
    // pass the other two.
    EXPECT_THAT(
        sandbox.read(sandbox.data("diagnostico/tienda-ferreteria-sol.html")),
        testing::AllOf(HasSubstr("invalid"), Not(HasSubstr("SECRETO")), Not(HasSubstr("OTRO"))));
}

// The status alone does not decide. A 404 with a product on it is still a missing page, but a 404
// that says there are no results is an empty list. A redirect to the home page counts as missing
// too, although the home page served here has a product that could be taken for a result. For
// "vtex", an empty array is an empty list while an object is an unreadable answer. The kind is
// compared with its case, so "Web" is unknown.
TEST_F(StoreSearch, EachFailureHasItsTextAndMarksNothing) {
    server.on("/", hammer_page());
    const struct {
        const char* kind;
        Reply reply;
        const char* outcome;
    } cases[] = {
        {"web", {.body = BLOCKED_PAGE, .status = 403}, "la tienda bloquea la lectura automática"},
        {"web", {.body = hammer_page().body, .status = 404}, "la página no existe"},
        {"web", {.status = 302, .headers = {{"Location", "/"}}}, "la página no existe"},
        {"web", {.body = results_page({}), .status = 404}, "[]"},
        {"web", {.status = 429}, "demasiadas consultas: intenta en unos minutos"},
        {"web", {.status = 500}, "la página de la tienda está fallando"},
        {"web", {.body = hammer_page().body, .break_off = true}, "sin conexión con la tienda"},
        {"vtex", json_reply("[]"), "[]"},
        {"vtex", json_reply(R"({"error": 1})"), "no encontré productos con precio en su página"},
        {"vtex", json_reply("[]", 500), "la página de la tienda está fallando"},
        {"Web", {}, "tipo de tienda desconocido: Web"},
    };
    for (const auto& row : cases) {
        // The star makes this a prefix, so any path that begins with "/s" gets the row's reply.
        // The home page stays outside it, as the redirect row needs.
        server.on("/s*", row.reply);
        const Fuente store = store_of(row.kind, "/s?q={q}");
        EXPECT_EQ(outcome_of(store), row.outcome) << row.kind << " " << row.reply.status;
        // A passing failure must not change how the store is read next time; compare the wall in
        // the next test, which does.
        EXPECT_EQ(get_store_read_mode(store), ReadMode::Direct);
    }
}

// The first search meets the wall and writes a mark under the store's root address, not its search
// address. From then on the mark decides before the network is used.
TEST_F(StoreSearch, AWallLeavesTheStoreToTheUserUntilItsMarksAreForgotten) {
    const Fuente store = store_of("web", "/s?q={q}");
    server.on("/s", Reply{.body = WALL_PAGE});
    EXPECT_EQ(outcome_of(store), WALL_ERROR);
    EXPECT_EQ(get_store_read_mode(store), ReadMode::Manual);
    // The comparison is of the exact text: indented by two spaces, with no line break at the end.
    EXPECT_EQ(sandbox.read(sandbox.data("buscadores.json")),
              "{\n  \"manual:" + server.url("/") + "\": \"1\"\n}");

    // The page is good again, yet the search still reports the wall. The count stays at 1 because
    // the marked store is not asked at all.
    server.on("/s", hammer_page());
    EXPECT_EQ(outcome_of(store), WALL_ERROR);
    EXPECT_EQ(server.requests().size(), 1U);

    forget_store_marks(store);
    EXPECT_EQ(outcome_of(store), HAMMER);
}

// The file changes between a read and a write, as when a second copy of the program saves. The
// write must start from the file as it stands now and take out only this store's marks.
TEST_F(StoreSearch, AWriteKeepsWhatAnotherProcessLearnt) {
    const Fuente store{.url = "https://a.example/s/{q-}"};
    sandbox.write(sandbox.data("buscadores.json"),
                  R"({"nav:https://a.example/": "1", "manual:https://b.example/": "1"})");
    // This read makes the program see the first version of the file, so that the write below could
    // go wrong if it relied on what was read here.
    EXPECT_EQ(get_store_read_mode(store), ReadMode::Browser);

    sandbox.write(sandbox.data("buscadores.json"),
                  R"({"nav:https://a.example/": "1", "https://c.example/": "{q}"})");
    // Store a loses its mark and c's search address survives. Had the write used the earlier
    // contents, c would be lost and b's mark would come back.
    forget_store_marks(store);
    EXPECT_EQ(sandbox.read(sandbox.data("buscadores.json")),
              "{\n  \"https://c.example/\": \"{q}\"\n}");
}

// The page yields no product, so it is saved. The store's name holds dots, both kinds of slash, a
// colon and an accent, and comes down to "c-ano", which cannot lead out of the folder.
TEST_F(StoreSearch, SavesAPageThatGaveNothingUnderAHarmlessName) {
    server.on("/s", Reply{.body = SHELL_PAGE});
    Fuente store = store_of("web", "/s?q={q}");
    store.nombre = "../..\\C:/Año";
    EXPECT_FALSE(search_store(store, "dos palabras"));
    // The saved page begins with a comment that gives the address as it was requested, with the
    // space escaped, and the time; the body follows unchanged.
    EXPECT_EQ(
        sandbox.read(sandbox.data("diagnostico/tienda-c-ano.html")),
        fmt::format("<!-- {} · {} -->\n{}", server.url("/s?q=dos%20palabras"), NOW, SHELL_PAGE));
}

// The folder is chosen from the program's path by looking in the folders above it: the build file
// lies two levels over "build/dev". Finding a CMakeLists.txt is not enough; it must declare this
// project, or the pages go to the data folder.
TEST_F(StoreSearch, DiagnosisGoesToTheSourceTreeOnlyWhenTheProgramRunsFromIt) {
    sandbox.write(sandbox.root() / "ours/CMakeLists.txt", "project(Quilora VERSION 1)");
    sandbox.write(sandbox.root() / "other/CMakeLists.txt", "project(Other)");
    EXPECT_EQ(get_diagnostico_dir(sandbox.root() / "ours/build/dev/quilora"),
              sandbox.root() / "ours/diagnostico");
    EXPECT_EQ(get_diagnostico_dir(sandbox.root() / "other/build/dev/quilora"),
              sandbox.data("diagnostico"));
}

TEST_F(StoreSearch, LinksToASearchThatAPersonCanRead) {
    // Search addresses learnt earlier, by the store's root. The one for v.example answers with
    // data for programs, so it must not be offered as a link to a person.
    sandbox.write(sandbox.data("buscadores.json"), R"({
      "https://a.example/": "https://a.example/find?t={q}",
      "https://v.example/": "https://v.example/api/catalog_system/pub/products/search?ft={q}&_from=0&_to=49"})");
    const Services services{.web_search = "https://web.example/s",
                            .mercadolibre_listing = "https://ml.example"};
    // In order: the listing site replaces the API's address; `inicio` leads to the learnt address;
    // the store's own pattern is filled; and a web search limited to the store stands in where the
    // learnt address is of no use. "{q}" takes the text percent-encoded, so "Caño 1/2" gives
    // "Ca%C3%B1o%201%2F2", while "{q-}" takes it folded and hyphenated, "cano-1%2F2". A blank
    // `inicio` counts as none.
    const std::pair<Fuente, const char*> cases[] = {
        {{.tipo = "mercadolibre_api", .url = "https://api.example/?q={q}"},
         "https://ml.example/cano-1%2F2"},
        {{.tipo = "auto", .url = "https://x.example/", .inicio = "https://a.example/"},
         "https://a.example/find?t=Ca%C3%B1o%201%2F2"},
        {{.tipo = "web", .url = "https://w.example/{q-}", .inicio = " "},
         "https://w.example/cano-1%2F2"},
        {{.tipo = "auto", .url = "https://v.example"},
         "https://web.example/s?q=site%3Av.example%20Ca%C3%B1o%201%2F2"},
    };
    for (const auto& [store, link] : cases) {
        EXPECT_EQ(build_store_search_link(services, store, "Caño 1/2"), link);
    }
}

// The product has 404 in its name and in its address, and must still be read as a product. A
// reader that searched the text or the address for the number would call it gone.
TEST_F(StoreSearch, AProductPageIsGoneOnlyByItsStatus) {
    FakeStore shop("Sol", {{"Llave 404", 75, 90, true}});
    const std::string url = shop.product_url("Llave 404");
    const ProductReading reading = std::get<ProductReading>(check_product_page(url));
    EXPECT_EQ(reading.price, 75);
    EXPECT_EQ(reading.list_price, 90);

    // 404 and 410 say that the page no longer exists. 403 and 500 say nothing about the product,
    // so it must not be given up for them.
    for (const auto& [status, gone] :
         {std::pair{404, true}, {410, true}, {403, false}, {500, false}}) {
        shop.fail_with(status);
        EXPECT_EQ(std::holds_alternative<PageGone>(check_product_page(url)), gone) << status;
    }
    // Nothing listens there, so no status comes back; the 410 in the path must not be taken for
    // one.
    EXPECT_TRUE(std::holds_alternative<PageWithoutPrice>(check_product_page(dead_url() + "/410")));

    // Without a price the picture is still worth keeping, and its relative address is completed
    // with that of the page.
    server.on("/p/1", Reply{.body = R"(<meta property="og:image" content="/foto.jpg">)"});
    EXPECT_EQ(std::get<PageWithoutPrice>(check_product_page(server.url("/p/1"))).image,
              server.url("/foto.jpg"));
}

}  // namespace
}  // namespace quilora::test
