#pragma once

#include <span>
#include <string_view>

#include "model/history.h"
#include "ui/ui.h"

namespace quilora {

// The width may be FILL. Under 50 points high it is the bare line.
void draw_price_chart(Ui& ui, std::span<const Point> points, Vec2 size, std::string_view today);

}  // namespace quilora
