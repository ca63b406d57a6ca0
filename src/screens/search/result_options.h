#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// The AI's switch, the sort order and the filters.
void show_options_row(Ui& ui, App& app);

}  // namespace quilora
