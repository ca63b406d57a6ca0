#pragma once

#include <string>
#include <string_view>

#include "base/clock.h"
#include "model/offer.h"
#include "net/services.h"
#include "settings/config.h"

namespace quilora {

// When several stores are searched at once, each starts this long after the one before it.
inline constexpr Milliseconds STORE_START_GAP{120};
// Whoever searches one store again and again waits this long in between.
inline constexpr Milliseconds STORE_REQUEST_PAUSE{900};

// Searches one store, learning on the way how it must be read. Blocks, perhaps for many seconds;
// any number of stores may be searched at once.
StoreSearchResult search_store(const Fuente& store, std::string_view query);

// The address at which the user can make the same search by hand.
std::string build_store_search_link(const Services& services, const Fuente& store,
                                    std::string_view query);

}  // namespace quilora
