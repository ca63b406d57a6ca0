#pragma once

#include "base/json.h"
#include "base/result.h"

namespace quilora {

// "ver_presupuesto": the projects' names and one project's budget. Writes nothing.
Result<Json> show_budget_tool(const Json& arguments);
// "agregar_al_presupuesto": saves one more line, which an open window then picks up by itself.
Result<Json> add_to_budget_tool(const Json& arguments);

}  // namespace quilora
