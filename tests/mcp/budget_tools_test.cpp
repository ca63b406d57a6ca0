/*
 * Calls the tools that show and extend a budget, and checks both their JSON answers and the
 * session file. A test usually writes a session with store, acts through call_tool or add, and
 * reads the file again with stored, so it sees what was saved and not just what was answered.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "mcp/tool_call.h"
#include "model/session.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

const BudgetLine CEMENT{.item = "Cemento",
                        .store = "Sur",
                        .canal = Canal::EnPersona,
                        .pack = 1,
                        .packs = 4,
                        .price_pack = 250.5,
                        .url = "https://sur.example/c",
                        .fetched = "ayer"};

class BudgetTools : public testing::Test {
protected:
    void store(const Guardado& session) {
        sandbox.write(session_path(), *serialize_session(session));
    }
    static Guardado stored() { return read_session(session_path()).value(); }
    // The extra text lands just before the closing brace, so it must be empty or begin with a
    // comma. The spaces around Cal and Norte are deliberate input: the saved line has them
    // trimmed.
    static Json add(const std::string& more_arguments) {
        return call_tool(
            "agregar_al_presupuesto",
            R"({"producto":" Cal ","tienda":" Norte ","precio_paquete":80)" + more_arguments + "}");
    }

    Sandbox sandbox;
};

TEST_F(BudgetTools, ShowsAProjectWithItsTotalsByStore) {
    const BudgetLine sand{.item = "Arena", .store = "Norte", .packs = 2, .price_pack = 40};
    // Index 9 is past the end of two projects; the call without a name must then show the last
    // one, Cocina, instead of failing.
    store(
        {.proyectos = {{"Baño", 5000, {CEMENT, sand, CEMENT}}, {"Cocina"}}, .proyecto_actual = 9});

    EXPECT_EQ(call_tool("ver_presupuesto", "{}")["proyecto"].text(), "Cocina");

    // The name matches whatever its case, including the Ñ, which plain ASCII lowering would miss.
    const Json shown = call_tool("ver_presupuesto", R"({"proyecto":"bAñO"})");
    EXPECT_EQ(to_json_text(shown["proyectos"]), R"(["Baño","Cocina"])");
    EXPECT_EQ(shown["proyecto"].text(), "Baño");
    EXPECT_EQ(shown["tope"].number(), 5000);
    // CEMENT is listed twice at 4 × 250.5 = 1002, so Sur has 2004; Arena adds 2 × 40 = 80 for
    // Norte, which gives 2084.
    EXPECT_EQ(shown["total"].number(), 2084);
    EXPECT_EQ(shown["total_texto"].text(), "$2,084.00");
    EXPECT_EQ(to_json_text(shown["por_tienda"]),
              R"([{"tienda":"Sur","total":2004.0},{"tienda":"Norte","total":80.0}])");
    EXPECT_EQ(to_json_text(shown["articulos"][0]),
              R"({"canal":"En persona","paquetes":4,"piezas_por_paquete":1,)"
              R"("precio_consultado":"ayer","precio_paquete":250.5,"producto":"Cemento",)"
              R"("subtotal":1002.0,"tienda":"Sur","url":"https://sur.example/c"})");
}

TEST_F(BudgetTools, AddsALineAndKeepsTheRestOfTheSession) {
    // These lines belong to no project. Adding one moves them into a new project, Mi presupuesto,
    // so CEMENT comes first there and presupuesto ends up empty. The total is 1002 + 3 × 80 =
    // 1242; the 25 pieces per pack do not enter into it.
    store({.ubicacion = "07300", .presupuesto = {CEMENT}, .pedidos = {{"Semanal"}}});

    const Json answer = add(R"(,"paquetes":3,"piezas_por_paquete":25,"url":"u","en_persona":true)");

    EXPECT_EQ(
        to_json_text(answer),
        R"({"ok":true,"proyecto":"Mi presupuesto","subtotal":240.0,"total_proyecto":1242.0})");
    const BudgetLine lime{.item = "Cal",
                          .store = "Norte",
                          .canal = Canal::EnPersona,
                          .pack = 25,
                          .packs = 3,
                          .price_pack = 80,
                          .url = "u",
                          .fetched = "10/03/2025 09:30",
                          .note = "Agregado desde el asistente (MCP)"};
    const Guardado expected{.proyectos = {{.nombre = "Mi presupuesto", .lineas = {CEMENT, lime}}},
                            .ubicacion = "07300",
                            .pedidos = {{"Semanal"}}};
    EXPECT_EQ(stored(), expected);
}

TEST_F(BudgetTools, AddsToTheNamedProjectOrANewOneAndLeavesTheCurrentCurrent) {
    store({.proyectos = {{"Obra"}, {"Cocina"}}, .proyecto_actual = 1});

    EXPECT_EQ(add(R"(,"proyecto":" OBRA ")")["proyecto"].text(), "Obra");
    EXPECT_EQ(add(R"(,"proyecto":" Patio ")")["proyecto"].text(), "Patio");
    // A blank name means the current project. It must still be Cocina, index 1; had adding to Obra
    // or Patio changed the current project, this line would land there.
    EXPECT_EQ(add(R"(,"proyecto":" ")")["proyecto"].text(), "Cocina");

    EXPECT_EQ(stored().proyectos.size(), 3U);
    EXPECT_THAT(stored().proyectos,
                testing::Each(testing::Field(&Proyecto::lineas, testing::SizeIs(1))));
}

TEST_F(BudgetTools, ACountIsAtLeastOneAndNeverWrapsAround) {
    // Anything below one, written with a decimal point or sent as text counts as 1. 4294967298 is
    // 2^32 + 2, which would wrap to 2 in 32 bits, so it is held at the maximum.
    const std::pair<std::string, std::uint32_t> cases[] = {
        {"0", 1}, {"-2", 1}, {"2.0", 1}, {R"("3")", 1}, {"4294967298", UINT32_MAX}};
    for (const auto& [sent, packs] : cases) {
        EXPECT_EQ(add(R"(,"paquetes":)" + sent)["subtotal"].number(), 80.0 * packs) << sent;
        // Each pass appends to the same session, so the line just added is the last.
        EXPECT_EQ(stored().proyectos.at(0).lineas.back().packs, packs) << sent;
    }
}

TEST_F(BudgetTools, AZeroPriceIsStoredWithoutASign) {
    const Json answer = call_tool("agregar_al_presupuesto",
                                  R"({"producto":"Cal","tienda":"Norte","precio_paquete":-0.0})");
    EXPECT_EQ(to_json_text(answer["subtotal"]), "0.0");
    // -0.0 compares equal to 0.0, so only the sign bit and the saved text can show the difference.
    EXPECT_FALSE(std::signbit(stored().proyectos.at(0).lineas.at(0).price_pack));
    EXPECT_THAT(sandbox.read(session_path()), testing::HasSubstr(R"("price_pack": 0.0)"));
}

TEST_F(BudgetTools, KeepsAsideASessionThatDoesNotRead) {
    const std::string broken = R"({"proyectos":[{"nombre":"Obra")";
    sandbox.write(session_path(), broken);

    // Reading treats the broken session as empty but leaves the file as it was. Only the add that
    // follows moves the old text to the .ilegible file, before a fresh session takes its place
    // with a total of 80.
    EXPECT_EQ(call_tool("ver_presupuesto", "{}")["total"].number(), 0);
    EXPECT_EQ(sandbox.read(session_path()), broken);

    EXPECT_EQ(add("")["total_proyecto"].number(), 80);
    EXPECT_EQ(sandbox.read(sandbox.data("sesion.json.ilegible")), broken);
}

TEST_F(BudgetTools, FailsWhenTheLineCannotBeSaved) {
    // With a plain file at the folder's path, the session has nowhere to be written.
    sandbox.write(session_path().parent_path(), "un archivo en vez de la carpeta");
    EXPECT_NE(add("")["error"].text(), "");
}

}  // namespace
}  // namespace quilora::test
