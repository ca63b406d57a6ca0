/*
 * Turns shapes, pictures and texts in window coordinates into calls on the draw list of the
 * toolkit's current window. Filled and outlined rectangles are skipped when unset in colour or out
 * of the clip, then snapped, and go on to circle or ring when their radius makes them round. Both
 * line and dashed_path end in path. A painted text is also noted in the context as a Seen.
 */
#include "ui/painter.h"

#include <cmath>

#include "ui/detail/context.h"
#include "ui/detail/text_layout.h"

namespace quilora {

using namespace detail;

namespace {

ImDrawList& canvas() {
    return *ImGui::GetWindowDrawList();
}

bool is_drawn(const Context& ui, Rect rect, Color color) {
    return color && !rect.intersection(ui.clip()).empty();
}

// The toolkit's rounded corners stop just short of a circle.
bool is_round(Rect rect, float radius) {
    // A square of 16 with radius 8 passes, as 16 <= 17; with radius 4 it fails, as 16 > 9, and
    // stays a rounded square.
    return radius > 0 && std::abs(rect.width() - rect.height()) < 1 &&
           rect.width() <= 2 * radius + 1;
}

}  // namespace

void Painter::fill(Rect rect, Color color, float radius) const {
    if (!is_drawn(context_, rect, color)) return;
    rect = context_.snap(rect);
    if (is_round(rect, radius)) return circle(rect.center(), rect.width() / 2, color);
    canvas().AddRectFilled(to_toolkit(rect.min), to_toolkit(rect.max), to_toolkit(color), radius);
}

void Painter::outline(Rect rect, Color color, float radius, float width) const {
    if (!is_drawn(context_, rect, color)) return;
    // Whole pixels, so that the line is sharp at any density.
    const float scale = context_.input.scale;
    // At scale 1.5 a width of 1 is 1.5 pixels, cut to 1 pixel and turned back into 0.67 points.
    width = std::max(std::floor(width * scale), 1.0f) / scale;
    // A stroke lies half on either side of its path, so the path moves in by half the width to
    // keep the line inside the rectangle.
    rect = context_.snap(rect).inset(width / 2);
    if (is_round(rect, radius)) return ring(rect.center(), rect.width() / 2, color, width);
    canvas().PathRect(to_toolkit(rect.min), to_toolkit(rect.max), radius - width / 2);
    canvas().PathStroke(to_toolkit(color), ImDrawFlags_Closed, width);
}

void Painter::circle(Vec2 center, float radius, Color color) const {
    canvas().AddCircleFilled(to_toolkit(center), radius, to_toolkit(color));
}

void Painter::ring(Vec2 center, float radius, Color color, float width) const {
    // The toolkit takes half a point off the radius of an outlined circle; adding it first puts
    // the middle of the stroke at the radius asked for.
    canvas().AddCircle(to_toolkit(center), radius + 0.5f, to_toolkit(color), 0, width);
}

void Painter::line(Vec2 from, Vec2 to, Color color, float width) const {
    const Vec2 ends[] = {from, to};
    path(ends, color, width);
}

void Painter::path(std::span<const Vec2> points, Color color, float width) const {
    for (const Vec2 point : points) canvas().PathLineTo(to_toolkit(point));
    canvas().PathStroke(to_toolkit(color), ImDrawFlags_None, width);
}

void Painter::dashed_path(std::span<const Vec2> points, Color color, float width, float dash,
                          float gap) const {
    // Where the next dash starts, from the start of the segment; negative while one runs on.
    float next = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 step = points[i] - points[i - 1];
        const float length = std::hypot(step.x, step.y);
        const auto along = [&](float distance) {
            return points[i - 1] + step * std::clamp(distance / length, 0.0f, 1.0f);
        };
        // Points that coincide have length 0, which must not reach the division in `along`.
        while (length > 0 && next < length) {
            line(along(next), along(next + dash), color, width);
            if (next + dash > length) break;
            next += dash + gap;
        }
        // With dash 4 and gap 2 on a segment 8 long, the second dash starts at 6 and is cut at 8.
        // The break keeps next at 6, which becomes -2 here, so the following segment opens with
        // the 2 points still to draw.
        next -= length;
    }
}

void Painter::image(Rect rect, Texture texture, float radius, Color tint) const {
    rect = context_.snap(rect);
    canvas().AddImageRounded(reinterpret_cast<ImTextureID>(texture.id), to_toolkit(rect.min),
                             to_toolkit(rect.max), {0, 0}, {1, 1},
                             to_toolkit(tint.or_else(rgb(255, 255, 255))), radius);
}

void Painter::text(Vec2 position, std::string_view text, const Text& style, Anchor anchor) const {
    const Vec2 size = measure(text, style);
    const Vec2 corner =
        position - Vec2{aligned_offset(anchor.across, size.x), aligned_offset(anchor.down, size.y)};
    context_.draw_line(corner, text, style, style.color.or_else(context_.style.text));
    context_.note(text, style, Rect::at(corner, size),
                  [](Seen& seen) { seen.kind = Seen::Kind::Painted; });
}

Vec2 Painter::measure(std::string_view text, const Text& style) const {
    return {text_width(text, style), line_height(style)};
}

}  // namespace quilora
