#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"

namespace quilora {

// Searches for the search panel's text.
void start_search(App& app, bool allow_ai = true);
// Some row of the search's progress is still waiting.
bool is_searching(const App& app);
const StoreStatus* find_store_status(const App& app, std::string_view name);

// Opens an offer's page, once it is known to exist.
void start_link_check(App& app, const std::string& address);
// Reads these product pages in the background, to confirm their prices.
void start_page_checks(App& app, std::vector<std::string> addresses);
// The address is a web page rather than a chat with a supplier.
bool is_product_page(const App& app, std::string_view address);

// The trial search of the open add-store form.
void start_store_test(App& app, Fuente store, std::string query);

}  // namespace quilora
