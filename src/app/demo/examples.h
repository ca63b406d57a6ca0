#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/history.h"
#include "model/offer.h"
#include "model/places.h"
#include "model/plan.h"
#include "model/proveedor.h"
#include "model/trades.h"
#include "net/services.h"

// The records that the example is made of. Their links lead to the product's documentation.
namespace quilora {

struct DemoStore {
    std::string_view name;
    bool certified = true;
};

inline constexpr std::array<DemoStore, 4> DEMO_STORES = {{{"Tienda en línea A (ejemplo)"},
                                                          {"Marketplace B (ejemplo)"},
                                                          {"Ferretería D (ejemplo)"},
                                                          {"Mayorista C (ejemplo)", false}}};

std::vector<Offer> make_demo_offers(const Services& services);
// Three past days of the offers' prices.
History make_demo_history(std::span<const Offer> offers);

Plan make_demo_plan();
// The options of each row of that plan.
std::vector<std::vector<Offer>> make_demo_plan_offers(const Services& services);
std::vector<std::vector<Offer>> make_demo_role_offers(const Services& services,
                                                      std::span<const RoleItem> items);

GeoPlace make_demo_place();
// Nearest first.
std::vector<NearbyShop> make_demo_shops();
std::vector<Proveedor> make_demo_suppliers();
std::vector<Proveedor> make_demo_locales(const Services& services);

}  // namespace quilora
