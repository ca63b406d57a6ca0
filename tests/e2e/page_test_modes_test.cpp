/*
 * Feeds store pages to the program's --probar-html and --probar-url modes and compares the printed
 * report. Saved pages go through report_of, which writes them in the sandbox and passes the path,
 * while the address test serves the same listing from a loopback server. Both ways end in
 * output_of, which requires exit code 0 even when the report tells of an error.
 */
#include <gmock/gmock.h>

#include "base/text.h"
#include "support/fake_store.h"
#include "support/program.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

using testing::StartsWith;

class PageTestModes : public testing::Test {
protected:
    static std::string listing() {
        std::vector<FakeProduct> products = {
            {"Taladro", 1299.5, 1500, std::nullopt, "https://norte.example/t.jpg"}};
        // Together with the Taladro this makes 20 products, with prices from 11.0 for A1 to 29.0
        // for A19.
        for (int i = 1; i < 20; ++i) products.push_back({fmt::format("Broca A{}", i), 10.0 + i});
        return results_page(products);
    }

    static std::string output_of(std::vector<std::string> arguments) {
        const ProcessOutput run = run_quilora(std::move(arguments));
        EXPECT_EQ(run.exit_code, 0) << run.err;
        return run.out;
    }

    std::string report_of(std::string_view page) {
        // The accent and the space in the name make these tests also cover passing such a path as
        // an argument.
        const Path file = sandbox.root() / to_path("página guardada.html");
        sandbox.write(file, page);
        return output_of({"--probar-html", path_text(file)});
    }

    Sandbox sandbox;
};

TEST_F(PageTestModes, ASavedPageIsReadAgainstItsOwnAddress) {
    const std::string report = report_of("<!-- https://norte.example/s · ayer -->\n" + listing());

    EXPECT_THAT(report, StartsWith("20 productos con precio (de https://norte.example/s)\n"
                                   "  Taladro · $1299.50 (antes $1500.00) · "
                                   "https://norte.example/p/taladro · foto: "
                                   "https://norte.example/t.jpg\n"
                                   "  Broca A1 · $11.00 · https://norte.example/p/broca-a1 · "
                                   "foto: -\n"));
    // Sixteen lines for twenty products: the first line counts all that were found, but the list
    // under it is cut short.
    EXPECT_EQ(split_lines(report).size(), 16U);
}

TEST_F(PageTestModes, AProductPageAlsoShowsItsOwnPrice) {
    EXPECT_THAT(report_of(R"(<meta property="product:price:amount" content="89.9">)"
                          R"(<meta property="og:image" content="https://norte.example/c.jpg">)"),
                StartsWith("página de producto: $89.90 · foto: https://norte.example/c.jpg\n"));
}

TEST_F(PageTestModes, APageWithoutProductsGivesOnlyTheCount) {
    const std::string empty = "0 productos con precio (de https://example.com/)\n";
    EXPECT_EQ(output_of({"--probar-html", path_text(sandbox.root() / "ninguna.html")}), empty);
    // One byte that is not UTF-8 spoils the whole page: the report equals that of a missing file,
    // and even the address in the first line is lost.
    EXPECT_EQ(report_of("<!-- https://norte.example/ -->\n" + listing() + "\xf1"), empty);
    EXPECT_EQ(report_of("<!-- \r\n"), "0 productos con precio (de )\n");
}

TEST_F(PageTestModes, AnAddressIsReadThroughTheBrowser) {
    LoopbackServer server;
    server.on("/s", {.body = listing()});

    const std::string report = output_of({"--probar-url", server.url("/s")});

    const std::vector<std::string_view> lines = split_lines(report);
    ASSERT_EQ(lines.size(), 11U) << report;
    EXPECT_THAT(std::string(lines[0]),
                testing::MatchesRegex("OK: [0-9]+ caracteres, 20 productos con precio"));
    // The same listing gave norte.example links when saved with that address, so product links
    // follow the address the page came from. Here the earlier price and the photo are not printed.
    EXPECT_EQ(lines[1], "  Taladro · $1299.50 · " + server.url("/p/taladro"));
    EXPECT_THAT(output_of({"--probar-url", "no es una liga"}), StartsWith("ERROR: "));
}

}  // namespace
}  // namespace quilora::test
