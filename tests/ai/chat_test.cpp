/*
 * Runs `ask_ai` against a local server and checks both sides of the exchange: the request as the
 * server received it, and the reply or error text that the caller gets. The fixture registers a
 * good reply for each of three protocols; a test changes the shared `request` or the server's
 * replies, calls `ask`, and then looks at its result or at `last`. Replies registered later are
 * expected to take over from the fixture's own. The last test covers cutting a JSON object out of
 * a model's prose.
 */
#include "ai/chat.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "support/fake_services.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* KEY = "sk-secreta/1";
constexpr const char* OLLAMA = "/ollama/api/chat";
constexpr const char* CLAUDE = "/anthropic/v1/messages";
constexpr const char* OTRA = "/groq/chat/completions";

class Chat : public testing::Test {
protected:
    Chat() {
        // All three replies mean "hola", each in the shape of its own protocol, so one expected
        // value serves every provider.
        server.on(OLLAMA, json_reply(R"({"message": {"content": "hola"}})"));
        // The text comes in two pieces with an entry without text between them: the pieces have to
        // be joined and the odd entry skipped.
        server.on(CLAUDE, json_reply(R"({"content": [{"text": "ho"}, {"x": 1}, {"text": "la"}]})"));
        server.on(OTRA, json_reply(R"({"choices": [{"message": {"content": "hola"}}]})"));
    }

    // The reply, or the error after "!" and without this server's address.
    std::string ask(std::string provider) {
        // The provider stays set in `request`, as do changes made by a test, so later calls in the
        // same test build on them.
        request.config.proveedor = std::move(provider);
        const auto reply = ask_ai(request, loopback_services(server));
        // The "!" keeps an error apart from a reply with the same words, and an empty result can
        // only be an empty reply.
        return reply ? *reply : "!" + replace_all(reply.error().text, server.url(), "");
    }

    // Needs at least one received request, since `back` on an empty list is undefined. A test that
    // expects no request checks `requests().empty()` instead.
    Received last() const { return server.requests().back(); }

    LoopbackServer server;
    // Deliberately untidy: the addresses end in one or two slashes and the Claude key has spaces
    // around it, while the tests expect single slashes in the path and the bare key in the header.
    // The user text keeps its leading space and final line break in every expected body.
    ChatRequest request = {.config = {.ollama_url = server.url("/ollama//"),
                                      .ollama_modelo = "qwen3:4b",
                                      .claude_api_key = fmt::format(" {} ", KEY),
                                      .claude_modelo = "haiku",
                                      .otra_id = "groq",
                                      .otra_url = server.url("/groq/"),
                                      .otra_clave = KEY,
                                      .otra_modelo = "llama"},
                           .system_text = "S",
                           .user_text = " ñ\n",
                           .timeout_secs = 60};
};

// Bodies are compared as text, so the alphabetical order of the keys counts as well as their
// values. "Claude" with a capital goes to Ollama, which shows that provider names are matched
// exactly and that an unknown one falls back to Ollama. With a picture, Ollama gets a vision model
// in place of the configured one. The picture stands before the text for Claude and after it for
// the third protocol.
TEST_F(Chat, EachProtocolSendsItsExactBody) {
    const struct {
        std::string provider;
        bool with_picture;
        std::string path;
        std::string body;
    } cases[] = {
        {"Claude", false, OLLAMA,
         R"({"format":"json","messages":[{"content":"S","role":"system"},)"
         R"({"content":" ñ\n","role":"user"}],"model":"qwen3:4b",)"
         R"("options":{"temperature":0.1},"stream":false,"think":false})"},
        {"ollama", true, OLLAMA,
         R"({"format":"json","messages":[{"content":"S","role":"system"},)"
         R"({"content":" ñ\n","images":["QUJD"],"role":"user"}],"model":"qwen2.5vl:7b",)"
         R"("options":{"temperature":0.1},"stream":false,"think":false})"},
        {"claude", false, CLAUDE,
         R"({"max_tokens":4000,"messages":[{"content":" ñ\n","role":"user"}],)"
         R"("model":"haiku","system":"S","temperature":0.1})"},
        {"claude", true, CLAUDE,
         R"({"max_tokens":4000,"messages":[{"content":[{"source":{"data":"QUJD",)"
         R"("media_type":"image/jpeg","type":"base64"},"type":"image"},)"
         R"({"text":" ñ\n","type":"text"}],"role":"user"}],)"
         R"("model":"haiku","system":"S","temperature":0.1})"},
        {"otra", false, OTRA,
         R"({"messages":[{"content":"S","role":"system"},{"content":" ñ\n","role":"user"}],)"
         R"("model":"llama","temperature":0.1})"},
        {"otra", true, OTRA,
         R"({"messages":[{"content":"S","role":"system"},{"content":[{"text":" ñ\n",)"
         R"("type":"text"},{"image_url":{"url":"data:image/jpeg;base64,QUJD"},)"
         R"("type":"image_url"}],"role":"user"}],"model":"llama","temperature":0.1})"},
    };
    for (const auto& row : cases) {
        // The request is shared by all rows, so a picture from the row before would otherwise be
        // sent again.
        request.image.reset();
        if (row.with_picture) request.image = {"QUJD", "image/jpeg"};
        EXPECT_EQ(ask(row.provider), "hola");
        EXPECT_EQ(last().method + " " + last().target, "POST " + row.path);
        EXPECT_EQ(last().body, row.body);
        EXPECT_EQ(last().headers["content-type"], "application/json");
        EXPECT_THAT(last().headers["user-agent"], Not(HasSubstr("Quilora")));
    }
}

