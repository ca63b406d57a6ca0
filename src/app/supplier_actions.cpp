#include "app/supplier_actions.h"

#include "base/lists.h"
#include "shops/suppliers.h"

namespace quilora {

std::vector<Proveedor> all_suppliers(const App& app) {
    std::vector<Proveedor> suppliers = app.proveedores;
    append(suppliers, app.locales);
    return suppliers;
}

const Proveedor* find_supplier(const App& app, std::string_view name) {
    const auto has_name = [&](const Proveedor& supplier) { return supplier.nombre == name; };
    const Proveedor* own = find_first(app.proveedores, has_name);
    return own ? own : find_first(app.locales, has_name);
}

std::vector<Offer> find_supplier_offers(const App& app) {
    constexpr float MIN_SIMILARITY = 0.5f;
    return offers_from_proveedores(app.services, all_suppliers(app), app.searched_query,
                                   MIN_SIMILARITY);
}

}  // namespace quilora
