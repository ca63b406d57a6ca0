/*
 * Computes from the children's demands where each one goes, how much room it gets, and what the
 * whole asks of its own parent. `arrange` resets the slots and picks a routine by the kind of
 * flow. Rows, wraps and grids all end in `arrange_line`, where `share_width` settles the widths by
 * searching for a common level; a grid first merges its cells into one demand per column. Nothing
 * is kept between calls: results leave through the slots and the returned demand.
 */
#include "ui/detail/arrange.h"

#include <algorithm>
#include <cmath>

namespace quilora::detail {
namespace {

using Children = std::span<const Demand>;

// Slack for float sums, so that a line which exactly fills its room is not shrunk or wrapped over
// an error in the last digits.
constexpr float ROUNDING = 0.01f;

float gaps(std::size_t count, float gap) {
    // The test also keeps `count - 1` from wrapping round when there are no children.
    return count > 1 ? static_cast<float>(count - 1) * gap : 0;
}

// The level at which the widths `width_at(child, level)` add up to `total`.
template <class WidthAt>
float find_level(Children children, float total, WidthAt width_at) {
    // Halves the interval 20 times, which narrows a total of 1000 to about 0.001. It relies on the
    // sum never falling as the level rises.
    float low = 0;
    float high = std::max(total, 0.0f);
    for (int step = 0; step < 20; ++step) {
        const float level = (low + high) / 2;
        float sum = 0;
        for (const Demand& child : children) sum += width_at(child, level);
        (sum > total ? high : low) = level;
    }
    // The lower bound is a level whose sum did not exceed the total, so the widths do not overrun
    // it. The exception is when they do so even at level 0, because of their minimums.
    return low;
}

float resting_width(const Demand& child) {
    // A growing child is counted at its minimum, since it gets its share of whatever is spare
    // afterwards.
    return child.grows_across ? child.least : child.wanted;
}

// Where the children do not fit even at their least, those that can be cut give way below it, the
// widest first as ever, rather than the line running out of its room.
void cut_to_fit(Children children, float width, std::span<Slot> slots) {
    float least = 0;
    for (const Demand& child : children) least += child.least;
    // Without a child that may be cut, the minimums stand and the line overruns its room.
    if (least <= width + ROUNDING || std::ranges::none_of(children, &Demand::cut_last)) return;
    const auto cut = [](const Demand& child, float level) {
        const float shrunk = std::min(resting_width(child), level);
        return child.cut_last ? shrunk : std::max(child.least, shrunk);
    };
    // Say the minimums are 100 and 60, only the second child may be cut, and the width is 120. The
    // level comes to 20: the first child keeps its 100 and the second is left with 20.
    const float level = find_level(children, width, cut);
    for (std::size_t i = 0; i < children.size(); ++i) {
        slots[i].limit.x = cut(children[i], level);
    }
}

// Shares a width out: what is spare goes to those that grow, and what is lacking is taken from the
// widest.
void share_width(Children children, float width, std::span<Slot> slots) {
    float resting = 0;
    for (const Demand& child : children) resting += resting_width(child);

    // Resting widths of 300, 100 and 100 in a room of 400 meet at a level of 200, if the minimums
    // allow it. Only the widest child pays, and the others keep their 100.
    if (resting > width + ROUNDING) {
        const auto shrunk = [](const Demand& child, float level) {
            return std::max(child.least, std::min(resting_width(child), level));
        };
        const float level = find_level(children, width, shrunk);
        for (std::size_t i = 0; i < children.size(); ++i) {
            slots[i].limit.x = shrunk(children[i], level);
        }
        // Runs after the limits are set, because it overwrites them where even the minimums do not
        // fit.
        cut_to_fit(children, width, slots);
    } else if (std::ranges::any_of(children, &Demand::grows_across)) {
        // In a width of 500 with a fixed child of 100 and growers with minimums of 50 and 250, the
        // level is 150. The growers get 150 and 250, so they are equal only as far as their
        // minimums permit.
        const auto grown = [](const Demand& child, float level) {
            return child.grows_across ? std::max(child.least, level) : child.wanted;
        };
        const float level = find_level(children, width, grown);
        for (std::size_t i = 0; i < children.size(); ++i) {
            // The others keep `NO_LIMIT`, which `arrange_line` reads as their wanted width.
            if (children[i].grows_across) slots[i].limit.x = grown(children[i], level);
        }
    }
}

float tallest(Children children) {
    float height = 0;
    for (const Demand& child : children) height = std::max(height, child.size.y);
    return height;
}

Vec2 arrange_line(const Flow& flow, float room, float top, Children children,
                  std::span<Slot> slots) {
    // The gaps come off first, so the widths are shared out of what the children can really use.
    share_width(children, room - gaps(children.size(), flow.gap.x), slots);
    const float height = std::max(flow.line_height, tallest(children));
    float x = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Children are aligned within the line's height, which is that of the tallest or the
        // flow's own minimum, whichever is greater.
        slots[i].offset = {x, top + aligned_offset(flow.align, height - children[i].size.y)};
        x += (slots[i].limit.x == NO_LIMIT ? children[i].wanted : slots[i].limit.x) + flow.gap.x;
    }
    // The loop leaves one gap too many after the last child.
    const float width = x - flow.gap.x;
    // Can only be done now, as the shift depends on the width of the finished line.
    for (Slot& slot : slots) slot.offset.x += aligned_offset(flow.justify, room - width);
    // A line that is not justified to the start was placed against the whole room, so it has to
    // claim all of it.
    return {flow.justify == Align::Start ? width : std::max(width, room), height};
}

// How many of the children fit one line; at least one.
std::size_t line_length(Children children, float room, float gap) {
    // The first child is counted without a test, so one wider than the room gets a line to itself
    // and the caller's loop moves on. There must be at least one child.
    float width = resting_width(children[0]);
    std::size_t count = 1;
    for (; count < children.size(); ++count) {
        width += gap + resting_width(children[count]);
        // In a room of 200 with a gap of 10, children of 90, 90 and 50 reach 90, 190 and then 250,
        // so two fit.
        if (width > room + ROUNDING) break;
    }
    return count;
}

Demand arrange_rows(const Flow& flow, Vec2 room, Children children, std::span<Slot> slots) {
    const bool wraps = flow.kind == Flow::Kind::Wrap;
    Demand all{.wanted = gaps(children.size(), flow.gap.x)};
    // A wrap can shrink to its widest child, while a row needs all children side by side. Minimums
    // of 40 and 60 with a gap of 10 give 60 for a wrap and 110 for a row.
    all.least = wraps ? 0 : all.wanted;
    for (const Demand& child : children) {
        all.wanted += child.wanted;
        all.least = wraps ? std::max(all.least, child.least) : all.least + child.least;
    }
    all.grows_across = flow.justify != Align::Start;

    for (std::size_t first = 0; first < children.size();) {
        const Children rest = children.subspan(first);
        // A row or a grid takes all its children at once, so the loop runs a single time for them.
        const std::size_t count = wraps ? line_length(rest, room.x, flow.gap.x) : rest.size();
        // Each later line starts a gap below the height gathered so far.
        const float top = first == 0 ? 0 : all.size.y + flow.gap.y;
        const Vec2 line =
            arrange_line(flow, room.x, top, rest.first(count), slots.subspan(first, count));
        all.size = {std::max(all.size.x, line.x), top + line.y};
        first += count;
    }
    return all;
}

Demand arrange_column(const Flow& flow, Vec2 room, Children children, std::span<Slot> slots) {
    Demand all{.size = {0, gaps(children.size(), flow.gap.y)}};
    float spare = room.y - all.size.y;
    float growers = 0;
    for (const Demand& child : children) {
        all.size = {std::max(all.size.x, child.size.x), all.size.y + child.size.y};
        all.wanted = std::max(all.wanted, child.wanted);
        all.least = std::max(all.least, child.least);
        if (child.grows_down) {
            ++growers;
        } else {
            // Only the children that do not grow use up the spare height; a grower's own size is
            // left out.
            spare -= child.size.y;
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The vertical offset is one shift shared by all the children, not their position in the
        // stack. It uses the height of the content, so it has to be computed before that height is
        // raised to the room below.
        slots[i].offset = {aligned_offset(flow.align, room.x - children[i].size.x),
                           aligned_offset(flow.justify, room.y - all.size.y)};
        // In a room of 300 with two gaps of 10 and a fixed child of 80, two growers get (300 - 20
        // - 80) / 2 = 100 each. The division is reached only when a child grows, so the divisor is
        // at least 1.
        if (children[i].grows_down) slots[i].limit.y = std::max(spare / growers, 0.0f);
    }
    all.grows_across = flow.align != Align::Start;
    all.grows_down = flow.justify != Align::Start;
    // The offsets were measured against the whole room, so the column must report all of it.
    if (all.grows_across) all.size.x = std::max(all.size.x, room.x);
    if (all.grows_down) all.size.y = std::max(all.size.y, room.y);
    return all;
}

// Puts the children row by row into the slots of the columns; gives the height of all rows.
float fill_cells(const Flow& flow, std::span<const Slot> columns, Children children,
                 std::span<Slot> slots) {
    float top = 0;
    for (std::size_t first = 0; first < children.size(); first += columns.size()) {
        // The last row may be short: 7 cells in 3 columns leave it with one.
        const Children row =
            children.subspan(first, std::min(columns.size(), children.size() - first));
        const float height = tallest(row);
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Every cell takes its column's limit. The row's height is passed on only for
            // `Columns`, and a grid cell gets 0 instead.
            slots[first + i] = {
                {columns[i].offset.x, top + aligned_offset(flow.align, height - row[i].size.y)},
                columns[i].limit,
                flow.kind == Flow::Kind::Columns ? height : 0};
        }
        top += height + flow.gap.y;
    }
    // Takes back the gap after the last row. Without children that would be negative, hence the
    // floor.
    return std::max(top - flow.gap.y, 0.0f);
}

Demand arrange_grid(const Flow& flow, Vec2 room, Children children, std::span<Slot> slots) {
    // The flow needs at least one column, as the cells are dealt out by remainder.
    std::vector<Demand> columns(flow.columns);
    for (std::size_t i = 0; i < children.size(); ++i) {
        Demand& column = columns[i % columns.size()];
        column.wanted = std::max(column.wanted, children[i].wanted);
        column.least = std::max(column.least, children[i].least);
        column.grows_across |= children[i].grows_across;
        // The first row sets the flag and later rows can only clear it, so a column may be cut
        // only if every cell in it may.
        column.cut_last = (i < columns.size() || column.cut_last) && children[i].cut_last;
    }
    std::vector<Slot> column_slots(columns.size());
    // The columns are laid out as if they were the children of a row, which gives their widths and
    // offsets. The height that comes out is not that of the cells, so it is replaced next.
    Demand all = arrange_rows(flow, room, columns, column_slots);
    all.size.y = fill_cells(flow, column_slots, children, slots);
    return all;
}

Demand arrange_columns(const Flow& flow, Vec2 room, Children children, std::span<Slot> slots) {
    const auto width_of = [&](std::size_t count) {
        return (room.x - gaps(count, flow.gap.x)) / static_cast<float>(count);
    };
    // With a room of 500, a gap of 10 and a minimum of 200, three columns would be 160 wide, so
    // two of 245 are used. A single column stays however narrow it is.
    std::size_t count = flow.columns;
    while (count > 1 && width_of(count) < flow.min_column_width) --count;

    std::vector<Slot> columns(count);
    float x = 0;
    for (Slot& column : columns) {
        column = {{x, 0}, {width_of(count), NO_LIMIT}};
        x += column.limit.x + flow.gap.x;
    }
    // The full room is claimed even when there are fewer children than columns.
    return {.size = {room.x, fill_cells(flow, columns, children, slots)},
            .wanted = flow.min_column_width * static_cast<float>(flow.columns),
            .least = flow.min_column_width,
            .grows_across = true};
}

Demand arrange_by_kind(const Flow& flow, Vec2 room, Children children, std::span<Slot> slots) {
    switch (flow.kind) {
        case Flow::Kind::Column:
            return arrange_column(flow, room, children, slots);
        case Flow::Kind::Grid:
            return arrange_grid(flow, room, children, slots);
        case Flow::Kind::Columns:
            return arrange_columns(flow, room, children, slots);
        // Rows and wraps share a routine, which looks at the kind again to tell them apart.
        default:
            return arrange_rows(flow, room, children, slots);
    }
}

}  // namespace

float aligned_offset(Align align, float spare) {
    // A child larger than its room starts at the edge instead of sticking out before it. With 30
    // to spare, the centre gives 15 and the end 30.
    if (align == Align::Start || spare <= 0) return 0;
    return align == Align::Center ? spare / 2 : spare;
}

Demand arrange(const Flow& flow, Vec2 room, Children children, std::vector<Slot>& slots) {
    // Clears what an earlier pass left and makes slot `i` belong to child `i`, with no limit until
    // a routine sets one.
    slots.assign(children.size(), Slot{});
    Demand all = arrange_by_kind(flow, room, children, slots);
    // Growth is passed upwards, so a box that fits its content also grows when something inside it
    // does.
    all.grows_across |= std::ranges::any_of(children, &Demand::grows_across);
    all.grows_down |= std::ranges::any_of(children, &Demand::grows_down);
    return all;
}

}  // namespace quilora::detail
