/*
 * Does the arithmetic of points, margins, rectangles and colours for layout and drawing. The types
 * are plain values, and y grows downwards, from a rectangle's `min` at the top left to its `max`
 * at the bottom right.
 */
#pragma once

#include <algorithm>
#include <cstdint>

// All lengths are points; the window scales them by the monitor's density.
namespace quilora {

struct Vec2 {
    float x = 0;
    float y = 0;

    bool operator==(const Vec2&) const = default;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator*(Vec2 a, float factor) {
    return {a.x * factor, a.y * factor};
}

struct Margin {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    // Not explicit, so a bare number or a braced list serves as a margin: 6 is 6 on all sides, {8,
    // 4} is 8 left and right and 4 above and below.
    constexpr Margin(float all = 0) : Margin(all, all) {}
    constexpr Margin(float across, float down) : Margin(across, down, across, down) {}
    constexpr Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    constexpr Vec2 total() const { return {left + right, top + bottom}; }
};

struct Rect {
    Vec2 min;
    Vec2 max;

    static constexpr Rect at(Vec2 corner, Vec2 size) { return {corner, corner + size}; }
    static constexpr Rect around(Vec2 center, Vec2 size) { return at(center - size * 0.5f, size); }

    constexpr float width() const { return max.x - min.x; }
    constexpr float height() const { return max.y - min.y; }
    constexpr Vec2 size() const { return max - min; }
    constexpr Vec2 center() const { return (min + max) * 0.5f; }
    // Holds for reversed corners too, as an intersection of separate rectangles has.
    constexpr bool empty() const { return max.x <= min.x || max.y <= min.y; }

    // The right and bottom edges are outside, so a point on the border of two adjoining rectangles
    // is in one of them.
    constexpr bool contains(Vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    // A negative margin makes it larger.
    constexpr Rect inset(Margin by) const {
        return {min + Vec2{by.left, by.top}, max - Vec2{by.right, by.bottom}};
    }
    constexpr Rect intersection(Rect other) const {
        // Rectangles that do not meet give reversed corners: 0 to 10 and 20 to 30 become 20 to 10,
        // a width of -10. Ask `empty` before using the size.
        return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
    }
};

// The default colour is "none": nothing is drawn, or the style's own colour is used.
struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;

    // Alpha alone decides, so {255, 0, 0, 0} counts as none although it is not equal to the
    // default colour.
    constexpr explicit operator bool() const { return alpha != 0; }
    constexpr Color or_else(Color fallback) const { return *this ? *this : fallback; }
    bool operator==(const Color&) const = default;
};

constexpr Color rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {red, green, blue, 255};
}

}  // namespace quilora
