#include "net/http.h"

#include <gmock/gmock.h>

#include <latch>

#include "base/stop.h"
#include "base/text.h"
#include "net/services.h"
#include "support/loopback_server.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

using Kind = HttpError::Kind;
using testing::EndsWith;

// 1,000 letters "a".
constexpr char GZIPPED[] =
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x4b\x4c\x1c\x05\xa3"
    "\x60\x14\x0c\x77\x00\x00\x03\xda\x38\x9a\xe8\x03\x00\x00";

Reply gzipped_reply() {
    return {.body = {GZIPPED, sizeof GZIPPED - 1}, .headers = {{"Content-Encoding", "gzip"}}};
}

Reply redirect(std::string to, int status = 302) {
    return {.body = "se mudó", .status = status, .headers = {{"Location", std::move(to)}}};
}

std::optional<Kind> failure_of(const HttpRequest& request) {
    const auto answer = send_request(request);
    return answer ? std::nullopt : std::optional(answer.error().kind);
}

class Http : public testing::Test {
protected:
    ~Http() override { test_over_.count_down(); }

    Reply never_answer() {
        test_over_.wait();
        return {};
    }

    std::latch test_over_{1};
    LoopbackServer server;
};

TEST_F(Http, SendsTheQuestionAndReadsTheAnswer) {
    server.on("/chat", {.body = "hola", .status = 201, .headers = {{"X-Cuenta", "7"}}});
    const std::string body = std::string(2 << 20, 'x') + '\0' + "ñ";
    const auto answer = send_request(
        {.method = "POST",
         .url = server.url("/chat?q=caño 1#aparte"),
         .headers = {{"Content-Type", "application/json"}, {"X-Api-Key", "k\r\nX-Colado: 1"}},
         .body = body});
    ASSERT_TRUE(answer) << answer.error().text;
    EXPECT_EQ(answer->status, 201);
    EXPECT_EQ(answer->body, "hola");
    EXPECT_EQ(answer->header("x-cuenta"), "7");

    const Received seen = server.requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/chat?q=ca%C3%B1o%201");
    EXPECT_TRUE(seen.body == body);
    EXPECT_FALSE(seen.headers.contains("x-colado"));
    EXPECT_THAT(seen.headers.at("user-agent"),
                EndsWith("Morvane-Quilora/0.1 (+" + Services().documentation + ")"));
}

TEST_F(Http, MethodsWithoutABodyGetTheirAnswer) {
    server.on("/", {.body = "12345"});
    for (const char* method : {"HEAD", "PUT"}) {
        const auto answer = send_request({.method = method, .url = server.url()});
        ASSERT_TRUE(answer) << answer.error().text;
        EXPECT_EQ(answer->header("content-length"), "5");
        EXPECT_EQ(server.requests().back().method, method);
    }
}

TEST_F(Http, AnErrorStatusKeepsTheAnswerAndNamesTheAddresses) {
    server.on("/lleno", json_reply("{}", 429));
    server.on("/antes", redirect("lleno"));
    const auto direct = send_request({.url = server.url("/lleno")});
    ASSERT_FALSE(direct);
    EXPECT_EQ(direct.error().text, server.url("/lleno: status code 429"));
    EXPECT_EQ(direct.error().response.body, "{}");

    const auto moved = send_request({.url = server.url("/antes"), .max_body_bytes = 1});
    ASSERT_FALSE(moved);
    EXPECT_EQ(moved.error().response.status, 429);
    EXPECT_EQ(moved.error().text,
              server.url("/lleno: status code 429 (redirected from ") + server.url("/antes)"));
}

TEST_F(Http, OnlyRedirectsThatSaySoRepeatTheBody) {
    server.on("/fin", {.body = "fin"});
    for (const auto& [status, method] : {std::pair{301, "GET"}, {303, "GET"}, {307, "POST"}}) {
        server.on("/", redirect("/fin", status));
        const auto answer = send_request({.method = "POST", .url = server.url(), .body = "a=1"});
        ASSERT_TRUE(answer) << status;
        EXPECT_EQ(answer->url, server.url("/fin"));
        EXPECT_EQ(answer->body, "fin");
        EXPECT_EQ(server.requests().back().method, method);
        EXPECT_EQ(server.requests().back().body, status == 307 ? "a=1" : "");
    }
}

TEST_F(Http, KeysFollowARedirectOnlyWithinTheirOrigin) {
    LoopbackServer other;
    server.on("/1", redirect("/2"));
    server.on("/2", redirect(other.url("/3")));
    other.on("/3", Reply{});
    ASSERT_TRUE(send_request(
        {.url = server.url("/1"),
         .headers = {
             {"Authorization", "Bearer k"}, {"X-Goog-Api-Key", "k"}, {"User-Agent", "otro"}}}));
    const Received home = server.requests().at(1);
    const Received abroad = other.requests().at(0);
    for (const char* name : {"authorization", "x-goog-api-key"}) {
        EXPECT_TRUE(home.headers.contains(name)) << name;
        EXPECT_FALSE(abroad.headers.contains(name)) << name;
    }
    EXPECT_EQ(abroad.headers.at("user-agent"), "otro");
}

