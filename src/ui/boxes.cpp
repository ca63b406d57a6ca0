/*
 * Builds the layout calls of `Ui` on regions: a box asks for its place, runs its content there,
 * and reports to its parent how much room it needs. A frame has to be painted before the content
 * that lies on it, so it uses the size remembered from the last pass, which is put right once the
 * content has been measured. Columns, rows, wraps and grids differ only in the `Flow` they hand to
 * `show_box`. Scroll views and lists run their content inside a viewport instead.
 */
#include "ui/detail/context.h"
#include "ui/detail/scroll_view.h"
#include "ui/ui.h"

namespace quilora {

using namespace detail;

namespace {

Flow flow_of(Flow::Kind kind, const Box& box) {
    Flow flow{.kind = kind, .justify = box.justify};
    if (box.gap) flow.gap = {*box.gap, *box.gap};
    // Left unset, the children of a column start at its edge, while those of a row or wrap are
    // centred on their line.
    flow.align = box.align.value_or(kind == Flow::Kind::Column ? Align::Start : Align::Center);
    return flow;
}

Demand outer_demand(const Box& box, Demand content, Vec2 room) {
    const Vec2 padding = box.padding.total();
    const Vec2 fitted = content.size + padding;
    // The height is resolved against at least what the content needs, the width against the room
    // alone. The minimum sizes are applied last and so win over both.
    Demand demand{
        .size = {std::max(resolve_length(box.width, fitted.x, room.x), box.min_width),
                 std::max(resolve_length(box.height, fitted.y, std::max(room.y, fitted.y)),
                          box.min_height)},
        .wanted = std::max(content.wanted + padding.x, box.min_width),
        .least = std::max(content.least + padding.x, box.min_width),
        .grows_across = box.width == FILL || (box.width == FIT && content.grows_across),
        .grows_down = box.height == FILL || (box.height == FIT && content.grows_down)};
    // A set width is both the wish and the minimum, so a parent that shares out its width sees no
    // slack to take from this box.
    if (box.width > 0) demand.wanted = demand.least = demand.size.x;
    return demand;
}

Response show_box(Context& ui, Flow flow, const Box& box, Content content) {
    const Id id = ui.next_box_id();
    const Place place = ui.next_place();
    // A set size replaces the room that the parent offers, and a minimum can push the box beyond
    // that room.
    const Vec2 room = {std::max(box.width > 0 ? box.width : place.room.x, box.min_width),
                       std::max(box.height > 0 ? box.height : place.room.y, box.min_height)};
    const Rect inside = Rect::at(place.corner, room).inset(box.padding);
    if (flow.kind == Flow::Kind::Row) {
        // Gives the children a line to be aligned on that is taller than themselves. With a
        // minimum height of 40 and a padding of 8 above and below, the line is at least 24 high.
        flow.line_height =
            box.height == FIT ? box.min_height - box.padding.total().y : inside.height();
    }

    Vec2& size = ui.box_memory(id).size;
    // Reads `size` anew at each call: the last pass's size while painting, this pass's size after
    // the assignment below.
    const auto frame = [&] {
        return Rect::at(place.corner, {size.x, std::max(size.y, place.stretch)});
    };
    const bool framed = box.fill || box.stroke;
    if (framed) {
        const bool lit = box.clickable && ui.is_hovered(frame());
        ui.painter().fill(frame(), lit ? mix(box.fill, ui.style.accent, 0.05f) : box.fill,
                          box.radius);
        ui.painter().outline(frame(), box.stroke, box.radius);
    }
    const Demand demand = outer_demand(box, ui.run_region(id, flow, inside, content), room);
    // Only a framed box has shown its old size on screen, so only then are the two sizes compared.
    if (framed) ui.correct(size, demand.size);
    size = demand.size;
    ui.add_child(demand);

    // From here on the frame has the new size, so the pointer is tested against what was just
    // measured.
    if (!box.clickable) return ui.sense(frame());
    const Interaction widget = ui.interact(ui.widget_id("box"), frame());
    ui.draw_focus(widget, box.radius);
    return widget;
}

// Shades every other row of a grid, by where its cells were in the last pass.
void draw_stripes(Context& ui, const Grid& grid) {
    const BoxMemory& memory = ui.box_memory(ui.next_box_id());
    const Place place = ui.next_place();
    // Both lists come from the last pass, so a grid shown for the first time has no stripes yet.
    const std::size_t cells = std::min(memory.slots.size(), memory.children.size());
    // With 3 columns this visits cells 0, 6 and 12, the first ones of rows 0, 2 and 4.
    for (std::size_t first = 0; first < cells; first += 2 * grid.columns) {
        const Rect row = Rect::at(place.corner + memory.slots[first].offset,
                                  {memory.size.x, memory.children[first].size.y});
        // The negative inset widens the stripe by 4 points at each side and by half a gap above
        // and below, up to where the next row's band begins.
        ui.painter().fill(row.inset({-4, -grid.gap.y / 2}), ui.style.stripe_fill, 4);
    }
}

bool flows_down(const Context& ui) {
    return ui.region->flow.kind == Flow::Kind::Column;
}

}  // namespace

Response Ui::column(const Box& box, Content content) {
    return show_box(context_, flow_of(Flow::Kind::Column, box), box, content);
}

Response Ui::row(const Box& box, Content content) {
    return show_box(context_, flow_of(Flow::Kind::Row, box), box, content);
}

Response Ui::wrap(const Box& box, Content content) {
    return show_box(context_, flow_of(Flow::Kind::Wrap, box), box, content);
}

void Ui::grid(const Grid& grid, Content content) {
    // Must come before the box: the stripes lie behind the cells, and until the box is added the
    // next box id is still the grid's own.
    if (grid.striped) draw_stripes(context_, grid);
    show_box(context_,
             {.kind = Flow::Kind::Grid,
              .gap = grid.gap,
              .align = Align::Center,
              .columns = grid.columns},
             {}, content);
}

void Ui::columns(const Columns& columns, Content content) {
    show_box(context_,
             {.kind = Flow::Kind::Columns,
              .gap = columns.gap,
              .columns = columns.count,
              .min_column_width = columns.min_width},
             {}, content);
}

void Ui::place(Rect rect, Content content) {
    // Nothing is reported to the parent, so the content takes no room in its flow.
    context_.run_region(context_.widget_id("place"), {}, rect, content);
}

void Ui::keyed(std::uint64_t key, Content content) {
    // The ids inside depend on the key and not on the position, so remembered state follows an
    // item when the order changes.
    context_.with_scope(make_id(context_.scope, key), content);
}

void Ui::space(float points) {
    // Being a child, it brings a gap with it.
    const Vec2 gap = context_.region->flow.gap;
    // With a gap of 8, `space(20)` adds a child of 12. Its neighbours end up 8 + 12 + 8 = 28
    // apart, which is 20 more than the usual gap.
    context_.add_child(
        Demand::fixed(flows_down(context_) ? Vec2{0, points - gap.y} : Vec2{points - gap.x, 0}));
}

void Ui::spacer() {
    // Grows only along the parent's direction, and pushes what follows towards the far end.
    if (flows_down(context_)) {
        context_.add_child({.size = {0, available().y}, .grows_down = true});
    } else {
        context_.add_child({.size = {available().x, 0}, .grows_across = true});
    }
}

void Ui::separator() {
    const Rect line = context_.allocate({.size = {available().x, 1}, .grows_across = true});
    context_.painter().fill(line, context_.style.border);
}

Vec2 Ui::available() const {
    return context_.next_place().room;
}

void Ui::scroll(const Scroll& scroll, Content content) {
    const Id id = context_.next_box_id();
    show_scroll_view(context_, scroll, false, [&](const Viewport& view) {
        const Rect area = Rect::at(view.origin, {view.area.width(), view.room_height});
        // The demand of the region goes back to the scroll view, which learns from it how large
        // the content is.
        return context_.run_region(id, {}, area, content);
    });
}

void Ui::list(const List& list, FunctionRef<void(std::size_t)> show_row) {
    const Id id = make_id(context_.scope, list.scroll.id);
    // All rows have the same height, so a row's position follows from its number and the rows out
    // of view need not be run.
    const float pitch = list.row_height + list.gap;
    show_scroll_view(context_, list.scroll, false, [&](const Viewport& view) {
        const Vec2 row_size = {view.area.width(), list.row_height};
        context_.with_scope(id, [&] {
            for_rows_in_view(context_, view.origin.y, pitch, list.rows,
                             [&](std::size_t row, float top) {
                                 context_.run_region(context_.scope, {},
                                                     Rect::at({view.origin.x, top}, row_size),
                                                     [&] { show_row(row); });
                             });
        });
        // The last row has no gap after it: 100 rows of 30 with a gap of 4 give 3396. An empty
        // list would come out at -4, hence the floor at zero.
        const float height = static_cast<float>(list.rows) * pitch - list.gap;
        return Demand{.size = {row_size.x, std::max(height, 0.0f)}};
    });
}

}  // namespace quilora
