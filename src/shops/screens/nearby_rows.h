#pragma once

#include <cstddef>

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// One compact row for each of the nearest shops.
void show_nearby_rows(Ui& ui, App& app, std::size_t limit);

}  // namespace quilora
