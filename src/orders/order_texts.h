#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/pedido.h"
#include "model/proveedor.h"
#include "net/services.h"

namespace quilora {

struct FrequencyOption {
    std::uint32_t days = 0;
    std::string_view label;
};

inline constexpr std::array<FrequencyOption, 6> FREQUENCY_OPTIONS = {{{1, "Diario"},
                                                                      {3, "Cada 3 días"},
                                                                      {7, "Cada semana"},
                                                                      {15, "Cada quincena"},
                                                                      {30, "Cada mes"},
                                                                      {0, "Solo cuando yo diga"}}};

struct WhereOption {
    std::string_view value;
    std::string_view label;
};

inline constexpr std::array<WhereOption, 3> WHERE_OPTIONS = {
    {{"favorita", "Solo en mi tienda favorita"},
     {"favoritas", "En mis tiendas favoritas"},
     {"todas", "En todas las tiendas (lo más barato)"}}};

// "Personalizado" for an interval that is not offered.
std::string_view frequency_label(std::uint32_t days);
// "En todas las tiendas" for a value that is not offered.
std::string_view where_label(std::string_view donde);
// How often, how many articles and where.
std::string order_summary(const Pedido& order);
// Its search text, cut to that many characters, and its store.
std::string favourite_label(const Articulo& favourite, std::size_t length);

// The lines of the last quote and the articles it did not find, or the bare articles when it
// priced none.
std::string order_whatsapp_text(const Pedido& order);
// That text in a chat with the order's number, else with its favourite supplier's.
std::string order_whatsapp_link(const Services& services, const Pedido& order,
                                std::span<const Proveedor> suppliers);

}  // namespace quilora
