/*
 * Manages the user's suppliers, their offers and the photos their price lists are read from. The
 * user's own list, app.proveedores, can be edited and is saved; app.locales is only read here, and
 * comes second in lookups. The open form holds a working copy that reaches the list when it is
 * saved, so the functions that use the form need it to be open.
 */
#include "app/supplier_actions.h"

#include "app/ai_jobs.h"
#include "app/demo.h"
#include "app/saving.h"
#include "app/status.h"
#include "app/store_actions.h"
#include "base/lists.h"
#include "base/text.h"
#include "shops/suppliers.h"

namespace quilora {
namespace {

// False for a new supplier, which has no index, and also for an index past the end of the list.
bool edits_listed_supplier(const App& app) {
    return app.supplier_form->index && *app.supplier_form->index < app.proveedores.size();
}

// Both ways of giving a photo end here, so the hint about setting up an AI is the same for each.
void request_photo_reading(App& app, std::string photo) {
    if (check_ai_ready(app)) return start_photo_reading(app, std::move(photo));
    app.photo_status =
        "Para leer fotos configura una IA en Asistente (Ollama con modelo de visión, Claude u "
        "otra)";
}

// Windows copies a file's path between quotes.
std::string_view unquoted(std::string_view path) {
    while (path.starts_with('"')) path.remove_prefix(1);
    while (path.ends_with('"')) path.remove_suffix(1);
    // A path without quotes comes back unchanged, and one made only of quotes comes back empty.
    // The result still points into the caller's text.
    return path;
}

}  // namespace

std::vector<Proveedor> all_suppliers(const App& app) {
    std::vector<Proveedor> suppliers = app.proveedores;
    append(suppliers, app.locales);
    return suppliers;
}

// The pointer leads into one of the app's two lists, so it must not be kept across a change to
// them.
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

void save_supplier_form(App& app) {
    // Without a listed entry to replace, a new one is added at the end and filled through the same
    // reference.
    Proveedor& saved = edits_listed_supplier(app) ? app.proveedores[*app.supplier_form->index]
                                                  : app.proveedores.emplace_back();
    saved = std::move(app.supplier_form->supplier);
    saved.nombre = std::string(trim(saved.nombre));
    app.supplier_form.reset();
    save_suppliers(app);
    // An example supplier gets its own notice instead of the count of products.
    if (saved.example) return show_status(app, std::string(EXAMPLE_NOTICE));
    show_status(app, fmt::format("{} guardado: {} productos en su lista", saved.nombre,
                                 saved.productos.size()));
}

// For a supplier that was never listed this only closes the form, with nothing to save.
void delete_edited_supplier(App& app) {
    if (edits_listed_supplier(app)) {
        app.proveedores.erase(app.proveedores.begin() + *app.supplier_form->index);
        save_suppliers(app);
    }
    app.supplier_form.reset();
}

void add_supplier_page_as_store(App& app) {
    const Proveedor& supplier = app.supplier_form->supplier;
    // No search address is given, so the store comes out as "auto" with the supplier's page as its
    // url.
    Fuente store = add_store_from_form(
        {.nombre = std::string(trim(supplier.nombre)), .pagina = std::string(trim(supplier.web))});
    const auto has_name = [&](const Fuente& known) { return known.nombre == store.nombre; };
    // A known store of that name is kept as it is, whereas save_store_form would replace it.
    if (!find_first(app.config.fuente, has_name)) app.config.fuente.push_back(std::move(store));
    // Even so: the store may be there from a try whose save failed.
    save_config(app);
    show_status(app, "Su página quedó como tienda en línea: pruébala en Fuentes");
}

// A dropped file that cannot be read is passed over without a message, unlike a typed path.
void read_dropped_photo(App& app, std::string_view path) {
    if (app.reading_photo) return;
    Result<std::string> photo = read_file(to_path(path));
    if (photo) request_photo_reading(app, *std::move(photo));
}

void read_typed_photo(App& app) {
    Result<std::string> photo = read_file(to_path(unquoted(trim(app.photo_path))));
    if (photo) return request_photo_reading(app, *std::move(photo));
    app.photo_status = "no pude abrir la foto: " + photo.error().text;
}

}  // namespace quilora
