#include <gmock/gmock.h>

#include "base/text.h"
#include "support/fake_store.h"
#include "support/program.h"
#include "support/saved_config.h"
#include "support/stand_in_browser.h"
#include "support/virtual_display.h"
#include "support/waiting.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class McpWithBrowser : public testing::Test {
protected:
    McpWithBrowser() { sell_only_to_browsers(store, {{"Cemento gris", 260}}); }

    // What the server writes.
    std::string search_then_ping(Config config) {
        // The settings go to disk before the run because the server is a separate process.
        config.fuente = {store.fuente()};
        save_config(config);
        // More than the server reads ahead, so that a child sharing its input would eat the ping.
        const std::string blank_lines(1 << 17, '\n');
        const Json search = tool_call("buscar_producto", {{"consulta", "cemento"}});
        const std::string input =
            mcp_request(1, "tools/call", search) + blank_lines + mcp_request(2, "ping");
        return run_quilora({"--mcp"}, input).out;
    }

    Sandbox sandbox;
    FakeStore store{"Norte", {}};
};

TEST_F(McpWithBrowser, OnlyAnswersReachStandardOutput) {
    const StandInCommand noisy_browser = stand_in_browser(
        sandbox, fmt::format("cat >/dev/null; echo ruido; echo ruido >&2; echo '{}'",
                             results_page({{"Cemento del navegador", 260}})));

    const std::string output = search_then_ping({});

    EXPECT_THAT(split_lines(output), ElementsAre(testing::AllOf(testing::StartsWith(R"({"id":1,)"),
                                                                HasSubstr("Cemento del navegador")),
                                                 R"({"id":2,"jsonrpc":"2.0","result":{}})"));
}

TEST_F(McpWithBrowser, OpensOnlyTheBrowsersThatTheSettingsAllowAndLeavesNone) {
    const VirtualDisplay display(sandbox);
    const StandInCommand chromium = chromium_only_with_a_window(sandbox);

    search_then_ping({.navegador_auto = false, .navegador_visible = true});
    EXPECT_EQ(store.server().requests().size(), 1U);
    EXPECT_THAT(chromium.calls(), testing::IsEmpty());

    // The run before left no calls, so the single call expected here belongs to this run.
    search_then_ping({.navegador_visible = false});
    EXPECT_THAT(chromium.calls(), ElementsAre(testing::Contains("--dump-dom")));

    EXPECT_THAT(search_then_ping({.navegador_visible = true}), HasSubstr("Cemento gris"));
    // Polled, since the browser's processes may take a moment to disappear after the server has
    // exited.
    EXPECT_TRUE(eventually([&] { return !is_browser_running(sandbox); }));
}

}  // namespace
}  // namespace quilora::test