TEST_F(Http, FailuresAreToldApart) {
    server.on("/archivo", redirect("file:///etc/passwd"));
    server.on("/vuelta", redirect("/vuelta"));
    server.on("/corte", {.body = "a medias", .break_off = true});
    server.on("/corte-en-trozos", {.chunks = {"a medias"}, .break_off = true});
    server.on("/mudo", [this](const Received&) { return never_answer(); });
    const std::pair<HttpRequest, Kind> cases[] = {
        {{.url = "file:///etc/passwd"}, Kind::BadAddress},
        {{.url = server.url("/archivo")}, Kind::BadAddress},
        {{.url = server.url(), .https_only = true}, Kind::BadAddress},
        {{.url = dead_url()}, Kind::Connection},
        {{.url = server.url("/vuelta")}, Kind::Transfer},
        {{.url = server.url("/corte")}, Kind::Transfer},
        {{.url = server.url("/corte-en-trozos")}, Kind::Transfer},
        {{.url = server.url("/mudo"), .timeout = Milliseconds(20)}, Kind::Timeout},
        {{.url = server.url("/mudo"), .timeout = {}, .stall_timeout = Milliseconds(20)},
         Kind::Timeout},
    };
    for (const auto& [request, kind] : cases) {
        const auto answer = send_request(request);
        ASSERT_FALSE(answer) << request.url;
        EXPECT_EQ(answer.error().kind, kind) << answer.error().text;
        EXPECT_EQ(answer.error().in_body, contains(request.url, "/corte")) << request.url;
    }
    EXPECT_EQ(send_request({.url = dead_url() + "/buscar?q=cal"}).error().text,
              dead_url() + ": no se pudo conectar");
}

TEST_F(Http, TheCapIsOnTheDecompressedBody) {
    server.on("/", gzipped_reply());
    const auto answer = send_request({.url = server.url(), .max_body_bytes = 1000});
    ASSERT_TRUE(answer) << answer.error().text;
    EXPECT_EQ(answer->body, std::string(1000, 'a'));
    EXPECT_EQ(failure_of({.url = server.url(), .max_body_bytes = 999}), Kind::TooLarge);
}

TEST_F(Http, OnlyASuccessfulBodyIsStreamed) {
    server.on("/entero", {.body = "uno dos"});
    server.on("/trozos", {.chunks = {"uno", " dos"}});
    server.on("/gzip", gzipped_reply());
    server.on("/antes", redirect("/entero"));
    server.on("/error", {.body = "no", .status = 500});
    const std::tuple<const char*, std::string, std::optional<std::uint64_t>> cases[] = {
        {"/antes", "uno dos", 7},
        {"/trozos", "uno dos", std::nullopt},
        {"/gzip", std::string(1000, 'a'), std::nullopt},
        {"/error", "", std::nullopt},
    };
    for (const auto& [path, body, length] : cases) {
        std::string streamed;
        std::optional<std::uint64_t> announced;
        const auto take = [&](std::string_view piece, std::optional<std::uint64_t> total) {
            streamed += piece;
            announced = total;
            return true;
        };
        const auto answer =
            send_request({.url = server.url(path), .max_body_bytes = 2, .on_body = take});
        EXPECT_EQ(bool(answer), !body.empty()) << path;
        EXPECT_EQ(streamed, body) << path;
        EXPECT_EQ(announced, length) << path;
    }
    EXPECT_EQ(failure_of({.url = server.url("/trozos"), .on_body = [](auto...) { return false; }}),
              Kind::Stopped);
}

TEST_F(Http, AStopRequestEndsTheWaitAndSendsNothingMore) {
    std::stop_source source;
    const StopScope scope(source.get_token());
    server.on("/", [this, source](const Received&) mutable {
        source.request_stop();
        return never_answer();
    });
    EXPECT_EQ(failure_of({.url = server.url(), .timeout = {}}), Kind::Stopped);
    EXPECT_EQ(failure_of({.url = server.url(), .timeout = {}}), Kind::Stopped);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(Http, LoopbackNeverGoesThroughAProxy) {
    const ScopedEnv proxy("http_proxy", dead_url());
    const ScopedEnv lower("no_proxy", std::nullopt);
    const ScopedEnv upper("NO_PROXY", std::nullopt);
    server.on("/", Reply{});
    EXPECT_EQ(failure_of({.url = server.url()}), std::nullopt);
}

}  // namespace
}  // namespace quilora::test
