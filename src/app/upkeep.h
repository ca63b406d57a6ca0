#pragma once

#include "app/app.h"

namespace quilora {

// What a frame does before it draws: applies the jobs' messages, takes in what other processes
// wrote, and starts the work that has come due. Gives the seconds until it must run again.
double run_upkeep(App& app);

}  // namespace quilora
