/*
 * Answers two assistant tools, one that shows a project's budget and one that adds a line to it.
 * Both take the stored session through usable_session and then look the project up by name. Adding
 * first checks the arguments in read_budget_line, then makes its change inside the callback of
 * update_session, which also fills in the answer. Errors come back as a Result with a text for the
 * reader.
 */
#include "mcp/budget_tools.h"

#include "base/dates.h"
#include "base/lists.h"
#include "mcp/arguments.h"
#include "model/money.h"
#include "model/session.h"
#include "model/store_totals.h"

namespace quilora {
namespace {

// With nothing stored this starts from an empty session. find_project indexes the current project
// directly, so the session must come through here first.
Guardado usable_session(std::optional<Guardado> stored) {
    Guardado session = std::move(stored).value_or(Guardado());
    ensure_default_project(session);
    return session;
}

// The empty name stands for the current project.
Proyecto* find_project(Guardado& session, std::string_view name) {
    if (name.empty()) return &session.proyectos[session.proyecto_actual];
    return find_first(session.proyectos, [&](const Proyecto& project) {
        return to_ascii_lower(project.nombre) == to_ascii_lower(name);
    });
}

Proyecto& find_or_create_project(Guardado& session, std::string_view name) {
    if (Proyecto* project = find_project(session, name)) return *project;
    // The name is not empty here, because find_project answers an empty one with the current
    // project. The returned reference is into the vector as well.
    return session.proyectos.emplace_back(Proyecto{.nombre = std::string(name)});
}

Json budget_line_to_mcp_json(const BudgetLine& line) {
    return Json::Object{
        {"producto", line.item},
        {"tienda", line.store},
        {"canal", canal_label(line.canal)},
        {"paquetes", line.packs},
        {"piezas_por_paquete", line.pack},
        {"precio_paquete", line.price_pack},
        {"subtotal", line_subtotal(line)},
        {"url", line.url},
        {"precio_consultado", line.fetched},
    };
}

Json store_total_to_mcp_json(const StoreTotal& entry) {
    return Json::Object{{"tienda", entry.store}, {"total", entry.total}};
}

Result<BudgetLine> read_budget_line(const Json& arguments) {
    const Result<std::string> item = read_required_text(arguments, "producto");
    if (!item) return item.error();
    const Result<std::string> store = read_required_text(arguments, "tienda");
    if (!store) return store.error();
    // A negative number is no price, however large; a price is out of range only past any total.
    if (!(arguments["precio_paquete"].number() >= 0.0)) return missing_argument("precio_paquete");
    // The check above has shown that there is a number, so once this succeeds the optional inside
    // is filled and `**price` may be read.
    const Result<std::optional<double>> price = read_amount(arguments, "precio_paquete");
    if (!price) return price.error();
    BudgetLine line{
        .item = std::string(trim(*item)),
        .store = std::string(trim(*store)),
        .canal = read_flag(arguments["en_persona"]) ? Canal::EnPersona : Canal::EnLinea,
        .pack = read_count(arguments["piezas_por_paquete"]),
        .packs = read_count(arguments["paquetes"]),
        .price_pack = **price,
        .url = arguments["url"].text(),
        .fetched = now_label(),
        .note = "Agregado desde el asistente (MCP)",
    };
    // Tried against an empty list, so a line that is too large by itself is refused before the
    // session is touched.
    if (!can_join_total({}, line)) return out_of_range_argument("precio_paquete");
    return line;
}

}  // namespace

Result<Json> show_budget_tool(const Json& arguments) {
    // A local copy: whatever usable_session fills in is not saved. It must outlive `project`,
    // which points into it.
    Guardado session = usable_session(read_session(session_path()));
    const std::string name = arguments["proyecto"].text();
    const Proyecto* project = find_project(session, name);
    if (!project) return fail("no existe el proyecto '{}'", name);

    const double total = budget_total(project->lineas);
    return Json::Object{
        {"proyectos", to_json_array(session.proyectos, &Proyecto::nombre)},
        {"proyecto", project->nombre},
        {"tope", project->tope},
        {"total", total},
        {"total_texto", format_currency(total)},
        {"por_tienda",
         to_json_array(collect_store_totals(project->lineas), store_total_to_mcp_json)},
        {"articulos", to_json_array(project->lineas, budget_line_to_mcp_json)},
    };
}

Result<Json> add_to_budget_tool(const Json& arguments) {
    const Result<BudgetLine> line = read_budget_line(arguments);
    // Returns before update_session, so bad arguments leave the stored session alone.
    if (!line) return line.error();
    const std::string name = arguments["proyecto"].text();

    Json answer = Json::Object{{"ok", true}, {"subtotal", line_subtotal(*line)}};
    // Tells a refusal inside the callback from a failure to save, which `saved` reports.
    bool joined = false;
    const auto saved = update_session(
        session_path(), [&](std::optional<Guardado> stored) -> std::optional<Guardado> {
            // Works on the session handed to the callback, not on one read earlier.
            Guardado session = usable_session(std::move(stored));
            // May create the project before the total is checked. A refusal returns nothing, so
            // the new project is dropped along with this local session.
            Proyecto& project = find_or_create_project(session, trim(name));
            if (!can_join_total(project.lineas, *line)) return std::nullopt;
            project.lineas.push_back(*line);
            joined = true;
            answer.set("proyecto", project.nombre);
            // Read after the push, so the total includes the new line.
            answer.set("total_proyecto", budget_total(project.lineas));
            return session;
        });
    if (!saved) return saved.error();
    // A price that would take the project's total past any number is no price to add.
    if (!joined) return out_of_range_argument("precio_paquete");
    return answer;
}

}  // namespace quilora
