#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace quilora {

struct PlanItem {
    std::string nombre;
    std::string busqueda;
    std::uint32_t cantidad = 1;
    std::string unidad;
    std::string categoria = "general";
    std::string prioridad = "esencial";
    // Its share of the budget, in per cent.
    double porcentaje = 0;
    std::vector<std::string> alternativas;
    std::string nota;

    bool operator==(const PlanItem&) const = default;
};

// The AI's shopping plan; never stored.
struct Plan {
    std::string titulo;
    std::vector<PlanItem> items;
    std::vector<std::string> notas;

    bool operator==(const Plan&) const = default;
};

Result<Plan> parse_plan(std::string_view text);
bool is_optional_item(const PlanItem& item);

}  // namespace quilora