TEST_F(Chat, AKeyGoesOnlyToItsOwnService) {
    ask("claude");
    EXPECT_EQ(last().headers["x-api-key"], KEY);
    EXPECT_EQ(last().headers["anthropic-version"], "2023-06-01");
    ask("otra");
    EXPECT_EQ(last().headers["authorization"], fmt::format("Bearer {}", KEY));
    ask("ollama");
    // Both keys are still configured at this point, so their absence here comes from the choice of
    // provider.
    EXPECT_FALSE(last().headers.contains("authorization") || last().headers.contains("x-api-key"));
}

TEST_F(Chat, WithoutAKeyNothingIsSentExceptToLmStudio) {
    // Holding both variables without a value makes the outcome independent of the environment in
    // which the tests run.
    const ScopedEnv anthropic("ANTHROPIC_API_KEY", std::nullopt);
    const ScopedEnv claude("CLAUDE_API_KEY", std::nullopt);
    // With `otra_id` empty as well, the second error can name no particular service and says "Otra
    // IA".
    request.config.claude_api_key = request.config.otra_clave = request.config.otra_id = "";
    EXPECT_EQ(ask("claude"), "!Falta la clave de la API de Claude (pestaña Asistente → Claude)");
    EXPECT_EQ(ask("otra"), "!Falta la clave de Otra IA (Asistente → Otra IA)");
    EXPECT_TRUE(server.requests().empty());

    // The key is still empty; the service's id alone lets the request through, and no
    // authorization header goes with it.
    request.config.otra_id = "lmstudio";
    EXPECT_EQ(ask("otra"), "hola");
    EXPECT_FALSE(last().headers.contains("authorization"));
}

// The same failure reads differently by provider. A 403 means a bad key for Groq but is reported
// as a plain status for Claude. An empty text is a valid, empty reply from Ollama (outcome ""
// without "!") but an error from Claude. In the last row the body is `{}x`: the object fills
// columns 1 and 2, so the error points at column 3.
TEST_F(Chat, EachFailureSaysWhoFailedAndHow) {
    constexpr std::string_view NOT_JSON = "Failed to read JSON: expected value at line 1 column 1";
    const struct {
        std::string provider;
        Reply reply;
        std::string outcome;
    } cases[] = {
        {"ollama", {.status = 404}, "!Ollama no respondió: /ollama/api/chat: status code 404"},
        {"ollama", {R"({"message": {"content": 1}})"}, "!Ollama respondió vacío"},
        {"ollama", {R"({"message": {"content": ""}})"}, ""},
        {"ollama", {"<html>"}, fmt::format("!Ollama no respondió: {}", NOT_JSON)},
        {"ollama",
         {.body = "{", .break_off = true},
         "!Ollama no respondió: : se cortó la conexión"},
        {"claude", {.status = 401}, "!La clave de Claude no es válida"},
        {"claude",
         {.status = 403},
         "!Claude no respondió: /anthropic/v1/messages: status code 403"},
        {"claude", {R"({"content": [{"text": ""}]})"}, "!Claude respondió vacío"},
        {"claude", {"<html>"}, fmt::format("!Claude no respondió: {}", NOT_JSON)},
        {"otra", {.status = 401}, "!La clave de Groq no es válida"},
        {"otra", {.status = 403}, "!La clave de Groq no es válida"},
        {"otra", {.status = 429}, "!Groq no respondió: /groq/chat/completions: status code 429"},
        {"otra", {R"({"choices": []})"}, "!la IA respondió vacío"},
        {"otra", json_reply("{}x"),
         "!Groq no respondió: Failed to read JSON: trailing characters at line 1 column 3"},
    };
    for (const auto& row : cases) {
        // The pattern covers every path, so one registration serves whichever provider the row
        // asks.
        server.on("/*", row.reply);
        EXPECT_EQ(ask(row.provider), row.outcome);
    }

    // The same 404 that gave a status message in the table now names the missing vision model,
    // because the request carries a picture.
    server.on("/*", Reply{.status = 404});
    request.image = {"QUJD", "image/jpeg"};
    request.config.ollama_vision = "llava";
    EXPECT_EQ(ask("ollama"),
              "!Falta el modelo de visión llava: descárgalo en Asistente → + modelo");
}

