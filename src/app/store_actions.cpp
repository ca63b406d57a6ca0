/*
 * Carries out what the user does with stores, groups and favourites. Stores and groups live in
 * app.config and are written by save_config, while favourites belong to the session and go through
 * save_session. Groups and favourites refer to stores by name alone, so removing a store has to
 * clear its name from each of them. Messages are shown after the save, because show_status gives
 * way to a save failure that is already on screen.
 */
#include "app/store_actions.h"

#include "app/saving.h"
#include "app/search_jobs.h"
#include "app/status.h"
#include "base/lists.h"
#include "base/text.h"
#include "settings/store_scope.h"

namespace quilora {
namespace {

std::string normalised_page(const AddStoreForm& form) {
    const std::string page(trim(form.pagina));
    for (const std::string scheme : {"http://", "https://"}) {
        if (to_ascii_lower(page).starts_with(scheme)) return scheme + page.substr(scheme.size());
    }
    return "https://" + page;
}

std::vector<std::string> ticked_categories(const AddStoreForm& form) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < form.categories.size(); ++i) {
        // The form has no tick for the first entry of STORE_CATEGORIES, so tick 0 stands for entry
        // 1.
        if (form.categories[i]) keys.emplace_back(STORE_CATEGORIES[i + 1].key);
    }
    if (keys.empty()) keys.emplace_back("general");
    return keys;
}

// The name must not be a reference into config.fuente, whose entries move during the erase. Both
// callers pass a string of their own.
void erase_stores_named(Config& config, const std::string& name) {
    std::erase_if(config.fuente, [&](const Fuente& store) { return store.nombre == name; });
}

// Null when there is no such group. The pointer must not be kept across a change to the list of
// groups.
Grupo* find_group(Config& config, std::string_view name) {
    return find_first(config.grupo, [&](const Grupo& group) { return group.nombre == name; });
}

// Erasing tells whether the name was there: a count of 0 means it was not, so it is added.
void toggle_name(std::vector<std::string>& names, const std::string& name) {
    if (std::erase(names, name) == 0) names.push_back(name);
}

// Must run after reload_config, since it looks first at the warning now in app.config_warning.
// Without one it reads the file itself to tell success from a fallback.
std::string reload_status(const App& app) {
    if (app.config_warning) return std::string(split(*app.config_warning, '\n').front());
    // A file that is no text gives the built-in settings too, but no warning.
    const Result<std::string> text = read_file(app.config_path);
    if (text && is_valid_utf8(*text)) return "Fuentes recargadas";
    return fmt::format("No se pudo leer fuentes.toml, uso las fuentes de fábrica: {}",
                       text ? "no está guardado como UTF-8" : text.error().text);
}

}  // namespace

// A search address makes the store "web" and becomes its url; without one it is "auto" and the url
// is the home page. In both cases inicio keeps the home page.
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

void save_store_form(App& app) {
    Fuente store = add_store_from_form(*app.add_store_form);
    // This refers into the form, so the verdict below has to be taken before the form is reset.
    const std::optional<StoreSearchResult>& trial = app.add_store_form->test_result;
    // Verified takes a trial that was run, did not fail and found at least one offer.
    store.verificada = trial && *trial && !(*trial)->empty();
    app.add_store_form.reset();

    erase_stores_named(app.config, store.nombre);
    app.config.fuente.push_back(store);
    save_config(app);
    show_status(app, fmt::format("Tienda agregada: {}", store.nombre));
}

// The name is taken by value, so it stays valid even when the caller read it from an entry that is
// erased here.
void remove_store(App& app, std::string name) {
    erase_stores_named(app.config, name);
    for (Grupo& group : app.config.grupo) std::erase(group.tiendas, name);
    // Otherwise searches would stay limited to a store that is gone.
    if (app.only_store == name) app.only_store.reset();
    // Only its card could take the star off.
    if (std::erase(app.tiendas_favoritas, name) > 0) save_session(app);
    save_config(app);
}

void toggle_favourite_store(App& app, const std::string& name) {
    toggle_name(app.tiendas_favoritas, name);
    save_session(app);
}

void create_group(App& app) {
    const std::string name(trim(app.new_group_name));
    app.new_group_name.clear();
    if (!find_group(app.config, name)) app.config.grupo.push_back({name});
    // Even so: the group may be there from a try whose save failed.
    save_config(app);
    show_status(
        app, fmt::format("Grupo \"{}\" creado: agrégale tiendas con el botón Grupos de cada tienda",
                         name));
}

// The index must be that of an existing group, as it is not checked here.
void remove_group(App& app, std::size_t index) {
    app.config.grupo.erase(app.config.grupo.begin() + static_cast<std::ptrdiff_t>(index));
    app.stores_page_scope.clear();
    save_config(app);
}

void toggle_group_member(App& app, const std::string& group_name, const std::string& store_name) {
    if (Grupo* group = find_group(app.config, group_name)) toggle_name(group->tiendas, store_name);
    save_config(app);
}

// With a blank query nothing is searched yet, but the limit and the search page are already set
// for when the user types.
void search_only_in(App& app, const std::string& store_name) {
    app.only_store = store_name;
    app.search_scope.clear();
    app.tab = Tab::Buscar;
    if (is_blank(app.query)) {
        return show_status(app, fmt::format("Escribe qué buscar en {}", store_name));
    }
    start_search(app);
}

void test_all_stores(App& app) {
    if (is_blank(app.query)) app.query = DEFAULT_TEST_QUERY;
    app.search_scope.clear();
    app.only_store.reset();
    // Kept so that the page can be put back, whichever one start_search leaves in app.tab.
    const Tab page = app.tab;
    start_search(app, false);
    app.tab = page;
}

void reload_sources(App& app) {
    reload_config(app);
    show_status(app, reload_status(app));
}

}  // namespace quilora
