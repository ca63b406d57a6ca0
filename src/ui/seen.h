#pragma once

#include <cstdint>
#include <string>

#include "ui/geometry.h"

namespace quilora {

// One text or control of a frame, as a person would find it on the screen.
struct Seen {
    enum class Kind { Label, Painted, Button, Checkbox, Field, Number };

    Kind kind = Kind::Label;
    // Whole, even where an ellipsis cuts it; a field's content; a canvas's name.
    std::string text;
    std::string hint;
    Rect rect;
    // The part of the window it may show in now, and the part that scrolling could bring into view.
    Rect clip;
    Rect reach;
    Color color;
    bool enabled = true;
    bool selected = false;
    // No font has one of its characters.
    bool missing_glyph = false;
    // 0 for the page; each window, list and tooltip over it counts one up, as the screen stacks
    // them: the window opened or clicked last is over the others.
    std::uint32_t layer = 0;
};

}  // namespace quilora
