#pragma once

#include <string>
#include <string_view>

#include "app/app.h"

namespace quilora {

// Searches for the search panel's text.
void start_search(App& app, bool allow_ai = true);
// Some row of the search's progress is still waiting.
bool is_searching(const App& app);
const StoreStatus* find_store_status(const App& app, std::string_view name);

// Has the AI look over the results of a search that it read, once they are all in.
void start_results_review(App& app);

// The trial search of the open add-store form.
void start_store_test(App& app, Fuente store, std::string query);

}  // namespace quilora
