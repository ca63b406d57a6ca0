/*
 * Checks which mode a list of arguments selects when several are given or a value is lacking.
 */
#include "app/shell/command_line.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace quilora::test {
namespace {

TEST(CommandLine, TheFirstModeThatAppliesWins) {
    // The order of the arguments does not matter: --pedidos comes last and still wins. An option
    // without its value is passed over, so "--demo --mcp --probar-html" gives McpMode. Of two
    // addresses the first counts.
    const struct {
        std::vector<std::string> arguments;
        Mode mode;
    } cases[] = {
        {{"--mcp", "--probar-html", "a.html", "--pedidos"}, OrdersMode()},
        {{"--probar-url", "u", "--probar-html", "año.html"}, SavedPageMode{to_path("año.html")}},
        {{"--mcp", "--probar-url", "u", "--probar-url", "v"}, AddressMode{"u", false}},
        {{"--visible", "--probar-url", "u"}, AddressMode{"u", true}},
        {{"--demo", "--mcp", "--probar-html"}, McpMode()},
        {{"--MCP", "--mcp=1", "--screenshot"}, StartOptions()},
        {{"--claro", "--tab", "cerca"}, StartOptions{.tab = "cerca", .claro = true}},
        {{"--screenshot", "a.png", "--demo"}, StartOptions{.screenshot = "a.png", .demo = true}},
    };
    for (const auto& [arguments, mode] : cases) {
        EXPECT_TRUE(read_command_line(arguments) == mode) << join(arguments, " ");
    }
}

}  // namespace
}  // namespace quilora::test
