#pragma once

#include "ai/setup_status.h"
#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

void show_ollama_panel(Ui& ui, App& app, const AiSetupStatus& status);

}  // namespace quilora
