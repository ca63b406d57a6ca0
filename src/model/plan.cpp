/*
 * Reads a shopping plan from JSON through one field table per struct, and tells from an article's
 * priority text whether the budget fit may drop it.
 */
#include "model/plan.h"

#include "base/json_record.h"
#include "base/text.h"

namespace quilora {

constexpr auto fields_of(Tag<PlanItem>) {
    using T = PlanItem;
    return record("PlanItem", required("nombre", &T::nombre), required("busqueda", &T::busqueda),
                  optional("cantidad", &T::cantidad), optional("unidad", &T::unidad),
                  optional("categoria", &T::categoria), optional("prioridad", &T::prioridad),
                  optional("porcentaje", &T::porcentaje),
                  optional("alternativas", &T::alternativas), optional("nota", &T::nota));
}

constexpr auto fields_of(Tag<Plan>) {
    using T = Plan;
    return record("Plan", optional("titulo", &T::titulo), optional("items", &T::items),
                  optional("notas", &T::notas));
}

Result<Plan> parse_plan(std::string_view text) {
    return parse_json<Plan>(text);
}

// The prefix is compared in lower case, so "Opcional" and "opc." both count as optional. Every
// other text, blank or misspelt ones included, makes the article essential, which keeps it in the
// plan when money is short.
bool is_optional_item(const PlanItem& item) {
    return to_lower(item.prioridad).starts_with("opc");
}

}  // namespace quilora
