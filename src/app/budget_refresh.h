#pragma once

#include "app/app.h"

namespace quilora {

// Reads the prices of the budget's online lines again, and repeats the last search.
void start_budget_refresh(App& app);

}  // namespace quilora
