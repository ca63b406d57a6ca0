#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

void show_orders_tab(Ui& ui, App& app);

}  // namespace quilora
