/*
 * Edits strings and numbers in place, redrawn on each pass. `FieldBox` lives for one pass; what
 * has to last, such as the caret, selection, scroll and focus, is kept in the `Context`, whose one
 * text editor serves the field that has the focus. A number has two modes: it is dragged sideways
 * until a click or the focus order turns it into a `FieldBox` over the text in the shared
 * `NumberEdit`. Edits mark the pass as unsettled, because what was drawn earlier in it may still
 * show the old value.
 */
#include <fmt/core.h>

#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "ui/detail/context.h"
#include "ui/detail/text_layout.h"
#include "ui/ui.h"

namespace quilora {

using namespace detail;

namespace {

constexpr Vec2 PADDING = {8, 4};
constexpr float RADIUS = 8;
constexpr float MIN_HEIGHT = 26;

// One text field for one pass.
class FieldBox {
public:
    // Keeps references to `text` and `field`, so it must not outlive them. The margin above and
    // below is half of what the lines leave free, which centres them: lines of 60 points in a box
    // of 68 get 4 on both sides.
    FieldBox(Context& ui, Id id, Rect rect, std::string& text, const Field& field)
        : ui_(ui), id_(id), rect_(rect), text_(text), field_(field), look_{.size = field.size} {
        const float lines = static_cast<float>(field.rows) * line_height(look_);
        inside_ = rect.inset({PADDING.x, (rect.height() - lines) / 2});
    }

    Response show() {
        Interaction widget = ui_.grab(id_, rect_);
        const bool pressed = widget.held && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
        // Comes before `join_focus_order`, whose answer decides whether `edit` runs, so the new
        // focus is already set there.
        if (pressed) ui_.focus = id_;
        if (widget.hovered) ui_.output.cursor = Cursor::Text;
        if (ui_.join_focus_order(id_, rect_)) edit(widget, pressed);
        draw(widget.hovered);
        ui_.unsettled |= widget.changed || widget.submitted;
        return widget;
    }

private:
    FieldLayout lay_out(std::string_view text, bool masked) const {
        // Several rows wrap at the inner width; a single row gets no width to wrap at and scrolls
        // sideways instead.
        return {text, look_, masked,
                field_.rows > 1 ? std::optional(inside_.width()) : std::nullopt};
    }
    FieldLayout lay_out() const { return lay_out(text_, field_.password); }

    void edit(Interaction& widget, bool pressed) {
        TextEditor& editor = ui_.editor;
        // The editor starts afresh when it last served another field, or when the text was changed
        // elsewhere since the last pass, as its old offsets could then lie past the end.
        if (ui_.edited != id_ || editor.known != text_) {
            editor = {.caret = text_.size(), .anchor = text_.size(), .known = text_};
            // Focus that came without a press selects the whole text. After a press,
            // `follow_pointer` places the caret.
            if (ui_.edited != id_ && !pressed) editor.select_all(text_);
            ui_.edited = id_;
        }
        // Taken after a fresh start, so it is a move by pointer or keys that brings the caret into
        // view.
        const std::size_t caret_before = editor.caret;
        if (widget.held) follow_pointer(pressed);
        editor.take_keys(text_, lay_out(), field_);
        widget.changed = editor.known != text_;
        if (widget.changed) editor.known = text_;
        scroll_text(widget.hovered, widget.changed || editor.caret != caret_before);

        // In a box of several rows Enter submits nothing and the focus stays.
        widget.submitted = field_.rows == 1 && (ImGui::IsKeyPressed(ImGuiKey_Enter, false) ||
                                                ImGui::IsKeyPressed(ImGuiKey_KeypadEnter, false));
        // Focus 0 is none. `draw` runs later in the same pass and already leaves out the selection
        // and the caret.
        if (widget.submitted || ImGui::IsKeyPressed(ImGuiKey_Escape, false)) ui_.focus = 0;
    }

    void follow_pointer(bool pressed) {
        TextEditor& editor = ui_.editor;
        const int clicks = ImGui::GetIO().MouseClickedLastCount[ImGuiMouseButton_Left];
        // While the button is held, the caret follows after a single click, once the pointer has
        // moved a point. After a double click it must not, or the selected word would be lost.
        if (!pressed && (clicks > 1 || !ImGui::IsMouseDragging(ImGuiMouseButton_Left, 1))) return;
        // From the screen into the laid out text: with the inside starting at 108 and a scroll of
        // 30, a pointer at 120 stands at 42.
        editor.caret =
            lay_out().offset_at(from_toolkit(ImGui::GetMousePos()) - inside_.min + editor.scroll);
        // The anchor stays put during a drag and on a press with Shift, so the selection stretches
        // from it to the caret.
        if (pressed && !ImGui::GetIO().KeyShift) editor.anchor = editor.caret;
        if (clicks == 2) editor.select_word(text_);
        if (clicks > 2) editor.select_all(text_);
    }

