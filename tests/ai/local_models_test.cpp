/*
 * Checks the sizes shown for local models and the download of a model through Ollama's streaming
 * interface. The server plays the stream, `list_models` sets what Ollama lists, and `WatchedSetup`
 * provides the steps, progress and final status to compare. A download counts as ready only if the
 * model is listed once the stream has ended without an error.
 */
#include "ai/local_models.h"

#include "ai/watched_setup.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::Eq;
using testing::Optional;
using testing::StartsWith;

using ModelPull = WatchedSetup;

// The flag is true for a measured size and false for an approximate one; a name without its tag
// matches neither and gives the default. The unit is chosen before rounding, so 999,999,999 bytes
// read "1000 MB", not "1.0 GB".
TEST(ModelSizes, AreMeasuredOrApproximateAndReadInGigabytesFromOneOn) {
    const AiSetupStatus status = {.model_sizes = {{"qwen3:4b", 7}}};
    EXPECT_EQ(get_model_size(status, "qwen3:4b"), (ModelSize{7, true}));
    EXPECT_EQ(get_model_size(status, "qwen3:8b"), (ModelSize{5'200'000'000, false}));
    EXPECT_EQ(get_model_size(status, "qwen3"), ModelSize());

    EXPECT_EQ(format_model_size(0), "0 MB");
    EXPECT_EQ(format_model_size(999'999'999), "1000 MB");
    EXPECT_EQ(format_model_size(1'000'000'000), "1.0 GB");
    EXPECT_EQ(format_model_size(5'200'000'000), "5.2 GB");
}

TEST_F(ModelPull, FollowsTheStreamHoweverItIsCut) {
    // Joined, the pieces give five lines. The second isn't JSON and is skipped, the third was cut
    // inside a key and yields 1 of 5,000,000,000, the fourth has no total and reports nothing, and
    // the last counts although no line break ends it.
    server.on("/ollama/api/pull",
              Reply{.chunks = {"{\"status\":\"pulling\"}\nbasura\n{\"comple",
                               "ted\":1,\"total\":", "5000000000}\r\n{\"completed\":2}\n",
                               R"({"completed":9,"total":9})"}});
    list_models(R"([{"name": "llama3.2:latest"}])");
    // Leaves an old error behind, which the final status must no longer contain.
    setup.end_step("un error anterior");

    pull_ollama_model(setup, services.ollama + "/", "llama3.2");
    EXPECT_EQ(server.requests().at(0).body, R"({"model":"llama3.2","stream":true})");
    EXPECT_THAT(steps, ElementsAre("Descargando llama3.2…"));
    EXPECT_EQ(progress, (std::vector<DownloadProgress>{{0, 0}, {1, 5'000'000'000}, {9, 9}}));
    EXPECT_EQ(status(), (AiSetupStatus{.models = {"llama3.2:latest"}, .notice = "llama3.2 listo"}));
}

TEST_F(ModelPull, IsReadyOnlyWithoutAnErrorAndWhenThatVeryModelIsListed) {
    list_models(R"([{"name": "qwen3:4b"}])");
    const std::string line = "{\"completed\":1,\"total\":2}\n";
    const struct {
        std::string model;
        Reply reply;
        testing::Matcher<std::optional<std::string>> error;
    } cases[] = {
        {"qwen3:8b", {.chunks = {line}}, Eq(std::nullopt)},
        {"qwen3", {.chunks = {line}}, Eq(std::nullopt)},
        {"qwen3:4b", {.chunks = {"{\"error\":\"no space\"}\n", line}}, Eq("no space")},
        {"qwen3:4b",
         {.chunks = {line}, .break_off = true},
         Optional(StartsWith("se cortó la descarga: "))},
        {"qwen3:4b", {.status = 500}, Optional(StartsWith("Ollama no pudo descargar el modelo: "))},
    };
    for (const auto& row : cases) {
        server.on("/ollama/api/pull", row.reply);
        pull_ollama_model(setup, services.ollama, row.model);
        EXPECT_THAT(status().error, row.error);
        // The error is copied from the status itself, so this compares all the rest: the models
        // are kept and there is no notice.
        EXPECT_EQ(status(), (AiSetupStatus{.models = {"qwen3:4b"}, .error = status().error}));
    }
}

TEST_F(ModelPull, AFailedListingKeepsTheModelsKnownBefore) {
    // Only the download is served, so the listing afterwards fails: the known models stay, and no
    // notice claims that the new one is ready.
    server.on("/ollama/api/pull", json_reply(R"({"status": "success"})"));
    setup.update([](AiSetupStatus& known) { known.models = {"qwen3:4b"}; });
    pull_ollama_model(setup, services.ollama, "gemma3:4b");
    EXPECT_EQ(status(), (AiSetupStatus{.models = {"qwen3:4b"}}));
}

}  // namespace
}  // namespace quilora::test
