#pragma once

#include <string>
#include <string_view>

#include "model/offer.h"
#include "net/services.h"
#include "settings/config.h"

namespace quilora {

// Searches one store, learning on the way how it must be read. Blocks, perhaps for many seconds;
// any number of stores may be searched at once.
StoreSearchResult search_store(const Fuente& store, std::string_view query);

// The address at which the user can make the same search by hand.
std::string build_store_search_link(const Services& services, const Fuente& store,
                                    std::string_view query);

}  // namespace quilora