    void scroll_text(bool hovered, bool to_caret) {
        const FieldLayout layout = lay_out();
        Vec2& scroll = ui_.editor.scroll;
        if (to_caret) {
            const Rect caret =
                Rect::at(layout.position_of(ui_.editor.caret), {0, line_height(look_)});
            // Scrolls no farther than needed. With 100 points in view and no scroll, a caret at
            // 130 gives max(0, 30) = 30; from there, a caret at 10 gives min(30, 10) = 10.
            scroll = {std::min(std::max(scroll.x, caret.max.x - inside_.width()), caret.min.x),
                      std::min(std::max(scroll.y, caret.max.y - inside_.height()), caret.min.y)};
        }
        // How far the end of the text lies beyond the view; negative where it fits.
        const Vec2 hidden =
            layout.position_of(text_.size()) + Vec2{0, line_height(look_)} - inside_.size();
        if (hovered && hidden.y > 0) scroll.y -= Ui(ui_).take_wheel();
        // Also pulls the scroll back after text was removed. The inner `max` keeps the upper bound
        // from falling below the lower one, which `std::clamp` does not allow.
        scroll = {field_.rows > 1 ? 0 : std::clamp(scroll.x, 0.0f, std::max(hidden.x, 0.0f)),
                  std::clamp(scroll.y, 0.0f, std::max(hidden.y, 0.0f))};
    }

    void draw(bool hovered) {
        const Style& style = ui_.style;
        const bool focused = ui_.focus == id_;
        ui_.painter().fill(rect_, style.input_fill, RADIUS);
        ui_.painter().outline(rect_,
                              focused   ? style.accent
                              : hovered ? style.weak_text
                                        : mix(style.border, style.weak_text, 0.25f),
                              RADIUS);
        // The clip reaches a little beyond the text's room, so that a caret at the very edge is
        // not cut off.
        ui_.with_clip(inside_.inset({-2, -1}), std::nullopt, [&] {
            // The shared scroll belongs to the focused field; the others show their beginning.
            const Vec2 origin = inside_.min - (focused ? ui_.editor.scroll : Vec2{});
            const FieldLayout layout = lay_out();
            if (focused) draw_selection(layout, origin);
            if (text_.empty()) {
                draw_lines(lay_out(field_.hint, false), origin, style.weak_text, true);
            } else if (field_.password) {
                const std::vector<std::string_view> dots(char_count(text_), "•");
                ui_.draw_line(origin, join(dots, ""), look_, style.text);
            } else {
                // A focused text stays whole and is clipped, since an ellipsis would not fit the
                // positions of caret and selection.
                draw_lines(layout, origin, style.text, !focused);
            }
        });
    }

    void draw_lines(const FieldLayout& layout, Vec2 corner, Color color, bool shorten) {
        if (shorten && field_.rows == 1) {
            // Relies on the layout having at least one line.
            const std::string line = with_ellipsis(layout.lines()[0], look_, inside_.width());
            return ui_.draw_line(corner, line, look_, color);
        }
        for (const std::string_view line : layout.lines()) {
            ui_.draw_line(corner, line, look_, color);
            corner.y += line_height(look_);
        }
    }

    void draw_selection(const FieldLayout& layout, Vec2 origin) {
        const float height = line_height(look_);
        const auto [from, to] = std::minmax(ui_.editor.caret, ui_.editor.anchor);
        const Vec2 start = layout.position_of(from);
        const Vec2 end = layout.position_of(to);
        // One bar per line: with lines of 20, a selection from {30, 0} to {12, 40} gives 30 to the
        // right edge, a full line, then 0 to 12. With nothing selected the bar has no width and
        // just the caret below shows.
        for (float y = start.y; y <= end.y; y += height) {
            const Rect part{{y == start.y ? start.x : 0, y},
                            {y == end.y ? end.x : inside_.width(), y + height}};
            ui_.painter().fill({origin + part.min, origin + part.max}, ui_.style.pressed_fill);
        }
        ui_.painter().fill(Rect::at(origin + layout.position_of(ui_.editor.caret), {1, height}),
                           ui_.style.text);
    }

