#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// The logo, the tabs and the theme switch, down the left edge.
void show_side_rail(Ui& ui, App& app);

}  // namespace quilora
