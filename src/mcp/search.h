#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/offer.h"
#include "settings/config.h"

namespace quilora {

struct FailedStore {
    std::string store;
    std::string error;
};

// Both lists are in the order of the stores.
struct StoresAnswer {
    std::vector<Offer> offers;
    std::vector<FailedStore> failures;
};

// The settings as they are now, with their browser switches put in force.
Config load_config_mcp();

// The active stores of the category and the general ones; every active one for the empty category.
std::vector<Fuente> stores_for_category(std::span<const Fuente> stores, std::string_view category);

// Searches all the stores at once, waits for the slowest, and records the prices in the history.
StoresAnswer search_all_stores_mcp(std::span<const Fuente> stores, std::string_view query);

}  // namespace quilora
