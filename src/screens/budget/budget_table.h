#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// Edits and removes the lines of the budget, and saves. Rows past `body_height` scroll.
void show_budget_table(Ui& ui, App& app, float body_height);

}  // namespace quilora
