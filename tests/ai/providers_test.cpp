/*
 * Checks how an AI key is chosen from the settings and the environment, when the assistant counts
 * as ready, and how a provider's model list is read. ScopedEnv replaces the variables and a
 * loopback server plays the provider, so the answers do not depend on the machine.
 */
#include "ai/providers.h"

#include <gmock/gmock.h>

#include "support/loopback_server.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

TEST(AiKeys, TheSettingsComeFirstAndThenTheFirstVariableThatHoldsOne) {
    const ScopedEnv gemini("GEMINI_API_KEY", " ");
    const ScopedEnv google("GOOGLE_API_KEY", " g ");
    const ScopedEnv anthropic("ANTHROPIC_API_KEY", "\xff");
    const ScopedEnv claude("CLAUDE_API_KEY", "c");
    const ScopedEnv openai("OPENAI_API_KEY", "o");

    EXPECT_EQ(get_otra_api_key({.otra_id = "gemini", .otra_clave = " mía "}), "mía");
    // The blank GEMINI_API_KEY is passed over. The next variable comes back with its spaces,
    // whereas the key from the settings above is trimmed.
    EXPECT_EQ(get_otra_api_key({.otra_id = "gemini"}), " g ");
    EXPECT_EQ(get_otra_api_key({.otra_id = "openai"}), "o");
    EXPECT_EQ(get_otra_api_key({.otra_id = ""}), "");
    EXPECT_EQ(get_claude_api_key({.claude_api_key = "  "}), "c");
}

TEST(AiReadiness, TakesAKeyOrARunningOllamaWithAModel) {
    const ScopedEnv anthropic("ANTHROPIC_API_KEY", std::nullopt);
    const ScopedEnv claude("CLAUDE_API_KEY", std::nullopt);
    const AiSetupStatus running = {.models = {"m"}, .ollama_running = true};
    // "Otra" with a capital is not "otra": its key is ignored and, like the default provider, it
    // needs Ollama running.
    const struct {
        IaConfig config;
        AiSetupStatus status;
        bool ready;
    } cases[] = {
        {{}, running, true},
        {{}, {.ollama_running = true}, false},
        {{}, {.models = {"m"}, .ollama_running = false}, false},
        {{.proveedor = "Otra", .otra_clave = "k"}, {.models = {"m"}}, false},
        {{.proveedor = "otra", .otra_clave = "k"}, {}, true},
        {{.proveedor = "otra", .otra_id = "lmstudio"}, {}, true},
        {{.proveedor = "otra"}, running, false},
        {{.proveedor = "claude", .claude_api_key = "k"}, {}, true},
        {{.proveedor = "claude"}, running, false},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(check_ai_ready(row.config, row.status), row.ready) << "row " << &row - cases;
    }
}

TEST(AiModelList, NamesLoseTheirPrefixAndComeSorted) {
    LoopbackServer server;
    server.on("/v1/models", json_reply(R"({"data": [{"id": "models/b"}, {"id": "a"}, {"id": 3},
        {"id": "models/models/a"}]})"));
    // The numeric id is dropped, "models/models/a" loses both prefixes, and the repeated "a"
    // stays.
    EXPECT_THAT(*list_ai_models(server.url("/v1/"), "k"), testing::ElementsAre("a", "a", "b"));
    EXPECT_EQ(server.requests().at(0).headers["authorization"], "Bearer k");
}

}  // namespace
}  // namespace quilora::test
