/*
 * Starts two runs of the program on one session file. The first, with --pedidos, is stopped inside
 * its store search while the second adds a budget line, and the saved session must then hold both
 * the quote and the line.
 */
#include <gtest/gtest.h>

#include <future>

#include "model/session.h"
#include "support/fake_store.h"
#include "support/program.h"
#include "support/sandbox.h"
#include "support/saved_config.h"

namespace quilora::test {
namespace {

TEST(OrdersMode, WinsOverMcpAndKeepsALineAddedWhileItSearched) {
    const Sandbox sandbox;
    FakeStore store("Norte", {{"Cemento gris", 260}});
    save_config({.fuente = {store.fuente()}});
    const Pedido order{.nombre = "Obra", .articulos = {{"cemento", 2}}};
    sandbox.write(session_path(), *serialize_session({.pedidos = {order}}));
    const std::string add_line =
        mcp_request(1, "tools/call",
                    tool_call("agregar_al_presupuesto",
                              {{"producto", "Cal"}, {"tienda", "Sur"}, {"precio_paquete", 80}}));

    store.hold();
    auto quoting = std::async(std::launch::async, [&] {
        return run_quilora({"--mcp", "--pedidos"}, add_line);
    });
    // Waiting for the request puts the second run inside the first one's search. Without it, the
    // line could be saved before the first run had read the session.
    ASSERT_TRUE(store.wait_for_requests(1));
    run_quilora({"--mcp"}, add_line);
    store.release();
    const ProcessOutput run = quoting.get();

    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const Guardado session = read_session(session_path()).value();
    EXPECT_EQ(budget_total(session.pedidos.at(0).cotizado), 520);
    // The first run got the same line on its input; had it served it too, this would be 160.
    EXPECT_EQ(budget_total(session.proyectos.at(0).lineas), 80);
}

}  // namespace
}  // namespace quilora::test
