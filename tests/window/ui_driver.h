#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/headless.h"

namespace quilora::test {

// Uses a window as a person would, by what it shows. Widgets are found by their whole text, fields
// also by their hint; `nth` counts equal ones in drawing order, those of the topmost window or list
// first. An action on something that is not there fails the test.
class UiDriver {
public:
    UiDriver(Vec2 size, std::function<void(Ui&)> draw);

    // Draws frames until all input is taken.
    void frame();
    void advance(double seconds);
    void resize(Vec2 size, float scale = 1);

    // Of the last frame.
    const Seen* find(std::string_view text, std::size_t nth = 0) const;
    // The nth of a kind, for those without a text of their own.
    const Seen* find(Seen::Kind kind, std::size_t nth = 0) const;
    // Some text contains this one.
    bool shows(std::string_view part) const;
    // All of them, one a line.
    std::string texts() const;
    // Texts and controls that overlap, are cut or out of reach, or lack a glyph.
    std::vector<std::string> layout_faults() const;

    // These scroll their widget into view first. A click prefers a control to a label.
    void click(std::string_view text, std::size_t nth = 0);
    void click(const Seen* widget);
    void right_click(std::string_view text, std::size_t nth = 0);
    // Rests the pointer on it until its tooltip shows.
    void hover(std::string_view text, std::size_t nth = 0);
    // Replaces what a field or number holds; a label stands for the field that follows it.
    void fill(std::string_view field, std::string_view text, std::size_t nth = 0);
    void fill(const Seen* field, std::string_view text);

    void click_at(Vec2 position, bool right = false);
    void drag(Vec2 from, Vec2 by);
    void press(Key key, Modifiers modifiers = {});
    void type(std::string_view text);

    HeadlessWindow window;

private:
    const Seen* require(std::string_view text, std::size_t nth) const;
    Vec2 bring_into_view(const Seen& widget);

    std::function<void(Ui&)> draw_;
};

}  // namespace quilora::test
