#include "settings/store_scope.h"

#include <gtest/gtest.h>

namespace quilora::test {
namespace {

TEST(StoreScope, PicksActiveStoresByCategoryOrGroup) {
    const Config config{.grupo = {{"Obra", {"B", "Apagada", "Ya no existe"}}, {"Obra", {"C"}}},
                        .fuente = {{.nombre = "A", .categorias = {"super", "oficina"}},
                                   {.nombre = "B"},
                                   {.nombre = "C", .categorias = {}},
                                   {.nombre = "Apagada", .activa = false}}};
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "ABC"},          {"oficina", "A"},   {"general", "B"}, {"Oficina", ""},
        {"grupo:Obra", "BC"}, {"grupo:obra", ""}, {"grupo:", ""},
    };
    for (const auto& [scope, expected] : cases) {
        std::string names;
        for (const Fuente& store : active_stores_in_scopes(config, {std::string(scope)}))
            names += store.nombre;
        EXPECT_EQ(names, expected) << scope;
    }
}

TEST(StoreScope, KnowsOnlyTheExactCategoryKeys) {
    EXPECT_EQ(category_label(""), "Todas las tiendas");
    EXPECT_EQ(category_label("Ferreteria"), "Otra");
    EXPECT_TRUE(is_category_word("ferreteria"));
    EXPECT_FALSE(is_category_word(""));
}

}  // namespace
}  // namespace quilora::test
