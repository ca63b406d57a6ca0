/*
 * Runs the program as an MCP server in processes of its own, fed through standard input, and
 * compares its answers and the session file it leaves. An independent client covers the ordinary
 * exchange; the other tests write raw request lines to cover refused prices, malformed input and
 * several servers saving to one session at the same time.
 */
#include <gmock/gmock.h>

#include <thread>

#include "base/text.h"
#include "model/session.h"
#include "support/fake_store.h"
#include "support/program.h"
#include "support/sandbox.h"
#include "support/saved_config.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

Json add_line_call(const std::string& item, double price) {
    return tool_call("agregar_al_presupuesto",
                     {{"producto", item}, {"tienda", "Sur"}, {"precio_paquete", price}});
}

TEST(McpMode, ServesAnIndependentClient) {
    const Sandbox sandbox;
    const FakeStore north("Norte", {{"Cemento gris", 260}, {"Pala cuadrada", 300}});
    const FakeStore south("Sur", {{"Cemento gris añejo", 245.5}});
    save_config({.fuente = {north.fuente(), south.fuente()}});
    const Json::Array list = {Json::Object{{"busqueda", "cemento"}, {"cantidad", 4}},
                              Json::Object{{"busqueda", "pala"}, {"opcional", true}}};
    // The order matters: the values below are looked up by position in this list, and
    // ver_presupuesto has to come after the call that adds the line it shows.
    const Json::Array calls = {
        tool_call("buscar_producto", {{"consulta", "cemento"}}),
        tool_call("cotizar_lista", {{"articulos", list}, {"presupuesto", 1000}}),
        add_line_call("Cemento gris añejo", 245.5),
        tool_call("ver_presupuesto", {}),
    };

    const auto client =
        run_process({"node", {MCP_CLIENT, QUILORA_EXECUTABLE}}, {.input = to_json_text(calls)});

    ASSERT_TRUE(client) << client.error().text;
    ASSERT_EQ(client->exit_code, 0) << client->err;
    const Json seen = *parse_json_value(client->out);
    EXPECT_EQ(to_json_text(seen["complaints"]), "[]");
    EXPECT_EQ(to_json_text(seen["server"]), R"({"name":"morvane-quilora","version":"0.1.0"})");
    EXPECT_EQ(to_json_text(seen["tools"]),
              R"(["buscar_producto","cotizar_lista","tiendas_cerca","ver_presupuesto",)"
              R"("agregar_al_presupuesto","listar_tiendas"])");
    const Json& values = seen["values"];
    // The cheaper offer comes first: 245.50 at Sur against 260 at Norte.
    EXPECT_EQ(values[0]["resultados"][0]["url"].text(), south.product_url("Cemento gris añejo"));
    // Four bags at the cheaper 245.50 make 982. The optional shovel at 300 is left out of the
    // total; with it, 1282 would exceed the budget of 1000.
    EXPECT_EQ(values[1]["total"].number(), 982);
    EXPECT_EQ(values[1]["dentro_del_presupuesto"].boolean(), true);
    EXPECT_EQ(values[3]["articulos"][0]["producto"].text(), "Cemento gris añejo");
    EXPECT_EQ(values[3]["total_texto"].text(), "$245.50");
}

