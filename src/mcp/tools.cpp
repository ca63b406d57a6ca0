/*
 * Picks a tool by its name, runs it and wraps its JSON in the tool result of the Model Context
 * Protocol. A failure, an unknown name included, is wrapped the same way with isError set, so the
 * client gets its text as a result and not as a protocol error.
 */
#include "mcp/tools.h"

#include "mcp/budget_tools.h"
#include "mcp/price_tools.h"
#include "mcp/shop_tools.h"

namespace quilora {
namespace {

Result<Json> run_tool(const Services& services, std::string_view name, const Json& arguments) {
    if (name == "buscar_producto") return search_product_tool(arguments);
    if (name == "cotizar_lista") return quote_list_tool(arguments);
    if (name == "tiendas_cerca") return nearby_shops_tool(services, arguments);
    if (name == "ver_presupuesto") return show_budget_tool(arguments);
    if (name == "agregar_al_presupuesto") return add_to_budget_tool(arguments);
    if (name == "listar_tiendas") return list_stores_tool();
    return fail("herramienta desconocida: {}", name);
}

// The value travels as JSON text inside a text item, so a client has to parse that text again to
// get at its fields.
Json wrap_tool_result(const Json& value, bool is_error) {
    const Json text =
        Json::Object{{"type", "text"}, {"text", to_json_text(value, JsonForm::Indented)}};
    return Json::Object{{"content", Json::Array{text}}, {"isError", is_error}};
}

}  // namespace

Json call_mcp_tool(const Services& services, std::string_view name, const Json& arguments) {
    const Result<Json> value = run_tool(services, name, arguments);
    if (!value) return wrap_tool_result(Json::Object{{"error", value.error().text}}, true);
    return wrap_tool_result(*value, false);
}

}  // namespace quilora
