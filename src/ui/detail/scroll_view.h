#pragma once

#include "ui/detail/context.h"

namespace quilora::detail {

// What the content of a scroll view is drawn against.
struct Viewport {
    // What is in view, without the scroll bars.
    Rect area;
    // Where the content's corner is, scrolled.
    Vec2 origin;
    // The height that FILL stands for inside.
    float room_height = 0;
};

// Takes a scroll view's place in the layout, and draws the content clipped to it. The content says
// how large it is; only a view that is `sideways` scrolls both ways.
void show_scroll_view(Context& ui, const Scroll& scroll, bool sideways,
                      FunctionRef<Demand(const Viewport&)> content);

// Calls `show_row` for those of `count` rows, `pitch` apart from `top` down, that are in view.
void for_rows_in_view(Context& ui, float top, float pitch, std::size_t count,
                      FunctionRef<void(std::size_t row, float row_top)> show_row);

}  // namespace quilora::detail
