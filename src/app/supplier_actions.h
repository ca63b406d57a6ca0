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

// These work on the open supplier form; the first two close it.
void save_supplier_form(App& app);
void delete_edited_supplier(App& app);
// Unless a store has the supplier's name already.
void add_supplier_page_as_store(App& app);

// Has the AI read a price list into the form, unless it is reading one.
void read_dropped_photo(App& app, std::string_view path);
// The same for `photo_path`; a file that does not open is reported.
void read_typed_photo(App& app);

}  // namespace quilora
