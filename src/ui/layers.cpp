/*
 * Places and draws boxes in toolkit windows of their own, above the page. A box must be placed
 * before its content is measured, so `prepare_window` uses the size in `layer_sizes` from an
 * earlier pass and `fill_window` corrects it afterwards; a new box needs further passes to come to
 * rest. Lists go through the toolkit's popups, which remember whether they are open, while a
 * window, tooltip or toast is there as long as its function is called.
 */
#include <fmt/core.h>
#include <imgui_internal.h>

#include <array>
#include <cmath>
#include <utility>

#include "ui/detail/context.h"
#include "ui/detail/text_block.h"
#include "ui/ui.h"

// What floats over the page: drop-down lists, windows, tooltips and the toast.
namespace quilora {

using namespace detail;

namespace {

constexpr float SCREEN_MARGIN = 12;
constexpr double TOOLTIP_DELAY = 0.4;
// Takes no input and no focus, so the pointer reaches what lies beneath.
constexpr ImGuiWindowFlags OVERLAY = BARE_WINDOW | ImGuiWindowFlags_Tooltip |
                                     ImGuiWindowFlags_NoInputs |
                                     ImGuiWindowFlags_NoFocusOnAppearing;

// A floating box, as wide as its content wants to be within the given bounds.
struct Layer {
    // Also the key of the measured size in `layer_sizes`, so it must stay the same from pass to
    // pass.
    Id id = 0;
    float min_width = 0;
    float max_width = 0;
    float max_height = 0;
    Box frame;
};

Vec2 screen_room(const Context& ui) {
    return ui.input.size - Margin(SCREEN_MARGIN).total();
}

// Sets the toolkit's next window up at `corner`, or as near as the screen allows.
Rect prepare_window(Context& ui, const Layer& layer, Vec2 corner) {
    const Vec2 size = ui.layer_sizes[layer.id];
    // The `max` with 4 comes last, so a box larger than the screen keeps its top left corner in
    // view. On a screen 800 wide, a box of 300 asked for at 600 goes to 496; one of 900 goes to 4.
    const Vec2 last = ui.input.size - size - Vec2{4, 4};
    const Rect rect = Rect::at({std::round(std::max(std::min(corner.x, last.x), 4.0f)),
                                std::round(std::max(std::min(corner.y, last.y), 4.0f))},
                               size);
    ImGui::SetNextWindowPos(to_toolkit(rect.min));
    // For the toolkit a size of 0 means fitting by itself, and a box not measured yet has that
    // size.
    ImGui::SetNextWindowSize({std::max(size.x, 1.0f), std::max(size.y, 1.0f)});
    return rect;
}

void draw_shadow(Context& ui, Rect rect, float radius) {
    // Six faint layers on top of each other, darkest where they overlap, fade outwards. The uneven
    // margins shift them 3 points down: at a spread of 2 the top is 1 below the box's top and the
    // bottom 5 below its bottom.
    for (float spread = 2; spread <= 12; spread += 2) {
        ui.painter().fill(rect.inset({-spread, 3 - spread, -spread, -3 - spread}), {0, 0, 0, 7},
                          radius + spread);
    }
}

void fill_window(Context& ui, const Layer& layer, Rect rect, Content content) {
    // A window that has just appeared knows neither its size nor the pointer yet.
    ui.unsettled |= ImGui::IsWindowAppearing();
    ui.run_layer([&] {
        if (layer.frame.fill) draw_shadow(ui, rect, layer.frame.radius);
        // The frame fills the window's present width, while the region's `wanted` tells how wide
        // the content would like to be.
        Box frame = layer.frame;
        frame.width = FILL;
        Demand demand;
        ui.with_scope(layer.id, [&] {
            // The room has the greatest height and not the present one, so that the content can
            // ask for more than it got before.
            const Rect room = Rect::at(rect.min, {rect.width(), layer.max_height});
            demand = ui.run_region(layer.id, {}, room, [&] { Ui(ui).column(frame, content); });
        });
        // The upper limit wins. `std::clamp` would not do, as the minimum may be the larger: a
        // dialog 900 wide on a screen of 800 has limits of 900 and 776 and gets 776.
        const float width = std::min(std::max(demand.wanted, layer.min_width), layer.max_width);
        ui.correct(ui.layer_sizes[layer.id], {std::ceil(width), demand.size.y});
    });
}

void show_window(Context& ui, const Layer& layer, Vec2 corner, ImGuiWindowFlags flags,
                 Content content) {
    const Rect rect = prepare_window(ui, layer, corner);
    ImGui::Begin(fmt::format("layer {}", layer.id).c_str(), nullptr, flags);
    fill_window(ui, layer, rect, content);
    // The toolkit wants `End` after `Begin` whatever that returned.
    ImGui::End();
}

Box floating_frame(const Context& ui, Margin padding, float radius) {
    return {.padding = padding,
            .fill = ui.style.window_fill,
            .stroke = ui.style.border,
            .radius = radius};
}

// The list of `owner`, below it, or above it when there is more room there.
void show_popup(Context& ui, Id id, bool opens, Rect owner, Content entries) {
    if (opens) ImGui::OpenPopupEx(id);
    // Stops before `prepare_window`, whose settings would otherwise wait for the next window to
    // begin.
    if (!ImGui::IsPopupOpen(id, ImGuiPopupFlags_None)) return;

    const float below = ui.input.size.y - owner.max.y - SCREEN_MARGIN;
    const float above = owner.min.y - SCREEN_MARGIN;
    // On a screen 600 high, an owner from 500 to 526 leaves 62 below and 488 above, so the list
    // rises and may be 420 high.
    const bool rises = below < 260 && above > below;
    const Layer layer{id, owner.width(), std::min(560.0f, screen_room(ui).x),
                      std::min(rises ? above : below, 420.0f), floating_frame(ui, 6, 10)};
    // A rising list hangs from its measured height, so its top moves as the size is corrected.
    const float top = rises ? owner.min.y - ui.layer_sizes[id].y - 3 : owner.max.y + 3;
    const Rect rect = prepare_window(ui, layer, {owner.min.x, top});
    // `EndPopup` belongs to a popup that did begin, so this return must skip it.
    if (!ImGui::BeginPopupEx(id, BARE_WINDOW)) return;
    if (ImGui::IsKeyPressed(ImGuiKey_Escape, false)) {
        ImGui::CloseCurrentPopup();
        // The list is still drawn in this pass; another one is needed to show the page without it.
        ui.unsettled = true;
    }
    fill_window(ui, layer, rect, [&] {
        Ui widgets(ui);
        widgets.scroll({.id = "entries", .height = FIT},
                       [&] { widgets.column({.gap = 2}, entries); });
    });
    ImGui::EndPopup();
}

bool show_close_button(Ui& ui, const Style& style) {
    const auto paint = [&](const Painter& painter) {
        const Vec2 center = painter.area.center();
        const Color color = painter.hovered ? style.text : style.weak_text;
        if (painter.hovered) painter.fill(painter.area, style.field_fill, 8);
        painter.line(center - Vec2{5, 5}, center + Vec2{5, 5}, color, 1.5f);
        painter.line(center - Vec2{5, -5}, center + Vec2{5, -5}, color, 1.5f);
    };
    // The name goes to the canvas, while `paint` draws nothing but the cross.
    return ui.canvas({.size = {26, 26}, .name = "Cerrar"}, paint).clicked;
}

void show_resize_grip(Context& ui, Id id, Vec2 corner, Vec2 size, Vec2& chosen) {
    const Interaction grip = ui.grab(id, {corner - Vec2{16, 16}, corner});
    const Color color = grip.hovered || grip.held ? ui.style.accent : ui.style.weak_text;
    for (const float reach : {13.0f, 9.0f}) {
        ui.painter().line(corner - Vec2{reach, 5}, corner - Vec2{5, reach}, color);
    }
    // The window stays centred, so it grows on both sides.
    const Vec2 moved = from_toolkit(ImGui::GetIO().MouseDelta) * 2;
    // Half of the growth goes to each side, so the movement counts twice: 10 points to the right
    // add 20 to the width and the corner stays under the pointer. Counting from the size on screen
    // keeps `chosen` from running on beyond what the screen allows.
    if (grip.held && moved != Vec2{}) {
        ui.correct(chosen,
                   {std::max(size.x + moved.x, 480.0f), std::max(size.y + moved.y, 240.0f)});
    }
}

}  // namespace

Response Ui::combo(std::string_view shown, const Combo& combo, Content entries) {
    constexpr float ARROW_ROOM = 24;
    const Style& style = context_.style;
    const Text look{.size = combo.size, .strong = combo.strong, .overflow = Overflow::Ellipsis};
    const float least = std::min(combo.width, 120.0f);
    // With 90 points available a combo of 200 gets its least width, 120, of which the text has 120
    // - 24 - 10 = 86.
    const float width = std::max(std::min(combo.width, available().x), least);
    const TextBlock block(shown, look, width - ARROW_ROOM - 10);
    const Rect rect =
        context_.allocate({{width, std::max(block.size().y + 8, 26.0f)}, combo.width, least});
    const Id id = context_.widget_id(combo.id);
    const Interaction widget = context_.interact(id, rect);

    const Painter painter = context_.painter();
    painter.fill(rect, widget.hovered ? style.hover_fill : style.field_fill, 8);
    painter.outline(rect, widget.hovered ? style.accent : style.border, 8);
    block.draw(context_, {rect.min.x + 10, rect.center().y - block.size().y / 2}, style.text);
    const Vec2 tip = {rect.max.x - ARROW_ROOM / 2 - 1, rect.center().y + 2};
    painter.path(std::array{tip - Vec2{4, 4}, tip, tip + Vec2{4, -4}}, style.weak_text, 1.5f);
    context_.draw_focus(widget, 8);
    context_.note(shown, look, rect, [](Seen& seen) { seen.kind = Seen::Kind::Button; });

    // The list's id is derived from the combo's, so each combo keeps its own open state and size.
    show_popup(context_, make_id(id, "list"), widget.clicked, rect, entries);
    return widget;
}

Response Ui::menu(std::string_view text, const Button& style, Content entries) {
    const Response response = button(text, style);
    // Not by its text, which may count what is ticked inside.
    show_popup(context_, context_.widget_id("menu"), response.clicked, response.rect, entries);
    return response;
}

void Ui::context_menu(const Response& owner, Content entries) {
    // Opens on release over the owner; the list hangs on the owner's rectangle, not on the
    // pointer.
    const bool opens = owner.hovered && ImGui::IsMouseReleased(ImGuiMouseButton_Right);
    show_popup(context_, context_.widget_id("context menu"), opens, owner.rect, entries);
}

Response Ui::entry(std::string_view text, bool selected) {
    constexpr Vec2 PADDING = {8, 4};
    const Style& style = context_.style;
    const float room = available().x;
    const TextBlock block(text, {}, room - 2 * PADDING.x);
    // Takes the whole row but reports the width of its text, so the widest entry decides how wide
    // the list becomes.
    const Rect rect = context_.allocate({.size = {room, block.size().y + 2 * PADDING.y},
                                         .wanted = block.demand().wanted + 2 * PADDING.x,
                                         .grows_across = true});
    const Interaction widget = context_.interact(context_.widget_id(text), rect);
    if (selected || widget.hovered) {
        context_.painter().fill(rect, selected ? style.pressed_fill : style.hover_fill, 6);
    }
    block.draw(context_, rect.min + PADDING, style.text);
    context_.draw_focus(widget, 6);
    context_.note(text, {}, rect, [&](Seen& seen) {
        seen.kind = Seen::Kind::Button;
        seen.selected = selected;
    });
    // Closes the popup whose content is being built, so an entry belongs inside one.
    if (widget.clicked) ImGui::CloseCurrentPopup();
    return widget;
}

bool Ui::dialog(const Dialog& dialog, Content content) {
    // Made from 0 and not from the place of the call, so the dialog keeps its size wherever it is
    // called.
    const Id id = make_id(0, dialog.id);
    const Vec2 room = screen_room(context_);
    Vec2& chosen = context_.layer_sizes[make_id(id, "chosen")];
    // A size of zero means that the grip has not been used yet; once it has, the dragged size
    // replaces the one in `dialog`.
    const Vec2 asked = chosen == Vec2{} ? Vec2{dialog.width, dialog.height} : chosen;
    const auto most = [](float length, float limit) {
        return length == FIT ? limit : std::min(length, limit);
    };
    const Layer layer{id, asked.x, most(asked.x, room.x), most(asked.y, room.y),
                      floating_frame(context_, {16, 10, 16, 16}, 14)};
    const Vec2 size = context_.layer_sizes[id];

    bool open = true;
    show_window(context_, layer, (context_.input.size - size) * 0.5f, BARE_WINDOW, [&] {
        // Its widgets, and those of its lists, are what Tab walks while it is in front.
        const std::uint32_t outer_layer = std::exchange(context_.focus_layer, context_.layer);
        row([&] {
            label(dialog.title, {.size = 16, .strong = true, .overflow = Overflow::Ellipsis});
            spacer();
            // The rest is still drawn in this pass. The result tells the caller to stop calling;
            // nothing here remembers that the dialog was closed.
            open = !show_close_button(*this, context_.style);
        });
        separator();
        space(2);
        // With a given height the content fills what the title leaves; with FIT it decides the
        // height itself, up to the screen's room.
        scroll({.id = "content", .height = asked.y == FIT ? FIT : FILL}, content);
        if (dialog.resizable) {
            // The position is asked of the toolkit because `prepare_window` may have moved the
            // window off the centre.
            const Vec2 corner = from_toolkit(ImGui::GetWindowPos()) + size;
            show_resize_grip(context_, make_id(id, "grip"), corner, size, chosen);
        }
        context_.focus_layer = outer_layer;
    });
    return open;
}

void Ui::tooltip(Content content) {
    const std::optional<Vec2> position = pointer();
    if (!position) return;
    Layer layer{make_id(0, "tooltip"), 0, 420, screen_room(context_).y,
                floating_frame(context_, {10, 7}, 8)};
    layer.frame.gap = 3;
    const float height = context_.layer_sizes[layer.id].y;
    // On a screen 600 high, a tooltip of 40 at a pointer of 560 would end at 620, beyond 596, so
    // it goes to 512 and ends 8 above the pointer. Merely pushed up by `prepare_window`, it could
    // cover the pointer.
    const bool rises = position->y + 20 + height > context_.input.size.y - 4;
    show_window(context_, layer, *position + Vec2{12, rises ? -height - 8 : 20}, OVERLAY, content);
}

void Ui::toast(float lift, Content content) {
    const Vec2 room = screen_room(context_);
    // Has no frame, so neither fill nor shadow is drawn here; the content brings its own.
    const Layer layer{make_id(0, "toast"), 0, std::min(room.x, 820.0f), room.y};
    const Vec2 size = context_.layer_sizes[layer.id];
    const Vec2 spare = context_.input.size - size;
    show_window(context_, layer, {spare.x / 2, spare.y - lift}, OVERLAY, content);
}

const Response& Response::tooltip(std::string_view text) const {
    Context& ui = *context;
    // The first hovered response to get this far claims the pass through `rest_pass`, and later
    // ones return. A held button leaves `rest_pass` behind, so the delay starts again after its
    // release.
    if (!hovered || text.empty() || ui.rest_pass == ui.pass || ImGui::IsAnyMouseDown())
        return *this;
    // The wait starts anew when the corner differs, as for another widget or a scrolled one, or
    // when the pass before had no rest.
    if (ui.rest_corner != rect.min || ui.rest_pass + 1 != ui.pass) ui.rest_since = ui.input.time;
    ui.rest_corner = rect.min;
    ui.rest_pass = ui.pass;

    const double wait = ui.rest_since + TOOLTIP_DELAY - ui.input.time;
    if (wait > 0) {
        // A resting pointer brings no input, so the frame that shows the text has to be asked for:
        // 0.1 seconds into the rest it is due in 0.3.
        ui.repaint_after(wait);
    } else {
        Ui widgets(ui);
        widgets.tooltip([&] { widgets.label(text, {.size = 12.5f}); });
    }
    return *this;
}

}  // namespace quilora
