/*
 * The chosen trade is kept in `app.rol` as an id and looked up again on each use; its categories
 * give the stores and its items give the rows.
 */
#include "app/roles.h"

#include "base/lists.h"
#include "settings/store_scope.h"

namespace quilora {

const RolePreset& get_current_role(const App& app) {
    const std::span<const RolePreset> roles = role_presets();
    const RolePreset* chosen =
        find_first(roles, [&](const RolePreset& role) { return role.id == app.rol; });
    // An id that matches no preset falls back to the first one, so the preset list must not be
    // empty.
    return chosen ? *chosen : roles.front();
}

std::vector<Fuente> role_stores(const App& app) {
    const auto& categories = get_current_role(app).categorias;
    return active_stores_in_scopes(app.config, {categories.begin(), categories.end()});
}

void select_role(App& app, std::string id) {
    app.rol = std::move(id);
    ++app.role_generation;
    app.role_pending = 0;
    app.role_rows.clear();
    for (const RoleItem& item : get_current_role(app).items) {
        app.role_rows.push_back({.quantity = item.cantidad});
    }
}

}  // namespace quilora
