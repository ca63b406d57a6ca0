#include "net/url.h"

#include <gtest/gtest.h>

namespace quilora::test {
namespace {

std::string text_of(const std::optional<Url>& url) {
    return url ? url->text() : "nothing";
}

TEST(Url, IsTakenApart) {
    const auto url = parse_url(" HTTPS://ana:clave@Tienda.Example:8443/Herramientas?q=1#fotos\n");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->origin(), "https://tienda.example:8443");
    EXPECT_EQ(url->path, "/Herramientas");
    EXPECT_EQ(url->query, "q=1");
    EXPECT_EQ(url->fragment, "fotos");
}

TEST(Url, OnlyAbsoluteWebAddressesParse) {
    for (const char* text :
         {"", "tienda.example", "/p/1", "//tienda.example/", "ftp://tienda.example/", "http://",
          "file:///etc/passwd", "--flag=http://a", "http://a b/", "http://a:65536/", "http://a:8x/",
          "http://[::1/", "http:tienda.example"}) {
        EXPECT_EQ(text_of(parse_url(text)), "nothing") << text;
    }
}

TEST(Url, LinksResolveAsInABrowser) {
    const Url base = *parse_url("https://t.example/a/b/c?x=1#top");
    const std::pair<const char*, const char*> cases[] = {
        {"", "https://t.example/a/b/c?x=1"},
        {"#fotos", "https://t.example/a/b/c?x=1#fotos"},
        {"?y=/../2", "https://t.example/a/b/c?y=/../2"},
        {"d", "https://t.example/a/b/d"},
        {"./d/.", "https://t.example/a/b/d/"},
        {"..", "https://t.example/a/"},
        {"../../../../d", "https://t.example/d"},
        {"/p//1:2", "https://t.example/p//1:2"},
        {"https:d", "https://t.example/a/b/d"},
        {"//cdn.example:443?v=2", "https://cdn.example/?v=2"},
        {"http://[::1]:80", "http://[::1]/"},
        {"http://[::1]:81", "http://[::1]:81/"},
        {"http://real.example\\@t.example/", "http://real.example/@t.example/"},
        {" \n/p/caño 1%2F2\"\t?q=ñ x ", "https://t.example/p/ca%C3%B1o%201%2F2%22?q=%C3%B1%20x"},
        {"java\nscript:void(0)", "nothing"},
        {"data:image/png;base64,AA", "nothing"},
    };
    for (const auto& [link, expected] : cases) {
        EXPECT_EQ(text_of(resolve_url(base, link)), expected) << link;
    }
}

TEST(Url, LoopbackIsToldFromNamesThatLookLikeIt) {
    for (const char* text : {"http://localhost:11434", "http://127.0.0.2", "http://[::1]"}) {
        EXPECT_TRUE(parse_url(text)->is_loopback()) << text;
    }
    for (const char* text : {"http://127.0.0.1.example", "http://localhost.example"}) {
        EXPECT_FALSE(parse_url(text)->is_loopback()) << text;
    }
}

TEST(Url, TextIsEscapedForPathsAndForms) {
    EXPECT_EQ(percent_encode("¿1/2 +*~-._?"), "%C2%BF1%2F2%20%2B%2A~-._%3F");
    EXPECT_EQ(form_encode("¿1/2 +*~-._?"), "%C2%BF1%2F2+%2B*%7E-._%3F");
    EXPECT_EQ(percent_decode("ca%C3%b1o+50%%2g%-1%2"), "caño+50%%2g%-1%2");
}

}  // namespace
}  // namespace quilora::test
