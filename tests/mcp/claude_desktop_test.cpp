/*
 * Runs connect_claude_desktop with APPDATA pointing into the sandbox, then compares the
 * configuration and its .respaldo copy with what was there before. The expected entry names the
 * running executable with the --mcp argument.
 */
#include "mcp/claude_desktop.h"

#include <gmock/gmock.h>

#include "base/json.h"
#include "platform/environment.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

class ClaudeDesktop : public testing::Test {
protected:
    Json config() const { return *parse_json_value(sandbox.read(file)); }

    Sandbox sandbox;
    // Must stay below sandbox, whose root it uses: members are initialised in the order of their
    // declaration.
    ScopedEnv app_data{"APPDATA", path_text(sandbox.root())};
    const Path file = sandbox.root() / "Claude" / "claude_desktop_config.json";
    const Path backup = sandbox.root() / "Claude" / "claude_desktop_config.json.respaldo";
    const Json entry =
        Json::Object{{"command", path_text(executable_path())}, {"args", Json::Array{"--mcp"}}};
    const Json only_ours = Json::Object{{"mcpServers", Json::Object{{"morvane-quilora", entry}}}};
};

TEST_F(ClaudeDesktop, CreatesTheConfigurationWhenThereIsNone) {
    ASSERT_TRUE(connect_claude_desktop());
    EXPECT_EQ(sandbox.read(file), to_json_text(only_ours, JsonForm::Indented));
    EXPECT_FALSE(file_stamp(backup));
}

TEST_F(ClaudeDesktop, KeepsEverythingElseAndABackup) {
    // The old morvane-quilora entry is replaced, not merged, so its env member disappears, while
    // zoom and the other server stay.
    const std::string before =
        R"({"zoom":1.5,"mcpServers":{"otro":{"command":"x"},"morvane-quilora":{"env":{}}}})";
    sandbox.write(file, before);

    ASSERT_TRUE(connect_claude_desktop());

    const Json servers =
        Json::Object{{"otro", Json::Object{{"command", "x"}}}, {"morvane-quilora", entry}};
    EXPECT_EQ(config(), Json(Json::Object{{"zoom", 1.5}, {"mcpServers", servers}}));
    EXPECT_EQ(sandbox.read(backup), before);
}

TEST_F(ClaudeDesktop, ReplacesWhatHoldsNoServers) {
    // Neither text has an object of servers to keep: the null gives way to a new configuration,
    // and the array with its "x" is dropped.
    for (const char* before : {"null", R"({"mcpServers":["x"]})"}) {
        sandbox.write(file, before);
        ASSERT_TRUE(connect_claude_desktop());
        EXPECT_EQ(config(), only_ours) << before;
    }
}

TEST_F(ClaudeDesktop, LeavesAloneAConfigurationThatDoesNotRead) {
    // A cut-off text, a top level that is no object and a byte that is not UTF-8 are all refused,
    // unlike the null above, which is replaced.
    for (const char* before : {"{\"a\":", "[1]", "{\"a\":\"a\xf1o\"}"}) {
        sandbox.write(file, before);
        const Result<std::string> outcome = connect_claude_desktop();
        ASSERT_FALSE(outcome) << before;
        EXPECT_THAT(outcome.error().text,
                    testing::StartsWith("la configuración de Claude Desktop no se pudo leer: "));
        EXPECT_EQ(sandbox.read(file), before);
        // The copy is made even though the call fails.
        EXPECT_EQ(sandbox.read(backup), before);
    }
}

TEST_F(ClaudeDesktop, FailsWithoutAFolderToWriteIn) {
    // A file named Claude takes the place of the folder.
    sandbox.write(file.parent_path(), "un archivo");
    EXPECT_FALSE(connect_claude_desktop());

    const ScopedEnv unset("APPDATA", std::nullopt);
    EXPECT_EQ(connect_claude_desktop().error().text, "no encontré la carpeta de Claude");
}

}  // namespace
}  // namespace quilora::test
