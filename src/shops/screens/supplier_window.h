/*
 * Gives the app one call that draws the supplier dialog.
 */
#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

void show_price_list_window(Ui& ui, App& app);

}  // namespace quilora
