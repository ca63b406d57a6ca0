/*
 * Decides which stores a scope covers. fuente_in_scope is the single test for one store and one
 * scope, and both collecting functions run it over config.fuente, so their results keep the
 * settings order. The category functions share one lookup in STORE_CATEGORIES, whose first entry
 * has the empty key.
 */
#include "settings/store_scope.h"

#include <algorithm>

#include "base/lists.h"

namespace quilora {
namespace {

const StoreCategory* find_category(std::string_view key) {
    return find_first(STORE_CATEGORIES,
                      [&](const StoreCategory& category) { return category.key == key; });
}

}  // namespace

const std::array<StoreCategory, 6> STORE_CATEGORIES = {{
    {"", "Todas las tiendas"},
    {"ferreteria", "Construcción y ferretería"},
    {"computo", "Cómputo y electrónica"},
    {"oficina", "Oficina y papelería"},
    {"super", "Súper y abarrotes"},
    {"general", "Tiendas generales"},
}};

std::string_view category_label(std::string_view key) {
    const StoreCategory* category = find_category(key);
    return category ? category->label : "Otra";
}

bool is_category_word(std::string_view text) {
    // The empty text would find the first entry, "Todas las tiendas", so it is ruled out before
    // the lookup.
    return !text.empty() && find_category(text);
}

bool fuente_in_scope(const Fuente& store, std::string_view scope,
                     const std::vector<Grupo>& groups) {
    if (scope.empty()) return true;
    // Without the group prefix the scope is compared with the store's own categories, so an
    // unknown key simply covers no store.
    if (!scope.starts_with(GROUP_SCOPE_PREFIX)) return holds(store.categorias, scope);
    const std::string_view name = scope.substr(GROUP_SCOPE_PREFIX.size());
    return std::ranges::any_of(groups, [&](const Grupo& group) {
        // For "grupo:Taller" the name is "Taller". Groups list their stores by name, so a renamed
        // store drops out of its groups until they are changed too. If two groups share a name,
        // being in either is enough.
        return group.nombre == name && holds(group.tiendas, store.nombre);
    });
}

std::vector<const Fuente*> collect_stores_in_scope(const Config& config, std::string_view scope) {
    std::vector<const Fuente*> stores;
    for (const Fuente& store : config.fuente) {
        // These pointers lead into config.fuente, so they last only while that list is neither
        // changed nor destroyed.
        if (fuente_in_scope(store, scope, config.grupo)) stores.push_back(&store);
    }
    return stores;
}

std::vector<Fuente> active_stores_in_scopes(const Config& config,
                                            const std::vector<std::string>& scopes) {
    std::vector<Fuente> stores;
    for (const Fuente& store : config.fuente) {
        const auto covers = [&](std::string_view scope) {
            return fuente_in_scope(store, scope, config.grupo);
        };
        // The check for an empty list is needed because any_of over no scopes is false, which
        // would leave out every store. A store is copied once even if several scopes cover it.
        if (store.activa && (scopes.empty() || std::ranges::any_of(scopes, covers))) {
            stores.push_back(store);
        }
    }
    return stores;
}

const Fuente* find_store(const Config& config, std::string_view name) {
    return find_first(config.fuente, [&](const Fuente& store) { return store.nombre == name; });
}

}  // namespace quilora
