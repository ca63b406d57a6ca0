/*
 * Draws the basic widgets and the canvas for free painting. Buttons and choices measure their text
 * in the room there is, allocate a rectangle, ask the context what the user did to it, paint by
 * that answer and note themselves as a Seen. Asking before painting lets hover and press show in
 * the same pass; a named canvas asks afterwards. Check box and radio button share one routine,
 * while spinner and progress bar are painted on nameless canvases.
 */
#include <array>
#include <cmath>
#include <numbers>

#include "ui/detail/context.h"
#include "ui/detail/text_block.h"
#include "ui/ui.h"

namespace quilora {

using namespace detail;

namespace {

constexpr float MARK_SIZE = 16;
constexpr float MARK_GAP = 6;

// Wanted and least are widths, so only the padding across is added to them.
Demand padded(Demand demand, Vec2 padding) {
    demand.size = demand.size + padding;
    demand.wanted += padding.x;
    demand.least += padding.x;
    return demand;
}

struct Choice {
    std::string_view text;
    float size = 14;
    bool selected = false;
    bool enabled = true;
    // Of its mark.
    float radius = 0;
};

// A check box or a radio button; `draw_tick` paints the inside of a selected mark.
Response show_choice(Context& ui, const Choice& choice,
                     FunctionRef<void(Vec2 center, Color color)> draw_tick) {
    // 22 with a text, 16 without, so that a bare mark has no empty strip beside it.
    const float lead = MARK_SIZE + (choice.text.empty() ? 0 : MARK_GAP);
    const Text look{.size = choice.size};
    const TextBlock block(choice.text, look, ui.next_place().room.x - lead);
    const Rect rect = ui.allocate(padded(block.demand(), {lead, 4}));
    const Interaction widget = ui.interact(ui.widget_id(choice.text), rect, choice.enabled);

    const Style& style = ui.style;
    const auto tone = [&](Color color) { return choice.enabled ? color : faded(color); };
    // Snapped here already, so that the tick is centred on the mark as it is painted.
    const Rect mark = ui.snap(
        Rect::around({rect.min.x + MARK_SIZE / 2, rect.center().y}, {MARK_SIZE, MARK_SIZE}));
    const bool lit = choice.selected || (widget.hovered && choice.enabled);
    ui.painter().fill(mark, tone(choice.selected ? style.accent : style.input_fill), choice.radius);
    ui.painter().outline(mark, tone(lit ? style.accent : style.weak_text), choice.radius);
    if (choice.selected) draw_tick(mark.center(), style.on_accent);
    block.draw(ui, rect.min + Vec2{lead, 2}, tone(style.text));
    ui.draw_focus(widget, 4);
    ui.note(choice.text, look, rect, [&](Seen& seen) {
        seen.kind = Seen::Kind::Checkbox;
        seen.enabled = choice.enabled;
        seen.selected = choice.selected;
    });
    return widget;
}

}  // namespace

Vec2 Ui::measure(std::string_view text, const Text& style) const {
    return context_.painter().measure(text, style);
}

Response Ui::label(std::string_view text, const Text& style) {
    const Vec2 padding = style.background ? BADGE_PADDING : Vec2{};
    const TextBlock block(text, style, available().x - 2 * padding.x);
    const Rect rect = context_.allocate(padded(block.demand(), padding * 2));
    // Without a background the colour is unset, and fill returns at once.
    context_.painter().fill(rect, style.background, 5);
    block.draw(context_, rect.min + padding, style.color.or_else(context_.style.text));
    context_.note(text, style, rect, [](Seen&) {});
    if (!style.clickable) return context_.sense(rect);

    const Interaction widget = context_.interact(context_.widget_id(text), rect);
    context_.draw_focus(widget, 2);
    return widget;
}

Response Ui::button(std::string_view text, const Button& style) {
    const Style& theme = context_.style;
    const Text look{
        .size = style.size, .color = style.color, .strong = style.strong, .align = Align::Center};
    const float room = available().x;
    const TextBlock block(text, look, room - 2 * style.padding.x);
    Demand demand = padded(block.demand(), style.padding * 2);
    demand.grows_across = style.min_size.x == FILL;
    // Least is set equal to wanted, so the button offers no width to give up in a crowded row. A
    // text of 70 with its padding and a min_size of 100 make both 100.
    demand.least = demand.wanted = std::max(demand.wanted, style.min_size.x);
    demand.size = {demand.grows_across ? room : std::max(demand.size.x, style.min_size.x),
                   std::max(demand.size.y, style.min_size.y)};
    const Rect rect = context_.allocate(demand);
    const Interaction widget = context_.interact(context_.widget_id(text), rect, style.enabled);

    const bool lit = widget.hovered && style.enabled;
    Color fill = style.fill.or_else(theme.field_fill);
    // The theme's hover and pressed shades go with its own fill. Any other colour is mixed with
    // the text colour instead, by 0.12 under the pointer and 0.24 while held.
    if (lit && fill == theme.field_fill) {
        fill = widget.held ? theme.pressed_fill : theme.hover_fill;
    } else if (lit) {
        fill = mix(fill, theme.text, widget.held ? 0.24f : 0.12f);
    }
    const auto tone = [&](Color color) { return style.enabled ? color : faded(color); };
    context_.painter().fill(rect, tone(fill), style.radius);
    if (style.outlined) {
        context_.painter().outline(rect, tone(lit ? theme.accent : theme.border), style.radius);
    }
    const Color color = style.color.or_else(theme.text);
    // Centred by its own size, as min_size can make the button larger than its text. Text in
    // on_accent keeps its colour when disabled; only the fill beneath it fades.
    block.draw(context_, rect.center() - block.size() * 0.5f,
               style.enabled || color == theme.on_accent ? color : faded(color));
    context_.draw_focus(widget, style.radius);
    context_.note(text, look, rect, [&](Seen& seen) {
        seen.kind = Seen::Kind::Button;
        seen.enabled = style.enabled;
    });
    return widget;
}

Response Ui::checkbox(std::string_view text, bool& value, bool enabled) {
    Response response =
        show_choice(context_, {.text = text, .selected = value, .enabled = enabled, .radius = 4},
                    [&](Vec2 center, Color color) {
                        // Offsets from the centre, y growing downwards: a short stroke down to the
                        // right, then a longer one up.
                        const std::array tick = {center + Vec2{-4, 0}, center + Vec2{-1.2f, 3},
                                                 center + Vec2{4, -3.2f}};
                        context_.painter().path(tick, color, 1.8f);
                    });
    response.changed = response.clicked;
    // Flipped after the drawing, so this pass still shows the old mark and the next call shows the
    // new one.
    if (response.clicked) value = !value;
    return response;
}

Response Ui::radio(std::string_view text, bool selected, float size) {
    Response response = show_choice(
        context_, {.text = text, .size = size, .selected = selected, .radius = MARK_SIZE / 2},
        [&](Vec2 center, Color color) { context_.painter().circle(center, 3, color); });
    // A click on the button already selected counts as clicked but not as changed. Storing the new
    // selection is up to the caller.
    response.changed = response.clicked && !selected;
    return response;
}

void Ui::spinner() {
    canvas({.size = {18, 18}}, [&](const Painter& painter) {
        constexpr double TURN = 2 * std::numbers::pi;
        std::array<Vec2, 20> arc;
        for (std::size_t i = 0; i < arc.size(); ++i) {
            // One turn per second. The 20 points span 0.7 * 19 / 20 = 0.665 of a turn, which
            // leaves the ring open. The sum is kept in double, since a float would lose fine steps
            // as the time grows.
            const double angle = (time() + 0.7 * static_cast<double>(i) / arc.size()) * TURN;
            const Vec2 ray{static_cast<float>(std::cos(angle)),
                           static_cast<float>(std::sin(angle))};
            arc[i] = painter.area.center() + ray * 7;
        }
        painter.path(arc, context_.style.accent, 2);
    });
    // Without this the arc would stand still until the next input.
    repaint_after(1.0 / 30);
}

void Ui::progress_bar(float fraction, std::string_view text) {
    canvas({.size = {FILL, 20}}, [&](const Painter& painter) {
        const Rect bar = painter.area;
        painter.fill(bar, context_.style.field_fill, 8);
        // A fraction outside 0 to 1 is drawn as empty or full; 0.25 of a bar 200 wide is 50.
        painter.fill(
            Rect::at(bar.min, {bar.width() * std::clamp(fraction, 0.0f, 1.0f), bar.height()}),
            context_.style.pressed_fill, 8);
        painter.text(bar.center(), text, {.size = 12});
    });
}

Response Ui::canvas(const Canvas& canvas, FunctionRef<void(const Painter&)> paint) {
    const Vec2 room = available();
    Demand demand = Demand::fixed({std::max(canvas.size.x, 0.0f), canvas.size.y});
    demand.grows_across = canvas.size.x == FILL;
    demand.grows_down = canvas.size.y == FILL;
    // The room replaces the FILL marker as the size for this pass; the flags above keep the wish
    // to grow.
    if (demand.grows_across) demand.size.x = room.x;
    if (demand.grows_down) demand.size.y = room.y;
    const Rect rect = context_.allocate(demand);

    // A nameless canvas leaves no record of its own, though texts painted on it still do, through
    // Painter::text.
    if (!canvas.name.empty()) {
        context_.note(canvas.name, {}, rect, [](Seen& seen) { seen.kind = Seen::Kind::Button; });
    }
    context_.with_clip(rect, std::nullopt,
                       [&] { paint(Painter(context_, rect, context_.is_hovered(rect))); });
    if (canvas.name.empty()) return context_.sense(rect);

    // After the painting, so that controls placed on the canvas get a click first.
    const Interaction widget = context_.interact(context_.widget_id(canvas.name), rect);
    context_.draw_focus(widget, 8);
    return widget;
}

}  // namespace quilora
