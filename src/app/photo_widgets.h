#pragma once

#include <string>

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// In a light frame. The width may be FILL.
void show_photo(Ui& ui, App& app, const std::string& address, Vec2 size);
// A small square that takes clicks.
Response show_photo_cell(Ui& ui, App& app, const std::string& address, float size);

}  // namespace quilora
