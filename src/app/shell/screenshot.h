#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// Lets the window come to rest, writes its picture to `app.screenshot_path` and closes it.
void run_screenshot_step(Ui& ui, App& app);

}  // namespace quilora
