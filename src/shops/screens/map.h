#pragma once

#include "app/app.h"
#include "app/results.h"
#include "ui/ui.h"

namespace quilora {

// The user's place and the nearest shops, each labelled with its cost where it has one. Either
// side may be FILL.
void show_map(Ui& ui, App& app, Vec2 size, const ShopCosts& costs);

}  // namespace quilora
