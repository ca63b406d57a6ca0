#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "ui/options.h"

namespace quilora {

namespace detail {
struct Context;
}

// A picture on the graphics card; it lasts as long as the window.
struct Texture {
    std::uintptr_t id = 0;
    Vec2 size;
};

// The point of a text that sits on the position given.
struct Anchor {
    Align across = Align::Center;
    Align down = Align::Center;
};

// Free drawing in window coordinates.
class Painter {
public:
    Painter(detail::Context& context, Rect rect, bool is_hovered = false)
        : area(rect), hovered(is_hovered), context_(context) {}

    void fill(Rect rect, Color color, float radius = 0) const;
    // Inside the rectangle's edge.
    void outline(Rect rect, Color color, float radius = 0, float width = 1) const;
    void circle(Vec2 center, float radius, Color color) const;
    void ring(Vec2 center, float radius, Color color, float width) const;
    void line(Vec2 from, Vec2 to, Color color, float width = 1) const;
    void path(std::span<const Vec2> points, Color color, float width) const;
    void dashed_path(std::span<const Vec2> points, Color color, float width, float dash,
                     float gap) const;
    void image(Rect rect, Texture texture, float radius = 0, Color tint = {}) const;

    // One line.
    void text(Vec2 position, std::string_view text, const Text& style, Anchor anchor = {}) const;
    Vec2 measure(std::string_view text, const Text& style) const;

    // What was taken from the layout, and whether the pointer is over it.
    const Rect area;
    const bool hovered;

private:
    detail::Context& context_;
};

struct Canvas {
    // Either side may be FILL.
    Vec2 size;
    // A canvas with a name takes clicks and the keyboard focus under it.
    std::string_view name;
};

}  // namespace quilora
