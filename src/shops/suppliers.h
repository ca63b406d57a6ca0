#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/offer.h"
#include "model/proveedor.h"
#include "net/services.h"

// Everything here takes the user's own suppliers and the catalogue's local shops alike.
namespace quilora {

struct SaleMode {
    std::string_view key;
    std::string_view label;
};

inline constexpr std::array<SaleMode, 4> SALE_MODES = {{{"tienda", "Tienda física"},
                                                        {"surtido", "Surte a domicilio"},
                                                        {"menudeo", "Por pieza"},
                                                        {"mayoreo", "Mayoreo"}}};

// Empty for a text that is no key.
std::string_view sale_mode_label(std::string_view key);
// The keys among `formas`, or `tipo` while that list is empty.
std::vector<std::string> proveedor_sale_modes(const Proveedor& supplier);
bool proveedor_sells_as(const Proveedor& supplier, std::string_view key);
// In the order of SALE_MODES.
std::vector<std::string_view> proveedor_sale_mode_labels(const Proveedor& supplier);

// "★ 4.6 (12 reseñas)"; empty without stars.
std::string proveedor_rating_label(const Proveedor& supplier);
std::string price_list_request_text(std::string_view supplier_name);

Proveedor new_proveedor();
std::vector<Proveedor> load_proveedores();

// The priced lines that resemble the query, each linking to a WhatsApp chat that asks for it.
std::vector<Offer> offers_from_proveedores(const Services& services,
                                           std::span<const Proveedor> suppliers,
                                           std::string_view query, float min_similarity);
bool is_supplier_offer(const Offer& offer);

}  // namespace quilora
