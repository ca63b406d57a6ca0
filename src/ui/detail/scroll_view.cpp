/*
 * Shows content that may be larger than its place through a clipped view, and picks out the rows
 * of a long list that need drawing. A view is laid out from the content size kept in its
 * ScrollState, then the content is drawn and measured, and only then do the bars, the wheel and
 * ui.reveal move the offset. The content was thus drawn at the old offset, and ui.unsettled is set
 * when the two differ. Inner views run within the content call, so they take the wheel and the
 * reveal before the outer one.
 */
#include "ui/detail/scroll_view.h"

#include <cmath>
#include <utility>

namespace quilora::detail {
namespace {

constexpr float BAR_ROOM = 10;
constexpr float MIN_THUMB = 24;

using Axis = float Vec2::*;

// With a track of 200 and content of 800 the thumb is 50 long and has 150 to travel for the 600
// hidden, so an offset of 300 puts it at 75, and a drag by 1 scrolls by 4. The offset may leave
// its range here; move_view clamps it afterwards.
void show_bar(Context& ui, Id id, Axis axis, Rect track, ScrollState& state) {
    const float length = track.size().*axis;
    if (length <= 0) return;
    // The content may have just shrunk to fit, since the bar was called for by its last size.
    const float content = std::max(state.content.*axis, length);
    const float hidden = content - length;
    const float thumb_length = std::max(length * length / content, MIN_THUMB);
    const float travel = std::max(length - thumb_length, 1.0f);
    Rect thumb = track;
    if (hidden > 0) thumb.min.*axis += travel * state.offset.*axis / hidden;
    thumb.max.*axis = thumb.min.*axis + thumb_length;

    const Interaction bar = ui.grab(id, track);
    if (bar.held) {
        const Vec2 pointer = from_toolkit(ImGui::GetMousePos());
        float moved = from_toolkit(ImGui::GetIO().MouseDelta).*axis;
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
            moved = thumb.contains(pointer) ? 0 : (pointer - thumb.center()).*axis;
        }
        state.offset.*axis += moved * hidden / travel;
    }
    const Color color = bar.hovered || bar.held ? ui.style.weak_text : faded(ui.style.weak_text);
    ui.painter().fill(thumb.inset(axis == &Vec2::y ? Margin(4, 0, 0, 0) : Margin(0, 4, 0, 0)),
                      color, 3);
}

// Moves the view along one axis by the wheel, and so as to show what is to be revealed.
void move_view(Context& ui, Axis axis, Rect view, bool reveals, ScrollState& state) {
    const float hidden = std::max(state.content.*axis - view.size().*axis, 0.0f);
    float& offset = state.offset.*axis;
    const float before = offset;
    if (reveals) {
        // The far end is brought in first, then the near end, which wins when the target is larger
        // than the view.
        offset += std::max(ui.reveal->max.*axis - view.max.*axis, 0.0f);
        offset = std::min(offset, before + ui.reveal->min.*axis - view.min.*axis);
    } else if (ui.is_hovered(view)) {
        offset -= ui.wheel.*axis;
    }
    offset = std::clamp(offset, 0.0f, hidden);
    // The target moved with the content, so the view around this one must find it at its new
    // place.
    if (reveals) {
        ui.reveal->min.*axis -= offset - before;
        ui.reveal->max.*axis -= offset - before;
    } else if (offset != before) {
        // At its end a view leaves the wheel to the one around it.
        ui.wheel.*axis = 0;
    }
}

}  // namespace

void show_scroll_view(Context& ui, const Scroll& scroll, bool sideways,
                      FunctionRef<Demand(const Viewport&)> content) {
    const Id id = make_id(ui.scope, scroll.id);
    ScrollState& state = ui.scrolls[id];
    const Place place = ui.next_place();
    const bool takes_room = scroll.height == FILL || (scroll.height == FIT && !scroll.max_height);
    const float room_height = takes_room ? std::max(place.room.y, scroll.min_height)
                                         : scroll.max_height.value_or(scroll.height);

    Vec2 size = {resolve_length(scroll.width, place.room.x, place.room.x), room_height};
    const auto overflows = [&](Axis axis, float bar) {
        return state.content.*axis > size.*axis - bar + 0.5f;
    };
    // Each bar takes room from the other axis. In 200 by 100, content of 195 by 150 needs the side
    // bar, which leaves 190 across and so calls for the bottom bar too.
    const float bottom_bar =
        sideways && overflows(&Vec2::x, overflows(&Vec2::y, 0) ? BAR_ROOM : 0) ? BAR_ROOM : 0;
    const float side_bar = overflows(&Vec2::y, bottom_bar) ? BAR_ROOM : 0;
    if (scroll.height == FIT) size.y = std::min(size.y, state.content.y + bottom_bar);

    const Rect outer = ui.snap(Rect::at(place.corner, size));
    const Rect view = outer.inset({0, 0, side_bar, bottom_bar});
    const Vec2 offset = state.offset;
    const Vec2 origin = view.min - Vec2{ui.snap(offset.x), ui.snap(offset.y)};
    const Vec2 extent = {sideways ? std::max(state.content.x, view.width()) : view.width(),
                         std::max(state.content.y, view.height())};
    // Set aside so that only a request made by this content moves this view; it is put back below
    // if there was none.
    const std::optional<Rect> revealed_before = std::exchange(ui.reveal, std::nullopt);
    Demand demand;
    ui.with_clip(view, Rect::at(origin, extent), [&] {
        demand = content({view, origin, room_height - bottom_bar});
    });
    ui.correct(state.content, {sideways ? demand.size.x : 0, demand.size.y});

    if (side_bar > 0) {
        show_bar(ui, make_id(id, "down"), &Vec2::y,
                 {{view.max.x, view.min.y}, {outer.max.x, view.max.y}}, state);
    }
    if (bottom_bar > 0) {
        show_bar(ui, make_id(id, "across"), &Vec2::x,
                 {{view.min.x, view.max.y}, {view.max.x, outer.max.y}}, state);
    }
    for (const Axis axis : {&Vec2::x, &Vec2::y}) {
        move_view(ui, axis, view, ui.reveal.has_value(), state);
    }
    ui.unsettled |= state.offset != offset;
    if (!ui.reveal) ui.reveal = revealed_before;

    const bool fixed = scroll.width > 0;
    ui.add_child({.size = size,
                  .wanted = fixed ? size.x : demand.wanted + side_bar,
                  .least = fixed ? size.x : demand.least,
                  .grows_across = !fixed,
                  .grows_down = takes_room});
}

void for_rows_in_view(Context& ui, float top, float pitch, std::size_t count,
                      FunctionRef<void(std::size_t row, float row_top)> show_row) {
    const Rect view = ui.clip();
    const auto row_at = [&](float y) {
        // Clamped at 0 before the cast, since a negative float has no unsigned value. With a pitch
        // of 20 and a view from 110 to 190 below `top`, rows 4 to 10 are shown, of which 5 to 9
        // are in view.
        return std::min(static_cast<std::size_t>(std::max((y - top) / pitch, 0.0f)), count);
    };
    // One more at each end, so that Tab can walk on to it.
    const std::size_t end = row_at(view.max.y + 2 * pitch);
    for (std::size_t row = row_at(view.min.y - pitch); row < end; ++row) {
        // The scope follows the row's index, so ids hold while rows scroll in and out.
        ui.with_scope(make_id(ui.scope, row),
                      [&] { show_row(row, top + static_cast<float>(row) * pitch); });
    }
}

}  // namespace quilora::detail
