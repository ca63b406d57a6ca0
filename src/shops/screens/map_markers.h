#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/painter.h"

namespace quilora {

struct MapMarker {
    // Its index among the nearby shops.
    std::size_t shop = 0;
    Vec2 point;
    std::string text;
    bool priced = false;
    bool selected = false;
    // Absent where the map is too crowded for it.
    std::optional<Rect> label;
};

// Sets each label beside its point, inside the map and clear of the other labels and of what is
// `taken`. Prices get room first, then the nearest shops; the selected shop is always labelled.
void place_marker_labels(const Painter& painter, std::span<MapMarker> markers,
                         std::vector<Rect> taken);
void paint_markers(const Painter& painter, std::span<const MapMarker> markers);
// The shop whose marker is under the pointer.
std::optional<std::size_t> find_pointed_shop(std::span<const MapMarker> markers, Vec2 pointer);

}  // namespace quilora
