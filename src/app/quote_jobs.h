#pragma once

#include <optional>

#include "app/app.h"

namespace quilora {

// Asks the AI for a plan, whose articles are then quoted.
void start_assistant_plan(App& app);
// Nothing unless the text is an amount above 0.
std::optional<double> parse_assistant_budget(const App& app);
// Drops the plan's offers and the user's picks, and quotes the included articles.
void start_plan_quote(App& app);

void start_role_quote(App& app);

}  // namespace quilora
