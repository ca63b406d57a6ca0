#pragma once

#include <string_view>

#include "app/app.h"

namespace quilora {

// Both say on the status line when they cannot.

// Only http, https and tel addresses are opened.
void open_link(App& app, std::string_view address);
// For a file or folder whose path the program made.
void open_path(App& app, const Path& path);
// Creates the folder first when missing, so that a folder the program fills later opens too.
void open_folder(App& app, const Path& folder);

}  // namespace quilora
