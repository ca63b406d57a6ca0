#pragma once

#include "app/app.h"

namespace quilora {

// Each is called right after a change. None writes in screenshot mode, and only the settings are
// written while the example shows. A failure goes to the status line.

// First takes in what other processes have added, so references into the projects, the budget and
// the orders do not outlive the call.
void save_session(App& app);
void save_config(App& app);
void save_suppliers(App& app);

}  // namespace quilora
