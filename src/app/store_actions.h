#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/app.h"

namespace quilora {

// What a trial search looks for when the user gives it nothing.
inline constexpr std::string_view DEFAULT_TEST_QUERY = "tornillo";

// The user's own store that the form describes, not yet verified.
Fuente add_store_from_form(const AddStoreForm& form);
// Closes the open form. Its store takes the place of any other of that name.
void save_store_form(App& app);
// From the groups and the favourites too.
void remove_store(App& app, std::string name);
void toggle_favourite_store(App& app, const std::string& name);

// Under the name typed for it.
void create_group(App& app);
void remove_group(App& app, std::size_t index);
// In the first group of that name.
void toggle_group_member(App& app, const std::string& group_name, const std::string& store_name);

// Goes to the search page, limited to that store.
void search_only_in(App& app, const std::string& store_name);
// Searches every active store without leaving the page.
void test_all_stores(App& app);
// Reads the settings file again, and tells how that went.
void reload_sources(App& app);

}  // namespace quilora
