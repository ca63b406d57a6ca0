#pragma once

#include <string>

#include "app/app.h"

namespace quilora {

// Shows the text for 3.5 s in place of any other, unless a save has just failed: that stays.
void show_status(App& app, std::string text);
// The same, in the colour of what went wrong.
void show_failure(App& app, std::string text);

// Tells of a save that failed, or takes that back once the file is saved after all.
void report_save(App& app, const Path& file, const Result<void>& outcome);

}  // namespace quilora
