/*
 * Turns requests phrased in visible text into pointer and key input for a headless window, and
 * reports what goes wrong through GoogleTest. Lookups scan the widgets recorded in the last frame;
 * actions queue input and then call `frame()`, which redraws until the queue is empty. A found
 * widget is a pointer into that record, so whatever is needed from it has to be taken before the
 * next frame.
 */
#include "window/ui_driver.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "base/text.h"

namespace quilora::test {
namespace {

bool is_control(const Seen& widget) {
    return widget.kind != Seen::Kind::Label && widget.kind != Seen::Kind::Painted;
}

bool is_editable(const Seen& widget) {
    return widget.kind == Seen::Kind::Field || widget.kind == Seen::Kind::Number;
}

template <class Test>
const Seen* find_nth(const std::vector<Seen>& seen, std::size_t nth, Test test) {
    std::vector<const Seen*> found;
    for (const Seen& widget : seen) {
        if (test(widget)) found.push_back(&widget);
    }
    // The greater pair goes first: a higher layer, then controls before labels and painted things.
    // Stability keeps drawing order among equals. With a label and then a button on layer 0 and a
    // label on layer 1, all with the same text, the order is the layer 1 label, the button, the
    // other label.
    std::ranges::stable_sort(found, std::greater(), [](const Seen* widget) {
        return std::pair(widget->layer, is_control(*widget));
    });
    return nth < found.size() ? found[nth] : nullptr;
}

// What is painted is placed by hand: over a map, or inside the canvas that is its button.
bool is_laid_out(const Seen& widget) {
    return widget.kind != Seen::Kind::Painted && (is_control(widget) || !widget.text.empty());
}

// The inset lets neighbours touch: spans 0 to 10 and 9 to 20 shrink to 1 to 9 and 10 to 19, which
// do not meet.
Rect visible_core(const Seen& widget) {
    return widget.rect.intersection(widget.clip).inset(1);
}

}  // namespace

UiDriver::UiDriver(Vec2 size, std::function<void(Ui&)> draw)
    : window(size), draw_(std::move(draw)) {}

void UiDriver::frame() {
    // One frame is drawn even when no input waits. A failed assertion leaves only this function,
    // so the caller still runs on.
    do {
        window.advance_time(0.001);
        window.frame(draw_);
        ASSERT_TRUE(window.settled()) << "the layout keeps moving";
    } while (window.has_queued_input());
}

void UiDriver::advance(double seconds) {
    window.advance_time(seconds);
    frame();
}

void UiDriver::resize(Vec2 size, float scale) {
    window.resize(size, scale);
    frame();
}

const Seen* UiDriver::find(std::string_view text, std::size_t nth) const {
    return find_nth(window.seen(), nth, [&](const Seen& widget) {
        // Without the check for empty text, a search for it would also match widgets that merely
        // have no hint.
        return widget.text == text || (!text.empty() && widget.hint == text);
    });
}

const Seen* UiDriver::find(Seen::Kind kind, std::size_t nth) const {
    return find_nth(window.seen(), nth, [&](const Seen& widget) { return widget.kind == kind; });
}

bool UiDriver::shows(std::string_view part) const {
    return std::ranges::any_of(window.seen(),
                               [&](const Seen& widget) { return contains(widget.text, part); });
}

std::string UiDriver::texts() const {
    std::string all;
    for (const Seen& widget : window.seen()) all += widget.text + "\n";
    return all;
}

std::vector<std::string> UiDriver::layout_faults() const {
    std::vector<std::string> faults;
    const std::vector<Seen>& seen = window.seen();
    for (auto widget = seen.begin(); widget != seen.end(); ++widget) {
        // This comes before the layout filter, so painted text is checked for glyphs too.
        if (widget->missing_glyph) faults.push_back("lacks a glyph: " + widget->text);
        if (!is_laid_out(*widget)) continue;
        const Rect room = widget->reach.inset(-1.5f);
        if (!room.contains(widget->rect.min) || !room.contains(widget->rect.max)) {
            faults.push_back("is cut: " + widget->text);
        }
        // Looking only at earlier widgets reports a pair once and never sets a widget against
        // itself.
        for (auto other = seen.begin(); other != widget; ++other) {
            if (other->layer == widget->layer && is_laid_out(*other) &&
                !visible_core(*widget).intersection(visible_core(*other)).empty()) {
                faults.push_back(fmt::format("overlap: {} | {}", other->text, widget->text));
            }
        }
    }
    return faults;
}

const Seen* UiDriver::require(std::string_view text, std::size_t nth) const {
    const Seen* widget = find(text, nth);
    if (!widget) ADD_FAILURE() << "no \"" << text << "\" among:\n" << texts();
    return widget;
}

Vec2 UiDriver::bring_into_view(const Seen& widget) {
    // Scrolling changes which rows are built, so the widget is found again by what it looks like.
    const Seen wanted = widget;
    const Rect visible = wanted.rect.intersection(wanted.clip);
    if (visible.contains(wanted.rect.center())) return wanted.rect.center();

    // The index is the distance from the start of the record, so `widget` must be an element of it
    // and not a copy.
    window.reveal(static_cast<std::size_t>(&widget - window.seen().data()));
    frame();
    for (const Seen& moved : window.seen()) {
        // Places are compared relative to `reach`: a row at 700 in a reach that starts at 100
        // matches one at 300 in a reach that starts at -300, as both differ by 600.
        const Vec2 shift =
            (moved.rect.min - moved.reach.min) - (wanted.rect.min - wanted.reach.min);
        if (moved.text == wanted.text && moved.layer == wanted.layer &&
            std::abs(shift.x) + std::abs(shift.y) < 2 && !visible_core(moved).empty()) {
            return visible_core(moved).center();
        }
    }
    ADD_FAILURE() << "\"" << wanted.text << "\" is out of reach";
    return {};
}

void UiDriver::click(std::string_view text, std::size_t nth) {
    if (const Seen* widget = require(text, nth)) click(widget);
}

void UiDriver::click(const Seen* widget) {
    ASSERT_NE(widget, nullptr) << texts();
    click_at(bring_into_view(*widget));
}

void UiDriver::right_click(std::string_view text, std::size_t nth) {
    if (const Seen* widget = require(text, nth)) click_at(bring_into_view(*widget), true);
}

void UiDriver::hover(std::string_view text, std::size_t nth) {
    const Seen* widget = require(text, nth);
    if (!widget) return;
    window.move_pointer(bring_into_view(*widget));
    frame();
    advance(0.5);
}

void UiDriver::fill(std::string_view field, std::string_view text, std::size_t nth) {
    const Seen* widget = require(field, nth);
    if (!widget) return;
    const Seen* end = window.seen().data() + window.seen().size();
    // The search starts at the widget itself, so a field found by its hint is its own answer,
    // while a label leads to the next one drawn.
    const Seen* editable = std::find_if(widget, end, is_editable);
    fill(editable == end ? nullptr : editable, text);
}

void UiDriver::fill(const Seen* field, std::string_view text) {
    click(field);
    press(Key::A, {.control = true});
    // Typing nothing would leave the selected text in place, so an empty text needs Delete.
    text.empty() ? press(Key::Delete) : type(text);
}

void UiDriver::click_at(Vec2 position, bool right) {
    window.move_pointer(position);
    window.set_button(true, right);
    window.set_button(false, right);
    frame();
}

void UiDriver::drag(Vec2 from, Vec2 by) {
    window.move_pointer(from);
    window.set_button(true);
    window.move_pointer(from + by);
    // The button is still down in this frame, so the drag reaches its end point before the
    // release.
    frame();
    window.set_button(false);
    frame();
}

void UiDriver::press(Key key, Modifiers modifiers) {
    window.press(key, modifiers);
    frame();
}

void UiDriver::type(std::string_view text) {
    bool first = true;
    for (const std::string_view line : split(text, '\n')) {
        if (!std::exchange(first, false)) press(Key::Enter);
        window.type(line);
        frame();
    }
}

}  // namespace quilora::test
