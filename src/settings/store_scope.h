#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "settings/config.h"

// A scope picks stores: the empty text is all of them, "grupo:" and a name is one of the user's
// groups, anything else is a category key.
namespace quilora {

struct StoreCategory {
    std::string_view key;
    std::string_view label;
};

inline constexpr std::string_view GROUP_SCOPE_PREFIX = "grupo:";

// Begins with the empty key, "Todas las tiendas".
extern const std::array<StoreCategory, 6> STORE_CATEGORIES;

std::string_view category_label(std::string_view key);
bool is_category_word(std::string_view text);

bool fuente_in_scope(const Fuente& store, std::string_view scope, const std::vector<Grupo>& groups);
// Active or not, in settings order.
std::vector<const Fuente*> collect_stores_in_scope(const Config& config, std::string_view scope);
// In any of the scopes; without one, every active store.
std::vector<Fuente> active_stores_in_scopes(const Config& config,
                                            const std::vector<std::string>& scopes);

// The first store of that name, active or not; null when there is none.
const Fuente* find_store(const Config& config, std::string_view name);

}  // namespace quilora
