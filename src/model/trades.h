#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quilora {

struct RoleItem {
    std::string_view nombre;
    std::string_view busqueda;
    std::string_view unidad;
    std::uint32_t cantidad = 1;
};

// A trade, with what it usually buys and the categories of stores that sell it.
struct RolePreset {
    std::string_view id;
    std::string_view title;
    std::string_view description;
    std::vector<std::string_view> categorias;
    std::vector<RoleItem> items;
};

// The first is the trade of whoever has not chosen one.
std::span<const RolePreset> role_presets();

}  // namespace quilora
