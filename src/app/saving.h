#pragma once

#include <vector>

#include "app/app.h"

namespace quilora {

// Each is called right after a change. None writes in screenshot mode, and while the example shows
// each writes only the user's own. A failure goes to the status line.

// First takes in what other processes have added, unless the example shows, so references into the
// projects, the budget and the orders do not outlive the call.
void save_session(App& app);
void save_config(App& app);
void save_suppliers(App& app);

// Reads the settings file, and has the searches obey its browser switches.
void reload_config(App& app);
// Takes over the orders and the projects of a session file that another process has written.
void reload_session(App& app);

// The projects with the working copy of the budget in its place.
std::vector<Proyecto> current_projects(const App& app);

}  // namespace quilora
