/*
 * Finds room for the markers' labels, paints the markers and tells which one the pointer is on.
 * place_marker_labels must run first, since it fills in MapMarker::label, which both painting and
 * pointing read. The order of the markers counts: within the priced and the unpriced group,
 * earlier ones get first pick of the room.
 */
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
std::array<Rect, 12> label_places(const Painter& painter, const MapMarker& marker) {
    const Vec2 size = painter.measure(marker.text, {.size = TEXT_SIZE}) + Vec2{10, 6};
    // With a label 50 wide, beside is 33 and the label runs from 8 to 58 right of the point;
    // shifted is 17 and it runs from -8 to 42, so it still reaches over the point.
    const float beside = size.x / 2 + DOT_REACH;
    const float shifted = size.x / 2 - DOT_REACH;
    const auto at = [&](float x, float y) { return Rect::around(marker.point + Vec2{x, y}, size); };
    return {at(0, -17),       at(0, 17),         at(beside, 0),   at(-beside, 0),
            at(shifted, -17), at(-shifted, -17), at(shifted, 17), at(-shifted, 17),
            at(beside, -12),  at(-beside, -12),  at(beside, 12),  at(-beside, 12)};
}

bool touches_any(Rect label, std::span<const Rect> others) {
    return std::ranges::any_of(
        others, [&](Rect other) { return !label.inset(-1).intersection(other).empty(); });
}

std::optional<Rect> find_label_place(const Painter& painter, const MapMarker& marker,
                                     std::span<const Rect> taken, std::span<const Rect> dots) {
    for (const Rect label : label_places(painter, marker)) {
        const bool inside = painter.area.contains(label.min) && painter.area.contains(label.max);
        if (inside && !touches_any(label, taken) && !touches_any(label, dots)) return label;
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
    std::vector<Rect> dots;
    for (const MapMarker& marker : markers) {
        dots.push_back(Rect::around(marker.point, {2 * DOT_RADIUS, 2 * DOT_RADIUS}));
    }
    // Two passes over the same list give each priced marker its try before any unpriced one can
    // take the room.
    for (const bool priced : {true, false}) {
        for (MapMarker& marker : markers) {
            if (marker.priced != priced) continue;
            marker.label = find_label_place(painter, marker, taken, dots);
            // A price matters more than the dots it would cover.
            if (!marker.label && priced) {
                marker.label = find_label_place(painter, marker, taken, {});
            }
            if (marker.label) taken.push_back(*marker.label);
        }
    }
    for (MapMarker& marker : markers) {
        if (marker.selected && !marker.label) {
            // This last resort ignores other labels and dots, so the selected label may cover
            // them, but it still has to fit inside the map.
            marker.label = find_label_place(painter, marker, {}, {});
        }
    }
}

void paint_markers(const Painter& painter, std::span<const MapMarker> markers) {
    // Stems and dots of all markers go down before any label, so the end of a stem is hidden under
    // its own label and no dot covers a text.
    for (const MapMarker& marker : markers) {
        // The stem tells whose label it is where dots lie close together.
        if (marker.label) {
            painter.line(marker.point, marker.label->center(), palette().accent, 1.5f);
        }
        painter.circle(marker.point, DOT_RADIUS + 1, palette().page_fill);
        painter.circle(marker.point, DOT_RADIUS - 0.5f, palette().accent);
    }
    // The selected label is painted last and so stays readable where it overlaps others.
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
        // A hit on a label decides at once, even when an earlier marker's dot was already found.
        // Otherwise the nearest dot within 8 wins: with dots 6 and 3 away the second is returned,
        // and on a tie the later one.
        if (marker.label && marker.label->inset(-2).contains(pointer)) return marker.shop;
        const float distance = std::hypot(pointer.x - marker.point.x, pointer.y - marker.point.y);
        if (distance > nearest) continue;
        nearest = distance;
        shop = marker.shop;
    }
    return shop;
}

}  // namespace quilora