    Context& ui_;
    Id id_;
    Rect rect_;
    Rect inside_;
    std::string& text_;
    const Field& field_;
    Text look_;
};

std::string number_text(double value, const Number& number) {
    return format_decimal(value, number.decimals);
}

// Rounded as it is shown.
double fit_number(double value, const Number& number) {
    // Clamped last, so the limits hold even when they are finer than the rounding: with no
    // decimals and a maximum of 2.5, 2.6 becomes 3 and then 2.5.
    return std::clamp(round_decimal(value, number.decimals), number.min, number.max);
}

// The value follows the typing; a text that is no number, or Escape, leaves it as it was.
Response type_number(Context& ui, Rect rect, double& value, const Number& number) {
    NumberEdit& edit = ui.number_edit;
    // The field takes the number's own id and with it the focus that `drag_number` set. The
    // temporary options last until the end of this statement, as `FieldBox` needs.
    const Response typed = FieldBox(ui, edit.id, rect, *edit.text, {.size = 13}).show();
    if (ImGui::IsKeyPressed(ImGuiKey_Escape, false)) {
        // The field has dropped the focus on the same key, so the next pass finds the number back
        // in its dragging mode.
        value = edit.original;
    } else if (typed.changed) {
        const std::optional<double> amount = parse_typed_amount(*edit.text);
        // Fits the value but not the text, so typing can go on: with a minimum of 10, typing 1 and
        // then 5 gives 10 and then 15.
        value = amount ? fit_number(*amount, number) : edit.original;
    }
    return typed;
}

Response drag_number(Context& ui, Id id, Rect rect, double& value, const Number& number) {
    NumberEdit& edit = ui.number_edit;
    const Interaction widget = ui.grab(id, rect);
    // A press keeps the value to count from and forgets the text and `dragged` flag of the edit
    // before.
    if (widget.held && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) edit = {id, value};
    if (widget.held && ImGui::IsMouseDragging(ImGuiMouseButton_Left, 4)) {
        edit.dragged = true;
        const float moved = ImGui::GetMouseDragDelta(ImGuiMouseButton_Left, 0).x;
        // Counted from the value at the press, not from the last pass, so rounding does not
        // swallow slow drags: from 10 at a speed of 0.1 without decimals, 3 points give 10 and 6
        // give 11.
        value = fit_number(edit.original + moved * number.speed, number);
    }
    // `join_focus_order` stands first so that a click cannot skip the call. The release that ends
    // a drag must not start typing, hence the flag.
    if (ui.join_focus_order(id, rect) || (widget.clicked && !edit.dragged)) {
        edit = {id, value, number_text(value, number)};
        ui.focus = id;
        ui.unsettled = true;
    }
    const bool lit = widget.hovered || widget.held;
    if (lit) ui.output.cursor = Cursor::Resize;
    ui.painter().fill(rect, lit ? ui.style.hover_fill : ui.style.field_fill, RADIUS);
    ui.painter().outline(rect, lit ? ui.style.accent : ui.style.border, RADIUS);
    return widget;
}

}  // namespace

Response Ui::field(std::string& text, const Field& field) {
    const bool fills = field.width == FILL;
    const float wanted = fills ? field.min_width : field.width;
    // A field asked to be narrower than `min_width` keeps its own width as the least: 40 with a
    // minimum of 60 gives 40.
    const float least = std::min(wanted, field.min_width);
    const float lines = static_cast<float>(field.rows) * line_height({.size = field.size});
    const Rect rect = context_.allocate(
        {.size = {std::max(fills ? available().x : std::min(wanted, available().x), least),
                  std::max(lines + 2 * PADDING.y, MIN_HEIGHT)},
         .wanted = wanted,
         .least = least,
         .grows_across = fills});
    // Made from the hint and not from the text, which changes while it is typed.
    const Id id = context_.widget_id(std::string("field ").append(field.hint));
    const Response response = FieldBox(context_, id, rect, text, field).show();
    context_.note(text, {}, rect, [&](Seen& seen) {
        seen.kind = Seen::Kind::Field;
        seen.hint = field.hint;
    });
    return response;
}

Response Ui::number(double& value, const Number& number) {
    const Text look{.size = 13};
    const std::string shown =
        fmt::format("{}{}{}", number.prefix, number_text(value, number), number.suffix);
    const float width =
        std::max(std::ceil(text_width(shown, look)) + 2 * PADDING.x, number.min_width);
    // Like an amount in a label: whole, unless all its room is too narrow.
    const float room = std::max(available().x, 2 * PADDING.x);
    const Rect rect = context_.allocate({.size = {std::min(width, room), MIN_HEIGHT},
                                         .wanted = width,
                                         .least = width,
                                         .cut_last = true});
    const Id id = context_.widget_id("number");
    const double before = value;

    NumberEdit& edit = context_.number_edit;
    // Once the focus has gone elsewhere the typed text is dropped, and with it the typing mode.
    if (edit.id == id && context_.focus != id) edit.text.reset();
    const bool typing = edit.id == id && edit.text;
    Response response = typing ? type_number(context_, rect, value, number)
                               : drag_number(context_, id, rect, value, number);
    if (!typing) {
        const std::string line = with_ellipsis(shown, look, rect.width() - 2 * PADDING.x);
        const Vec2 size = context_.painter().measure(line, look);
        context_.draw_line(rect.center() - size * 0.5f, line, look, context_.style.text);
    }
    context_.note(shown, look, rect, [](Seen& seen) { seen.kind = Seen::Kind::Number; });
    // Judged by the value, not the text: typing that leaves the number the same is no change.
    // `shown` was made before the edit, so a change needs another pass to appear.
    response.changed = value != before;
    context_.unsettled |= response.changed;
    return response;
}

// A double holds each 32-bit integer exactly, so an unedited value comes back the same. A fraction
// is cut off, and the limits in `number` must lie within the range of the type, as the conversion
// is undefined beyond it.
Response Ui::number(std::uint32_t& value, const Number& number) {
    double real = value;
    const Response response = this->number(real, number);
    value = static_cast<std::uint32_t>(real);
    return response;
}

}  // namespace quilora
