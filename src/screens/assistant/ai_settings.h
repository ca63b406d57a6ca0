#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// What it takes to make the chosen AI service usable.
void show_ai_settings(Ui& ui, App& app);

}  // namespace quilora
