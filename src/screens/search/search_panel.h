#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// The strip over the page: what to search for, how many pieces, and from where.
void show_search_panel(Ui& ui, App& app);

}  // namespace quilora
