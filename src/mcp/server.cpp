/*
 * Answers JSON-RPC messages read line by line from the input. Each line is parsed, its method run,
 * and the outcome wrapped as a result or an error under the id of the request. Messages are
 * handled one at a time, so a slow tool call holds back those behind it. The browser session is
 * closed once the input ends.
 */
#include "mcp/server.h"

#include "base/json.h"
#include "base/product.h"
#include "base/text.h"
#include "mcp/catalog.h"
#include "mcp/tools.h"
#include "platform/console.h"
#include "sources/browser.h"

namespace quilora {
namespace {

// The codes that JSON-RPC 2.0 reserves for these two cases.
constexpr int PARSE_ERROR = -32700;
constexpr int METHOD_NOT_FOUND = -32601;

constexpr std::string_view PROTOCOL_VERSION = "2025-06-18";
constexpr std::string_view SERVER_VERSION = "0.1.0";
constexpr std::string_view INSTRUCTIONS =
    "Herramientas de Morvane Quilora para México: buscan precios reales en tiendas (Home Depot, "
    "Mercado Libre, tiendas de cómputo, súper…), comparan por precio por pieza, ajustan una lista "
    "a un presupuesto y muestran tiendas físicas cercanas. Los precios vienen de las tiendas: no "
    "los inventes.";

// Repeats the protocol version that the client asked for, and names PROTOCOL_VERSION only when the
// client sent none as text.
Json describe_server(const Json& params) {
    return Json::Object{
        {"protocolVersion", params["protocolVersion"].string().value_or(PROTOCOL_VERSION)},
        {"capabilities", Json::Object{{"tools", Json::Object{}}}},
        {"serverInfo", Json::Object{{"name", APP_ID}, {"version", SERVER_VERSION}}},
        {"instructions", INSTRUCTIONS},
    };
}

// Fails only for a method that is not known: a tool's failure is a result.
Result<Json> run_method(const Services& services, std::string_view method, const Json& params) {
    if (method == "ping") return Json::Object{};
    if (method == "initialize") return describe_server(params);
    if (method == "tools/list") return Json::Object{{"tools", list_mcp_tools()}};
    if (method == "tools/call") {
        return call_mcp_tool(services, params["name"].text(), params["arguments"]);
    }
    return fail("método no soportado: {}", method);
}

// `member` is "result" or "error", since a JSON-RPC answer carries one or the other. The text must
// stay on one line: the line feed that run_mcp_server adds is what ends the message.
std::string answer_text(const Json& id, const char* member, Json value) {
    return to_json_text(Json::Object{{"jsonrpc", "2.0"}, {"id", id}, {member, std::move(value)}});
}

std::string error_text(const Json& id, int code, std::string_view message) {
    return answer_text(id, "error", Json::Object{{"code", code}, {"message", message}});
}

}  // namespace

std::optional<std::string> answer_mcp_line(const Services& services, std::string_view line) {
    // A carriage return left from a CR LF line end is no part of the message.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (is_blank(line)) return std::nullopt;

    const Result<Json> message = parse_json_value(line);
    // No id can be had from a text that does not parse, so the answer carries null in its place,
    // as JSON-RPC asks.
    if (!message) return error_text(nullptr, PARSE_ERROR, "JSON inválido: " + message.error().text);
    const Json* id = message->find("id");
    // A message without an id is a notification. It gets no answer, and its method is not run
    // either, so "notifications/initialized" passes without an error.
    if (!id) return std::nullopt;

    Result<Json> result = run_method(services, (*message)["method"].text(), (*message)["params"]);
    if (!result) return error_text(*id, METHOD_NOT_FOUND, result.error().text);
    return answer_text(*id, "result", *std::move(result));
}

void run_mcp_server(const Services& services) {
    while (const std::optional<std::string> line = read_input_line()) {
        if (const auto answer = answer_mcp_line(services, *line)) write_output(*answer + '\n');
    }
    close_browser_session();
}

}  // namespace quilora
