/*
 * Gives single lines to answer_mcp_line and compares the reply as text. A request with an id gets
 * one line of JSON-RPC, a line that does not parse gets an error, and other lines get nullopt. No
 * test needs a service, so the services argument is left empty.
 */
#include "mcp/server.h"

#include <gmock/gmock.h>

#include "base/json.h"

namespace quilora::test {
namespace {

using testing::EndsWith;
using testing::StartsWith;

Json result_of(std::string_view request) {
    return (*parse_json_value(answer_mcp_line({}, request).value()))["result"];
}

TEST(McpServer, AnswersEachRequestOnOneLineWithItsId) {
    // The id comes back as it was sent, even when it is null or an object, and a carriage return
    // at the end is tolerated. Method names are matched by case, and a missing one is reported as
    // an empty name. An unknown tool is different from an unknown method: it gives a normal result
    // with isError set, not a JSON-RPC error.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"id\":1,\"method\":\"ping\"}\r", R"({"id":1,"jsonrpc":"2.0","result":{}})"},
        {R"({"id":null,"method":"ping"})", R"({"id":null,"jsonrpc":"2.0","result":{}})"},
        {R"({"id":{"ñ":1.5},"method":"ping"})", R"({"id":{"ñ":1.5},"jsonrpc":"2.0","result":{}})"},
        {R"({"id":"a","method":"Ping"})",
         R"({"error":{"code":-32601,"message":"método no soportado: Ping"},"id":"a","jsonrpc":"2.0"})"},
        {R"({"id":2,"result":{}})",
         R"({"error":{"code":-32601,"message":"método no soportado: "},"id":2,"jsonrpc":"2.0"})"},
        {R"({"id":3,"method":"tools/call"})",
         R"({"id":3,"jsonrpc":"2.0","result":{"content":[{"text":)"
         R"("{\n  \"error\": \"herramienta desconocida: \"\n}","type":"text"}],"isError":true}})"},
    };
    for (const auto& [request, answer] : cases) EXPECT_EQ(answer_mcp_line({}, request), answer);
}

TEST(McpServer, SaysNothingToWhatIsNoRequest) {
    // A missing id means no answer, whereas a null id is answered. A batch in an array is ignored
    // even though the request inside it has an id, and a no-break space counts as blank.
    for (const char* line :
         {"", " \u00a0\r", "{}", "7", R"({"method":"ping"})", R"([{"id":1,"method":"ping"}])"}) {
        EXPECT_EQ(answer_mcp_line({}, line), std::nullopt) << line;
    }
}

TEST(McpServer, ALineThatIsNotJsonIsAParseError) {
    // Two values on one line are refused, as are bytes that are not UTF-8. The last line does
    // carry an id, but since it never parses the reply has a null one.
    for (const char* line : {"hola", "{} {}", "\xff", "{\"id\":\"\xf1\",\"method\":\"ping\"}"}) {
        const std::string answer = answer_mcp_line({}, line).value_or("");
        EXPECT_THAT(answer, StartsWith(R"({"error":{"code":-32700,"message":"JSON inválido: )"));
        EXPECT_THAT(answer, EndsWith(R"("},"id":null,"jsonrpc":"2.0"})"));
    }
}

TEST(McpServer, SpeaksTheVersionThatTheClientNames) {
    // A version sent as text is repeated back; a number or absent params give the server's own,
    // 2025-06-18.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"protocolVersion":"2024-11-05"})", "2024-11-05"},
        {R"({"protocolVersion":3})", "2025-06-18"},
        {"null", "2025-06-18"},
    };
    for (const auto& [params, version] : cases) {
        const Json result = result_of(R"({"id":1,"method":"initialize","params":)" + params + "}");
        EXPECT_EQ(result["protocolVersion"].text(), version);
    }
}

TEST(McpServer, SchemasNameOnlyWhatIsRequired) {
    const Json tools = result_of(R"({"id":1,"method":"tools/list"})")["tools"];
    // Tools are picked by position, so changing their order in the list breaks these checks.
    const auto arguments = [&](std::size_t tool) { return tools[tool]["inputSchema"]; };

    EXPECT_EQ(to_json_text(arguments(0)["required"]), R"(["consulta"])");
    EXPECT_EQ(to_json_text(arguments(0)["properties"]["categoria"]["enum"]),
              R"(["","ferreteria","computo","oficina","super","general"])");
    EXPECT_EQ(to_json_text(arguments(1)["properties"]["articulos"]["items"]["required"]),
              R"(["busqueda"])");
    // When no argument is required, the member is absent altogether, not an empty array.
    EXPECT_EQ(to_json_text(arguments(3)),
              R"({"properties":{"proyecto":{"type":"string"}},"type":"object"})");
    EXPECT_EQ(to_json_text(arguments(5)), R"({"properties":{},"type":"object"})");
}

}  // namespace
}  // namespace quilora::test
