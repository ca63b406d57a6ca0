#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "ui/geometry.h"

// What the calls of `Ui` take, written as designated initialisers: `{.size = 12, .strong = true}`.
namespace quilora {

// The colours of whatever is not given one.
struct Style {
    Color page_fill;
    Color window_fill;
    Color field_fill;
    Color hover_fill;
    Color pressed_fill;
    Color input_fill;
    Color stripe_fill;
    Color border;
    Color text;
    Color weak_text;
    Color accent;
    Color on_accent;
};

// A width or height is a number of points or one of these.
inline constexpr float FIT = 0;    // what the content needs
inline constexpr float FILL = -1;  // all that the siblings leave; the boxes around it grow too

enum class Align { Start, Center, End };

// A column, a row or a wrapping row, with an optional frame.
struct Box {
    float width = FIT;
    float height = FIT;
    float min_width = 0;
    float min_height = 0;
    // Between children, and between the lines of a wrapping row. By default 8 across and 7 down.
    std::optional<float> gap;
    // Across the flow. By default a row centres its children and a column starts them at the left.
    std::optional<Align> align;
    // Along the flow: `End` packs a row against its right edge.
    Align justify = Align::Start;
    Margin padding;
    Color fill;
    Color stroke;
    float radius = 0;
    // A click that no widget inside takes is the box's.
    bool clickable = false;
};

// Each child is one cell, row by row; a column is as wide as its widest cell.
struct Grid {
    std::size_t columns = 2;
    Vec2 gap = {8, 7};
    bool striped = false;
};

// Each child is one of equal columns, row by row; the framed boxes of a row get one height.
struct Columns {
    std::size_t count = 2;
    // There are fewer columns when they would be narrower than this.
    float min_width = 0;
    Vec2 gap = {8, 7};
};

enum class Font { Sans, Mono };

// What a text does when it is wider than its room.
enum class Overflow {
    Wrap,
    Ellipsis,
    // Stays whole on one line, and its neighbours give way: for amounts. Only what is wider than
    // all its room ends in an ellipsis.
    Extend,
};

// Around a text that has a background.
inline constexpr Vec2 BADGE_PADDING = {5, 1.5f};

struct Text {
    float size = 14;
    Color color;
    Font font = Font::Sans;
    bool strong = false;
    // Extra points between letters.
    float spacing = 0;
    bool struck = false;
    bool underlined = false;
    Overflow overflow = Overflow::Wrap;
    // Of wrapped lines.
    Align align = Align::Start;
    // Makes a badge of it.
    Color background;
    bool clickable = false;
};

struct Button {
    float size = 14;
    Color color;
    bool strong = false;
    Color fill;
    bool outlined = true;
    float radius = 8;
    Vec2 padding = {10, 4};
    // The width may be FILL.
    Vec2 min_size = {0, 26};
    bool enabled = true;
};

struct Field {
    std::string_view hint;
    // Gives way, down to `min_width`, in a row that is too narrow. May be FILL.
    float width = 200;
    float min_width = 60;
    float size = 14;
    // More than one makes a box of wrapped lines.
    int rows = 1;
    bool password = false;
};

// A number that is dragged sideways or, after a click, typed. Only an edit brings it into range.
struct Number {
    double min = 0;
    double max = 1e9;
    // Per point dragged.
    double speed = 1;
    int decimals = 0;
    std::string_view prefix;
    std::string_view suffix;
    float min_width = 64;
};

struct Combo {
    std::string_view id;
    float width = 200;
    float size = 14;
    bool strong = false;
};

// Scrolls up and down. Inside, FILL means the height in view.
struct Scroll {
    // The position is kept under it.
    std::string_view id;
    float width = FILL;
    // FIT is the content's height, as far as there is room and `max_height` allows.
    float height = FILL;
    float min_height = 60;
    std::optional<float> max_height;
};

// Rows of one height, of which only those in view are built.
struct List {
    Scroll scroll;
    std::size_t rows = 0;
    float row_height = 26;
    float gap = 0;
};

// A window centred over the page. It scrolls when the screen is too low for it.
struct Dialog {
    std::string_view id;
    std::string_view title;
    float width = FIT;
    float height = FIT;
    bool resizable = false;
};

}  // namespace quilora
