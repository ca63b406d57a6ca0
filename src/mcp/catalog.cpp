/*
 * Describes the assistant's tools as JSON, each with a name, a text for the model and a schema of
 * its arguments. Small helpers build up a schema in layers: schema sets the type, described and
 * with_default add one detail, object_of gathers properties, and tool wraps the whole. One
 * function describes each tool, and list_mcp_tools collects them. Nothing is enforced here; the
 * code that runs a tool checks its arguments itself.
 */
#include "mcp/catalog.h"

namespace quilora {
namespace {

Json schema(const char* type, Json::Object details = {}) {
    details.emplace("type", type);
    return details;
}

// Adds its text to the details and leaves the type to schema, so a property can have a description
// together with a default or an enum.
Json described(const char* type, const char* description, Json::Object details = {}) {
    details.emplace("description", description);
    return schema(type, std::move(details));
}

// with_default("integer", 10) gives a type of "integer" and a default of 10. The default only
// informs the client: the tool must apply the same value when the argument is absent.
Json with_default(const char* type, Json value) {
    return schema(type, {{"default", std::move(value)}});
}

// `required` is left out when no argument is needed. Its names must be spelled like the keys in
// `properties`, since nothing here compares them.
Json object_of(Json::Object properties, Json::Array required = {}) {
    Json object = schema("object", {{"properties", std::move(properties)}});
    if (!required.empty()) object.set("required", std::move(required));
    return object;
}

Json tool(const char* name, const char* description, Json arguments) {
    return Json::Object{
        {"name", name}, {"description", description}, {"inputSchema", std::move(arguments)}};
}

// Shared by the search and the list quote, so both offer the same categories.
Json::Array category_keys() {
    return {"ferreteria", "computo", "oficina", "super", "general"};
}

Json describe_buscar_producto() {
    Json::Array categories = category_keys();
    // The description offers an empty category for all shops, so the enum has to list it too; a
    // client that checks values against the enum would refuse it otherwise.
    categories.insert(categories.begin(), "");
    const Json::Object arguments = {
        {"consulta", described("string",
                               "Lo que se busca, como en el buscador de una tienda. Ej. 'tornillo "
                               "para madera 1 1/2', 'ssd nvme 1tb'")},
        {"cantidad",
         described("integer", "Piezas que se necesitan (para calcular cuántos paquetes comprar)",
                   {{"default", 1}})},
        {"categoria", described("string", "Solo tiendas de esta categoría. Vacío = todas.",
                                {{"enum", categories}})},
        {"max_resultados", with_default("integer", 10)},
    };
    return tool("buscar_producto",
                "Busca un artículo en las tiendas configuradas y devuelve las ofertas ordenadas "
                "por lo más barato para la cantidad pedida (con precio por pieza, piezas por "
                "paquete, tienda, enlace y fecha del precio).",
                object_of(arguments, {"consulta"}));
}

Json describe_cotizar_lista() {
    // The schema of one element of "articulos", nested below as its `items`. Only "busqueda" is
    // needed in each. "categoria" has no empty choice here, so an article without one leaves the
    // key out.
    const Json::Object article = {
        {"nombre", schema("string")},
        {"busqueda", schema("string")},
        {"cantidad", with_default("integer", 1)},
        {"categoria", schema("string", {{"enum", category_keys()}})},
        {"porcentaje", described("number", "Parte del presupuesto para este artículo (0-100)")},
        {"opcional", with_default("boolean", false)},
    };
    const Json::Object arguments = {
        {"articulos", schema("array", {{"items", object_of(article, {"busqueda"})}})},
        {"presupuesto", described("number", "Presupuesto total en pesos (opcional)")},
    };
    return tool("cotizar_lista",
                "Cotiza una lista de artículos en las tiendas y elige una opción por artículo. Con "
                "presupuesto, ajusta las elecciones para no pasarse (baja a opciones más baratas y "
                "quita opcionales).",
                object_of(arguments, {"articulos"}));
}

Json describe_tiendas_cerca() {
    // The radius is a "number", not an "integer", so 2.5 is allowed.
    const Json::Object arguments = {
        {"ubicacion",
         described("string", "Código postal, colonia o ciudad. Ej. '07300' o 'Lindavista, CDMX'")},
        {"radio_km", with_default("number", 5)},
    };
    return tool("tiendas_cerca",
                "Ferreterías, tlapalerías y tiendas de materiales cerca de una ubicación de "
                "México, con distancia, teléfono, dirección y enlace al mapa.",
                object_of(arguments, {"ubicacion"}));
}

// "proyecto" is not required, because find_project takes an empty name as the current project.
Json describe_ver_presupuesto() {
    return tool("ver_presupuesto",
                "Muestra los proyectos de la persona y el presupuesto del proyecto actual (o del "
                "indicado), con total por tienda.",
                object_of({{"proyecto", schema("string")}}));
}

// The three required names are those that read_budget_line refuses to do without, and the defaults
// of 1, 1 and false match what it uses for absent values. Change both places together.
Json describe_agregar_al_presupuesto() {
    const Json::Object arguments = {
        {"producto", schema("string")},
        {"tienda", schema("string")},
        {"precio_paquete", schema("number")},
        {"piezas_por_paquete", with_default("integer", 1)},
        {"paquetes", with_default("integer", 1)},
        {"url", schema("string")},
        {"en_persona", with_default("boolean", false)},
        {"proyecto",
         described("string", "Nombre del proyecto; si no existe se crea. Vacío = el actual.")},
    };
    return tool("agregar_al_presupuesto",
                "Agrega un artículo al presupuesto de un proyecto. Úsalo solo con precios que "
                "vinieron de buscar_producto o cotizar_lista, o que la persona te dio.",
                object_of(arguments, {"producto", "tienda", "precio_paquete"}));
}

// Takes no arguments but still needs a schema, since MCP expects an object there; this one has
// empty properties and no `required`.
Json describe_listar_tiendas() {
    return tool("listar_tiendas",
                "Lista las tiendas configuradas con su categoría y si están activas o verificadas.",
                object_of({}));
}

}  // namespace

// Builds the list anew on each call, in this order. A newly described tool is announced only once
// it is added here.
Json::Array list_mcp_tools() {
    return {describe_buscar_producto(),        describe_cotizar_lista(),
            describe_tiendas_cerca(),          describe_ver_presupuesto(),
            describe_agregar_al_presupuesto(), describe_listar_tiendas()};
}

}  // namespace quilora
