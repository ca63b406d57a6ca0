/*
 * Gives the app one call that draws the stores page.
 */
#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

void show_stores_tab(Ui& ui, App& app);

}  // namespace quilora