TEST(McpMode, RefusesAsOutOfRangeAPriceThatWouldLeaveTheTotalWithoutANumberAndWritesNothing) {
    const Sandbox sandbox;
    const BudgetLine dear{
        .item = "Grúa", .store = "Sur", .pack = 1, .packs = 1, .price_pack = 1e308};
    // Written straight to the file, because the tool itself refuses a price of 1e308, as the rows
    // below show.
    sandbox.write(session_path(),
                  *serialize_session({.proyectos = {{.nombre = "Obra", .lineas = {dear}}}}));
    const std::string before = sandbox.read(session_path());
    // The largest price whose subtotal stays finite at 4,294,967,295 packs is about 4.19e298, so
    // 4.2e298 is refused even for one pack. A price of 4e298 passes that limit, and 4,000,000,000
    // packs of it make 1.6e308, still finite; added to the saved 1e308 it comes to 2.6e308, past
    // the largest double. The last row names "obra" for the saved "Obra": taken as a new project,
    // its total would be finite, so the refusal also shows that case is ignored.
    const Json::Object refused[] = {
        // Past what any total can hold, whatever the count of packs.
        {{"producto", "Cal"}, {"tienda", "Norte"}, {"precio_paquete", 4.2e298}},
        // Its own subtotal is past any number.
        {{"producto", "Cal"}, {"tienda", "Norte"}, {"precio_paquete", 1e308}, {"paquetes", 5}},
        // No price that some count of packs could not be bought at, even in a project of its own.
        {{"producto", "Cal"},
         {"tienda", "Norte"},
         {"precio_paquete", 1e308},
         {"proyecto", "Patio"}},
        // Finite alone, but the project's total would not be.
        {{"producto", "Cal"},
         {"tienda", "Sur"},
         {"precio_paquete", 4e298},
         {"paquetes", 4'000'000'000}},
        {{"producto", "Cal"},
         {"tienda", "Norte"},
         {"precio_paquete", 4e298},
         {"paquetes", 4'000'000'000},
         {"proyecto", "obra"}},
    };
    std::string input;
    for (const Json::Object& arguments : refused) {
        input += mcp_request(1, "tools/call", tool_call("agregar_al_presupuesto", arguments));
    }
    input += mcp_request(2, "tools/call", tool_call("ver_presupuesto", {}));

    const ProcessOutput run = run_quilora({"--mcp"}, input);

    ASSERT_EQ(run.exit_code, 0) << run.err;
    // Trimmed first, since the line break after the last answer would otherwise give split an
    // extra empty piece.
    const std::vector<std::string_view> answers = split(trim(run.out), '\n');
    ASSERT_EQ(answers.size(), std::size(refused) + 1) << run.out;
    // The tool's result is JSON held as text inside the JSON answer, hence two parses.
    const auto value = [](std::string_view answer) {
        return *parse_json_value(
            (*parse_json_value(answer))["result"]["content"][0]["text"].text());
    };
    for (std::size_t call = 0; call < std::size(refused); ++call) {
        EXPECT_EQ(to_json_text(value(answers[call])),
                  R"({"error":"'precio_paquete' fuera de rango"})")
            << call;
    }
    EXPECT_EQ(value(answers.back())["total"].number(), 1e308);
    EXPECT_EQ(sandbox.read(session_path()), before);
}

TEST(McpMode, GoesOnAfterABadLineAndAnswersALastLineWithoutItsEnd) {
    const Sandbox sandbox;

    // The first line is neither valid UTF-8 nor JSON and gets the parse error -32700. The line
    // holding only a carriage return gets no answer, and the last request ends with the input
    // instead of a line break.
    const ProcessOutput run = run_quilora(
        {"--mcp"}, "a\xf1o\n\r\n{\"id\":1,\"method\":\"ping\"}\r\n{\"id\":2,\"method\":\"ping\"}");

    EXPECT_EQ(run.exit_code, 0) << run.err;
    // Left untrimmed here: the empty last piece proves that the final answer ends with a line
    // break.
    EXPECT_THAT(split(run.out, '\n'),
                ElementsAre(HasSubstr("-32700"), R"({"id":1,"jsonrpc":"2.0","result":{}})",
                            R"({"id":2,"jsonrpc":"2.0","result":{}})", ""));
}

TEST(McpMode, FourServersAddingAtOnceLoseNoLine) {
    const Sandbox sandbox;
    std::vector<std::string> sent;
    std::vector<std::jthread> servers;
    for (int server = 0; server < 4; ++server) {
        std::string input;
        for (int line = 0; line < 50; ++line) {
            // Each name is unique, so a lost or doubled line shows up in the comparison. Only this
            // thread touches the list; each server thread gets its own copy of the input.
            sent.push_back(fmt::format("Artículo {}-{}", server, line));
            input += mcp_request(line, "tools/call", add_line_call(sent.back(), 1));
        }
        servers.emplace_back([input] { run_quilora({"--mcp"}, input); });
    }
    // Destroying a jthread joins it, so all four servers have exited before the session is read.
    servers.clear();

    const Guardado session = read_session(session_path()).value();
    std::vector<std::string> saved;
    for (const BudgetLine& line : session.proyectos.at(0).lineas) saved.push_back(line.item);
    // The servers interleave freely, so only the set of 200 names is fixed, not their order.
    EXPECT_THAT(saved, testing::UnorderedElementsAreArray(sent));
}

}  // namespace
}  // namespace quilora::test
