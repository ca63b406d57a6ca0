/*
 * Feeds small hand-written pages to the page-reading functions and compares what they return with
 * tables of expected values. The first three tests cover telling what kind of page came back,
 * decoding its bytes and finding a shop's search addresses. The others run whole pages through
 * offers_on, with extreme nesting, misleading tags, cuts at arbitrary places and random bytes, and
 * expect either the complete offer or none. The tests share no state, so their order does not
 * matter.
 */
#include "sources/page/page_kind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "sources/page/charset.h"
#include "sources/page/search_hints.h"
#include "sources/page_offers.h"

namespace quilora::test {
namespace {

using namespace std::string_view_literals;

// Each "#" becomes the number of its repetition.
std::string repeated(std::string_view text, int times) {
    std::string all;
    // Counting starts at 0, so 40 repetitions of the menu link run from /c/0 to /c/39. Text
    // without "#" is repeated unchanged.
    for (int i = 0; i < times; ++i) all += replace_all(text, "#", std::to_string(i));
    return all;
}

TEST(PageKind, APageWithoutOffersIsToldForWhatItIs) {
    const std::string menu = repeated(R"(<a href="/c/#">Categoría</a>)", 40);
    // Rows that look alike mark the limits of each rule. "0 resultados" is NoResults but "10
    // resultados" is not, so a bare substring match would fail. An empty list under a results
    // heading counts as NoResults until a script or a price appears beside it. The status alone
    // does not decide: 403 is Blocked with an empty body and Wall with a captcha. Behind forty
    // menu links a robot phrase in a form is Unknown, while the no-results sentence still counts.
    const struct {
        int status;
        std::string body;
        PageKind kind;
    } cases[] = {
        {200, "<h1>Confirma que no eres un robot</h1>", PageKind::Wall},
        {200, "<p>Para continuar, ingresa a<br>tu cuenta</p>", PageKind::Wall},
        {412, R"({"redirectUrl":"/blocked?url=x","appId":"PX1"})", PageKind::Wall},
        {403, R"(<div class="g-recaptcha"></div>)", PageKind::Wall},
        {200, "<title>Access Denied</title>", PageKind::Blocked},
        {503, "<title>Just a moment...</title>", PageKind::Blocked},
        {403, "", PageKind::Blocked},
        {200, menu + "<p>La búsqueda no ha devuelto ningún resultado.</p>", PageKind::NoResults},
        {404, "<h1>No encontramos productos para «x»</h1>", PageKind::NoResults},
        {200, "<h1>0 resultados para x</h1>", PageKind::NoResults},
        {200, "<h1>10 resultados para x</h1>", PageKind::Unknown},
        {200, "<h1>Resultados</h1><div></div>", PageKind::NoResults},
        {200, "<h1>Ferretería</h1><ul> </ul>", PageKind::NoResults},
        {200, json_ld(R"({"@type":"ItemList","itemListElement":[]})"), PageKind::NoResults},
        {200, R"(<h1>Resultados</h1><ul></ul><script src="/a.js"></script>)", PageKind::Unknown},
        {200, "<h1>Resultados</h1><p>Pala $30</p>", PageKind::Unknown},
        {200, "<h1>Volvemos pronto</h1>", PageKind::Unknown},
        {200, menu + "<form>Confirma que no eres un robot</form>", PageKind::Unknown},
        {200, R"(<div id="app"></div><script src="/recaptcha.js">t = "Sin resultados"</script>)",
         PageKind::Unknown},
        {200, R"(<p v-if="a">Sin resultados</p><p hidden>Sin resultados</p>)", PageKind::Unknown},
        {200, "<p>No hay productos en tu carrito</p>", PageKind::Unknown},
        {500, "Internal Server Error", PageKind::Unknown},
    };
    for (const auto& [status, body, kind] : cases) {
        EXPECT_EQ(classify_page(status, body), kind) << body;
    }
}

TEST(PageCharset, TheDeclaredCharsetIsDecoded) {
    // A declared ISO-8859-1 is read as windows-1252, so byte 0x93 becomes a curly quote and 0x80
    // the euro sign. Bytes that are valid UTF-8 stay UTF-8 even when latin1 is declared. In the
    // cp1252 row the final 0xF1 breaks UTF-8, so the declared charset applies to the two bytes
    // before it as well.
    const struct {
        std::string_view bytes;
        std::string_view content_type;
        std::string_view text;
    } cases[] = {
        {"a\xF1o \x93\x80", "text/html; charset=ISO-8859-1", "año “€"},
        {"<meta charset='cp1252'>\xC3\xA1\xF1", "text/html", "<meta charset='cp1252'>Ã¡ñ"},
        {"a\xF1o", "", "año"},
        {"año\xFF", "", "año\uFFFD"},
        {"a\xF1o", "text/html; charset=utf-8", "a\uFFFDo"},
        {"año", "text/html; charset=latin1", "año"},
        {"\uFEFFaño", "text/html; charset=latin1", "año"},
        {"\xFF\xFE\xF1\x00\x3D\xD8\x00\xDE\x00\xD8"sv, "", "ñ\U0001F600\uFFFD"},
    };
    // The last row contains zero bytes, so its literal needs the sv suffix: a view made from a
    // plain char pointer would end at the first zero. Its byte-order mark means UTF-16LE, where
    // D83D DE00 is the surrogate pair for U+1F600 and the unpaired D800 becomes U+FFFD.
    for (const auto& [bytes, content_type, text] : cases) {
        EXPECT_EQ(decode_page(bytes, content_type), text);
    }
}

TEST(SearchHints, AHomePageTellsHowToSearch) {
    // The order of addresses matters: the JSON-LD template comes before the forms, though it
    // stands between them. Both forms of the first page give the same address, listed once,
    // because submitting a GET form replaces the query in its action. Hidden fields are carried
    // over encoded, "a b" as "a+b", but stoken is left out.
    const std::pair<std::string, Lines> cases[] = {
        {R"(<form action="/s"><input name="q"></form>)" +
             json_ld(R"({"a":{"@type":"SearchAction","target":{"urlTemplate":"/b/{term}"}}})") +
             R"(<form action="/s?old=1"><input type="search" name="q"></form>)",
         {"https://tienda.mx/b/{q}", "https://tienda.mx/s?q={q}"}},
        {R"(<form action="index.php"><input type="hidden" name="cl" value="a b">
            <input type="hidden" name="stoken" value="9"><input name="t" placeholder="Buscar">)",
         {"https://tienda.mx/index.php?cl=a+b&t={q}"}},
        {R"(<form action="/buscar" method="POST"><input name="q"></form>
            <form action="/boletin"><input name="correo"></form>
            <form action="/sucursales"><input name="q"></form>
            <form action="javascript:ir"><input name="q"></form>)",
         {}},
    };
    for (const auto& [html, addresses] : cases) {
        EXPECT_EQ(read_search_hints(html, "https://tienda.mx/").addresses, addresses) << html;
    }
    const SearchHints vtex = read_search_hints("<img src=//t.vtexassets.com/a>", "https://t.mx");
    EXPECT_TRUE(vtex.vtex && !vtex.shopify);
    const SearchHints shopify = read_search_hints("<img src=/cdn/shop/a>", "https://t.mx");
    EXPECT_TRUE(shopify.shopify && !shopify.vtex);
}

TEST(HostilePages, WhatFollowsDeepNestingIsStillRead) {
    // A reader that recursed once per level would need 60,000 stack frames here before reaching
    // the card.
    const std::string page =
        repeated("<div>", 60'000) + repeated("</div>", 60'000) + card("Pala", "/a", "$30");
    EXPECT_EQ(offers_on(page), Lines{"Pala | 30 | /a"});
}

TEST(HostilePages, TagsInQuotesCommentsAndScriptsAreNotTags) {
    // The empty style and script at the end matter: if an earlier false tag were taken as open,
    // its element would run to one of these end tags and swallow the card.
    const std::string page = R"(<p title="a > <script>"><!-- <style> --><svg><style/></svg>)"
                             R"(<SCRIPT>w("</div><style>")</SCRIPT >)" +
                             card("Pala", "/a", "$30") + "<style></style><script></script>";
    EXPECT_EQ(offers_on(page), Lines{"Pala | 30 | /a"});
}

TEST(HostilePages, ATruncatedPageGivesNoTruncatedPrice) {
    // A cut inside the amount leaves text such as "$1,29", which still looks like a price. Finding
    // no offer passes at any length; a different price does not.
    const std::string page = card("Pala", "/a", "<p>$1,299.50</p>");
    for (std::size_t size = 0; size <= page.size(); ++size) {
        for (const std::string& offer : offers_on(page.substr(0, size))) {
            EXPECT_EQ(offer, "Pala | 1299.5 | /a");
        }
    }
}

TEST(HostilePages, ACardCutOffWithThePageGivesNoPrice) {
    const std::string whole = "<!DOCTYPE html><html><body>" + card("Pala", "/a", "$30") +
                              card("Pico", "/b",
                                   R"(<span class="price-before">$45.00</span>)"
                                   R"(<span class="price-now">$39.00</span>)") +
                              "<footer>Tienda</footer></body></html>";
    const std::size_t sale = whole.find(R"(<span class="price-now">)");
    EXPECT_EQ(offers_on(whole), (Lines{"Pala | 30 | /a", "Pico | 39 < 45 | /b"}));
    // Cut before or inside the tag of the sale price, the second card shows only its old $45.00,
    // which must not pass for the price. Cut right after "$30", even the first card gives nothing,
    // since more digits could have followed.
    const std::pair<std::size_t, Lines> cuts[] = {
        {sale, {"Pala | 30 | /a"}},
        {sale + 5, {"Pala | 30 | /a"}},
        {whole.find("$30") + 3, {}},
    };
    for (const auto& [size, offers] : cuts)
        EXPECT_EQ(offers_on(whole.substr(0, size)), offers) << size;
}

TEST(HostilePages, NoiseAndBombsGiveNothing) {
    // The default seed makes the noise identical on every run, so a failure can be repeated.
    std::mt19937 random;
    std::string noise(100'000, 0);
    std::ranges::generate(noise, [&] { return static_cast<char>(random()); });
    // Entry 1 is [2,2], entry 2 is [3,3], and so on to entry 58, which names "price" at 59 twice.
    // Following the references without sharing would reach it 2^58 times.
    std::string doubling = R"([["Reactive",1])";
    for (int i = 2; i < 60; ++i) doubling += fmt::format(",[{0},{0}]", i);
    // The numbered ids keep the bold tags distinct, as HTML parsing reopens at most three
    // identical ones.
    const std::string pages[] = {
        noise,
        // Every block reopens the bold tags of all the earlier ones.
        repeated("<div><b id=#>x</div>", 3000),
        json_ld(repeated("[", 100'000) + "]"),
        "<script>" + doubling + R"(,"price"]</script>)",
        "<script>price" + repeated(R"(={")", 50'000) + "</script>",
    };
    for (const std::string& page : pages) EXPECT_EQ(offers_on(page), Lines());
}

}  // namespace
}  // namespace quilora::test
