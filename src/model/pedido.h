#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/budget.h"

namespace quilora {

// An article of an order, or a favourite product.
struct Articulo {
    std::string busqueda;
    std::uint32_t cantidad = 0;
    std::string url;
    std::string tienda;
    std::string imagen;

    // Made up by the example; never stored, so in no field table.
    bool example = false;

    bool operator==(const Articulo&) const = default;
};

// A frequent order with its last quote.
struct Pedido {
    std::string nombre;
    // 0: quoted only on request.
    std::uint32_t cada_dias = 7;
    // "favorita", "favoritas" or "todas".
    std::string donde = "todas";
    std::string tienda_favorita;
    std::string whatsapp;
    std::vector<Articulo> articulos;
    // The day of the last quote; empty before the first.
    std::string ultima;
    std::string cotizado_el;
    std::vector<BudgetLine> cotizado;
    std::optional<double> total_anterior;
    std::vector<std::string> faltantes;
    bool activo = true;

    // Made up by the example; never stored, so in no field table.
    bool example = false;

    bool operator==(const Pedido&) const = default;
};

}  // namespace quilora