TEST_F(Chat, NoErrorShowsTheKey) {
    // Puts the key where an error might quote it: percent-encoded in a redirect, plain in an error
    // body and, through the address below, in the path of the request.
    server.on("/*", Reply{.status = 302, .headers = {{"Location", "/entrar?k=sk-secreta%2F1"}}});
    server.on("/entrar", Reply{.body = KEY, .status = 500});
    request.config.otra_url = server.url(fmt::format("/{}", KEY));
    // The empty model makes the third protocol ask for the list of models first, so errors from
    // that request are covered too.
    for (const char* model : {"llama", ""}) {
        request.config.otra_modelo = model;
        for (const char* provider : {"claude", "otra"}) {
            // Requiring the asterisks as well proves that the error did mention the key and masked
            // it. The fragment searched for is the same in the plain and the percent-encoded
            // spelling.
            EXPECT_THAT(ask(provider), testing::AllOf(HasSubstr("***"), Not(HasSubstr("secreta"))));
        }
    }
}

// The lists go through four stages: not served at all, a web page in place of JSON, JSON without a
// usable model, and real lists. Each stage replaces the replies of the one before, so their order
// matters.
TEST_F(Chat, ABlankModelIsTheFirstThatTheServiceLists) {
    request.config.ollama_modelo = request.config.otra_modelo = " ";
    EXPECT_EQ(ask("ollama"), "!Ollama no está abierto. Ábrelo o instala Ollama desde ollama.com");
    EXPECT_EQ(ask("otra"), "!no respondió: /groq/models: status code 404");

    server.on("/*", Reply{"<!doctype html><p>Iniciar sesión</p>"});
    EXPECT_EQ(ask("ollama"), "!Failed to read JSON: expected value at line 1 column 1");
    EXPECT_EQ(ask("otra"), "!no respondió: Failed to read JSON: expected value at line 1 column 1");

    // A name that isn't a string counts as no model, and so does an array where an object with
    // `data` is expected.
    server.on("/ollama/api/tags", json_reply(R"({"models": [{"name": 1}]})"));
    server.on("/groq/models", json_reply("[]"));
    EXPECT_EQ(ask("ollama"), "!Ollama no tiene modelos: descarga uno en Asistente");
    EXPECT_EQ(ask("otra"), "!esa IA no tiene modelos disponibles");

    // Ollama's entry without a name is skipped and "z", the next one, is taken. The other service
    // lists the same two names in the same order, yet there "a" is chosen.
    server.on("/ollama/api/tags", json_reply(R"({"models": [{}, {"name": "z"}, {"name": "a"}]})"));
    server.on("/groq/models", json_reply(R"({"data": [{"id": "z"}, {"id": "a"}]})"));
    // The reply is ignored here; the model chosen shows in the request that follows the listing.
    ask("ollama");
    EXPECT_THAT(last().body, HasSubstr(R"("model":"z")"));
    ask("otra");
    EXPECT_THAT(last().body, HasSubstr(R"("model":"a")"));
}

TEST(AiReply, OneObjectIsCutOutOfProse) {
    EXPECT_EQ(extract_json_object("Va:\n```json\n{\"a\": {}}\n```"),
              Json(Json::Object{{"a", Json::Object()}}));
    // None of these holds exactly one object. The last has two and is refused rather than cut down
    // to the first; in the one before, the closing brace comes ahead of the opening one.
    for (const char* reply : {"", "[1]", "{", "}", "} {", "{} {}"}) {
        EXPECT_FALSE(extract_json_object(reply)) << reply;
    }
}

}  // namespace
}  // namespace quilora::test
