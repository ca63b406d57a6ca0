#pragma once

#include "app/app.h"

namespace quilora {

// Fills every screen with an example that needs no network.
void load_demo_data(App& app);
// Real work begins: what the example only stood in for comes back, and saving resumes.
void end_demo(App& app);

}  // namespace quilora
