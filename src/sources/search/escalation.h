#pragma once

#include <functional>

#include "sources/search/store_visit.h"

namespace quilora {

// Makes the attempt by a plain request, then by the headless browser, then by the kept one, for as
// long as the next might do better and is allowed. It starts where the store's marks say, and marks
// the store with the step that worked.
Attempt escalate(const Fuente& store, const std::function<Attempt(FetchWay)>& attempt_by);

}  // namespace quilora
