#include "app/store_actions.h"

#include "base/text.h"
#include "settings/store_scope.h"

namespace quilora {
namespace {

std::string normalised_page(const AddStoreForm& form) {
    const std::string page(trim(form.pagina));
    return page.starts_with("http") ? page : "https://" + page;
}

std::vector<std::string> ticked_categories(const AddStoreForm& form) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < form.categories.size(); ++i) {
        if (form.categories[i]) keys.emplace_back(STORE_CATEGORIES[i + 1].key);
    }
    if (keys.empty()) keys.emplace_back("general");
    return keys;
}

}  // namespace

Fuente add_store_from_form(const AddStoreForm& form) {
    const std::string page = normalised_page(form);
    const std::string search(trim(form.busqueda));
    return {.nombre = std::string(trim(form.nombre)),
            .tipo = search.empty() ? "auto" : "web",
            .url = search.empty() ? page : search,
            // Present though empty: a missing key would bring in the usual link filter.
            .enlace_contiene = "",
            .nota = "Tienda agregada por ti",
            .inicio = page,
            .categorias = ticked_categories(form),
            .propia = true};
}

}  // namespace quilora
