#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// The goal, the budget and the AI to ask. The width may be FILL.
void show_assistant_form(Ui& ui, App& app, float width);

}  // namespace quilora
