#include "shops/screens/map_markers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/theme.h"

namespace quilora {
namespace {

constexpr float TEXT_SIZE = 10.5f;
constexpr float DOT_RADIUS = 4.5f;
constexpr float DOT_REACH = 8;

// Best first: above the point, below it, to its sides, then off its corners.
std::array<Rect, 8> label_places(const Painter& painter, const MapMarker& marker) {
    const Vec2 size = painter.measure(marker.text, {.size = TEXT_SIZE}) + Vec2{10, 6};
    const float beside = size.x / 2 + DOT_REACH;
    const float shifted = size.x / 2 - DOT_REACH;
    const auto at = [&](float x, float y) { return Rect::around(marker.point + Vec2{x, y}, size); };
    return {at(0, -17),       at(0, 17),         at(beside, 0),   at(-beside, 0),
            at(shifted, -17), at(-shifted, -17), at(shifted, 17), at(-shifted, 17)};
}

bool is_free(Rect label, Rect area, std::span<const Rect> taken) {
    const auto touches = [&](Rect other) { return !label.inset(-1).intersection(other).empty(); };
    return area.contains(label.min) && area.contains(label.max) &&
           std::none_of(taken.begin(), taken.end(), touches);
}

std::optional<Rect> find_label_place(const Painter& painter, const MapMarker& marker,
                                     std::span<const Rect> taken) {
    for (const Rect label : label_places(painter, marker)) {
        if (is_free(label, painter.area, taken)) return label;
    }
    return std::nullopt;
}

void paint_label(const Painter& painter, const MapMarker& marker) {
    const Palette& colors = palette();
    painter.fill(*marker.label, marker.selected ? colors.accent : colors.field_fill, 6);
    painter.outline(*marker.label, marker.priced ? colors.accent : colors.marker_border, 6);
    painter.text(marker.label->center(), marker.text,
                 {.size = TEXT_SIZE, .color = marker.selected ? colors.on_accent : colors.text});
}

}  // namespace

void place_marker_labels(const Painter& painter, std::span<MapMarker> markers,
                         std::vector<Rect> taken) {
    const std::vector<Rect> controls = taken;
    for (const MapMarker& marker : markers) {
        taken.push_back(Rect::around(marker.point, {2 * DOT_RADIUS, 2 * DOT_RADIUS}));
    }
    for (const bool priced : {true, false}) {
        for (MapMarker& marker : markers) {
            if (marker.priced != priced) continue;
            marker.label = find_label_place(painter, marker, taken);
            // A price matters more than the dots it would cover.
            if (!marker.label && (marker.priced || marker.selected)) {
                std::vector<Rect> legible = controls;
                for (const MapMarker& other : markers) {
                    if (other.label && !marker.selected) legible.push_back(*other.label);
                }
                marker.label = find_label_place(painter, marker, legible);
            }
            if (marker.label) taken.push_back(*marker.label);
        }
    }
}

void paint_markers(const Painter& painter, std::span<const MapMarker> markers) {
    for (const MapMarker& marker : markers) {
        painter.circle(marker.point, DOT_RADIUS + 1, palette().page_fill);
        painter.circle(marker.point, DOT_RADIUS - 0.5f, palette().accent);
    }
    for (const bool selected : {false, true}) {
        for (const MapMarker& marker : markers) {
            if (marker.label && marker.selected == selected) paint_label(painter, marker);
        }
    }
}

std::optional<std::size_t> find_pointed_shop(std::span<const MapMarker> markers, Vec2 pointer) {
    std::optional<std::size_t> shop;
    float nearest = DOT_REACH;
    for (const MapMarker& marker : markers) {
        if (marker.label && marker.label->inset(-2).contains(pointer)) return marker.shop;
        const float distance = std::hypot(pointer.x - marker.point.x, pointer.y - marker.point.y);
        if (distance > nearest) continue;
        nearest = distance;
        shop = marker.shop;
    }
    return shop;
}

}  // namespace quilora
