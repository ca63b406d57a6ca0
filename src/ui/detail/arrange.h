#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "ui/options.h"

// The arithmetic of layout: from what a box's children ask for to where each one goes.
namespace quilora::detail {

// What a child took, and what it could do with. Only `size` may depend on the room it was given.
struct Demand {
    Vec2 size;
    // The widths at which nothing of it is wrapped or cut, and below which it stops giving way.
    float wanted = 0;
    float least = 0;
    bool grows_across = false;
    bool grows_down = false;
    // Gives way below its least too, cut with an ellipsis, once all beside it are at theirs.
    bool cut_last = false;

    static Demand fixed(Vec2 size) { return {size, size.x, size.x}; }
};

inline constexpr float NO_LIMIT = -1;

struct Slot {
    // From the box's corner; in a column, from where the previous child ended.
    Vec2 offset;
    // NO_LIMIT leaves the child the box's own room.
    Vec2 limit = {NO_LIMIT, NO_LIMIT};
    // The height that a frame is drawn to, at least.
    float stretch = 0;
};

struct Flow {
    enum class Kind { Column, Row, Wrap, Grid, Columns };

    Kind kind = Kind::Column;
    Vec2 gap = {8, 7};
    Align align = Align::Start;
    Align justify = Align::Start;
    // The height within which a lone row aligns its children, at least.
    float line_height = 0;
    std::size_t columns = 1;
    float min_column_width = 0;
};

// Fills one slot per child, and gives the demand of them all together.
Demand arrange(const Flow& flow, Vec2 room, std::span<const Demand> children,
               std::vector<Slot>& slots);

// How far from the start something goes when there is `spare` room beside it.
float aligned_offset(Align align, float spare);

}  // namespace quilora::detail
