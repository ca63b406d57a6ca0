#pragma once

#include <string>
#include <vector>

#include "app/app.h"
#include "model/trades.h"

namespace quilora {

const RolePreset& get_current_role(const App& app);
// The active stores that the chosen trade is quoted in.
std::vector<Fuente> role_stores(const App& app);
// Starts that trade's list afresh, and retires a quote under way.
void select_role(App& app, std::string id);

}  // namespace quilora
