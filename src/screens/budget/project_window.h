#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// The editor of the current project, filled in.
ProjectEditor editor_of_current_project(const App& app);

void show_project_editor(Ui& ui, App& app);

}  // namespace quilora
