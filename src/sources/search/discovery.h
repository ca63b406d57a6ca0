#pragma once

#include "sources/search/store_visit.h"

namespace quilora {

// Searches a store of which only the home page is known: at its learnt address, or else at one
// found now, which is learnt once it has given offers.
Attempt search_from_home_page(StoreVisit& visit);

}  // namespace quilora
