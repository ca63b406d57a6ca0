#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// One frame of the window.
void update(Ui& ui, App& app);

}  // namespace quilora
