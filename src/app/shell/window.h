#pragma once

#include "app/start_options.h"

namespace quilora {

// Shows the window until it is closed, and gives the process's exit status.
int run_window(StartOptions options);

}  // namespace quilora
