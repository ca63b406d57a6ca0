#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// The card at the foot of the window: the current project and what its budget holds.
void show_project_bar(Ui& ui, App& app);

}  // namespace quilora
