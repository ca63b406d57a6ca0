#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/options.h"

namespace quilora::detail {

// A field's text as it stands on the screen. Offsets are bytes of the text.
class FieldLayout {
public:
    // With a `wrap_width` the text is a box of lines, otherwise one line.
    FieldLayout(std::string_view text, const Text& style, bool masked,
                std::optional<float> wrap_width);

    const std::vector<std::string_view>& lines() const { return lines_; }
    std::size_t start_of(std::size_t line) const;
    std::size_t end_of(std::size_t line) const;
    std::size_t line_of(std::size_t offset) const;
    // The top of the caret, from the text's corner.
    Vec2 position_of(std::size_t offset) const;
    std::size_t offset_at(Vec2 position) const;
    float width_of(std::string_view part) const;

private:
    std::string_view text_;
    Text style_;
    bool masked_;
    std::vector<std::string_view> lines_;
};

// The caret, the selection and the undo steps of the one field that has the keyboard.
struct TextEditor {
    struct Step {
        std::string text;
        std::size_t caret = 0;
    };

    std::size_t caret = 0;
    // The other end of the selection.
    std::size_t anchor = 0;
    Vec2 scroll;
    std::vector<Step> undo;
    std::vector<Step> redo;
    // The text as the editor left it, to notice when the program has changed it.
    std::string known;

    void select_all(std::string_view text);
    void select_word(std::string_view text);
    // Applies the keys and the characters of this frame.
    void take_keys(std::string& text, const FieldLayout& layout, const Field& field);
};

}  // namespace quilora::detail
