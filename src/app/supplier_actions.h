#pragma once

#include <string_view>
#include <vector>

#include "app/app.h"

namespace quilora {

// The user's own, then the catalogue's.
std::vector<Proveedor> all_suppliers(const App& app);
// The first of that name among them, or null.
const Proveedor* find_supplier(const App& app, std::string_view name);
// Their offers for the search on screen.
std::vector<Offer> find_supplier_offers(const App& app);

}  // namespace quilora
