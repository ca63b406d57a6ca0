#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"

namespace quilora {

// The address is a web page rather than a chat with a supplier.
bool is_product_page(const App& app, std::string_view address);
// That page has been read, and stated a price.
bool is_price_confirmed(const App& app, const std::string& address);

// Opens an offer's page, once it is known to exist.
void start_link_check(App& app, const std::string& address);
// Reads these product pages in the background, to confirm their prices.
void start_page_checks(App& app, std::vector<std::string> addresses);
// A confirmation holds for the price that the page stated: drops those of offers that have another.
void forget_outdated_checks(App& app, std::span<const Offer> offers);
// Checks the cheapest relevant offers of a store whose listing was read as a plain page.
void check_cheapest_pages(App& app, std::string_view store, std::span<const Offer> offers);

}  // namespace quilora
