#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// The choice of project, and what can be done with the budget as a whole.
void show_budget_header(Ui& ui, App& app);

}  // namespace quilora
