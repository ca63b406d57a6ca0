#include <gmock/gmock.h>

#include "base/text.h"
#include "platform/environment.h"
#include "support/fake_store.h"
#include "support/program.h"
#include "support/sandbox.h"
#include "support/saved_config.h"

namespace quilora::test {
namespace {

using testing::HasSubstr;

// The first browser on PATH is a script that swallows its input and talks on both outputs.
class McpWithBrowser : public testing::Test {
protected:
    McpWithBrowser() {
        const Path browser = sandbox.root() / "microsoft-edge";
        sandbox.write(browser, fmt::format("#!/bin/sh\ntouch \"$HOME/started\"\ncat >/dev/null\n"
                                           "echo ruido\necho ruido >&2\necho '{}'\n",
                                           results_page({{"Cemento del navegador", 260}})));
        std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
        store.fail_with(403);
    }

    ProcessOutput search_then_ping(bool browser_allowed) {
        save_config({.navegador_auto = browser_allowed, .fuente = {store.fuente()}});
        // More than the server reads ahead, so that a child sharing its input would eat the ping.
        const std::string blank_lines(1 << 17, '\n');
        const Json search = tool_call("buscar_producto", {{"consulta", "cemento"}});
        return run_quilora(
            {"--mcp"}, mcp_request(1, "tools/call", search) + blank_lines + mcp_request(2, "ping"));
    }

    Sandbox sandbox;
    ScopedEnv path{"PATH", path_text(sandbox.root()) + ':' + get_env("PATH").value_or("")};
    FakeStore store{"Norte", {}};
};

TEST_F(McpWithBrowser, OnlyAnswersReachStandardOutput) {
    const ProcessOutput run = search_then_ping(true);

    EXPECT_THAT(split_lines(run.out),
                testing::ElementsAre(testing::AllOf(testing::StartsWith(R"({"id":1,)"),
                                                    HasSubstr("Cemento del navegador")),
                                     R"({"id":2,"jsonrpc":"2.0","result":{}})"));
}

TEST_F(McpWithBrowser, ABrowserSwitchedOffIsNeverStarted) {
    const ProcessOutput run = search_then_ping(false);

    EXPECT_EQ(store.request_count(), 1U) << run.out;
    EXPECT_FALSE(file_stamp(sandbox.root() / "started"));
}

}  // namespace
}  // namespace quilora::test
