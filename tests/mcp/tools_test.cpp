/*
 * Calls the tools with wrong names or arguments and checks the exact error of each, then that none
 * of them created the data folder. The sandbox starts without that folder, so the last check would
 * catch a tool that touched the disk before validating.
 */
#include "mcp/tool_call.h"
#include "platform/environment.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

TEST(McpTools, AWrongCallFailsBeforeTouchingAnyFile) {
    const Sandbox sandbox;
    // Tool names are matched by case, and blanks, including the no-break space, count as missing.
    // The postal code 7300 is refused because it is a number, not text. The agregar_al_presupuesto
    // rows fill in one more field at a time, which fixes the order of its checks: producto,
    // tienda, precio_paquete.
    const struct {
        const char* tool;
        const char* arguments;
        const char* error;
    } cases[] = {
        {"Buscar_producto", "{}", "herramienta desconocida: Buscar_producto"},
        {"buscar_producto", R"(["cemento"])", "falta 'consulta'"},
        {"buscar_producto", R"({"consulta":" \u00a0"})", "falta 'consulta'"},
        {"cotizar_lista", R"({"articulos":[]})", "falta 'articulos'"},
        {"cotizar_lista", R"({"articulos":["cal",{"busqueda":1}]})",
         "ningún artículo trae 'busqueda'"},
        {"tiendas_cerca", R"({"ubicacion":7300})", "falta 'ubicacion'"},
        {"ver_presupuesto", R"({"proyecto":" Mi presupuesto"})",
         "no existe el proyecto ' Mi presupuesto'"},
        {"agregar_al_presupuesto", "null", "falta 'producto'"},
        {"agregar_al_presupuesto", R"({"producto":"a","tienda":" "})", "falta 'tienda'"},
        {"agregar_al_presupuesto", R"({"producto":"a","tienda":"b","precio_paquete":"5"})",
         "falta 'precio_paquete'"},
        // A negative number is no price, however large.
        {"agregar_al_presupuesto", R"({"producto":"a","tienda":"b","precio_paquete":-1})",
         "falta 'precio_paquete'"},
        {"agregar_al_presupuesto", R"({"producto":"a","tienda":"b","precio_paquete":-1e300})",
         "falta 'precio_paquete'"},
        // A number past what any total can hold is there, but out of range.
        {"agregar_al_presupuesto", R"({"producto":"a","tienda":"b","precio_paquete":4.2e298})",
         "'precio_paquete' fuera de rango"},
    };
    for (const auto& [tool, arguments, error] : cases) {
        EXPECT_EQ(call_tool(tool, arguments)["error"].text(), error);
    }
    EXPECT_FALSE(std::filesystem::exists(get_data_dir()));
}

}  // namespace
}  // namespace quilora::test
