#include "ui/detail/text_layout.h"

#include <cmath>

#include "base/text.h"
#include "ui/detail/typeface.h"

namespace quilora::detail {
namespace {

// A room that was measured from a text must hold it, whatever the rounding on the way.
constexpr float SLACK = 0.5f;

// The bytes of the longest start of the text that fits.
std::size_t fitting_length(std::string_view text, const Text& style, float room) {
    std::string_view rest = text;
    for (float width = 0; !rest.empty();) {
        const std::size_t length = text.size() - rest.size();
        width += char_width(pop_char(rest), style);
        if (width > room + SLACK) return length;
    }
    return text.size();
}

std::size_t line_length(std::string_view paragraph, const Text& style, float room) {
    const std::size_t fitting = fitting_length(paragraph, style, room);
    if (fitting == paragraph.size()) return fitting;
    const std::size_t blank = paragraph.rfind(' ', fitting);
    if (blank != std::string_view::npos) return blank + 1;
    return std::max(fitting, first_chars(paragraph, 1).size());
}

}  // namespace

// The text font is wide and tall for its size; this evens it with the sizes the screens name.
float em_size(const Text& style) {
    return style.size * 0.94f;
}

float line_height(const Text& style) {
    return std::round(style.size * 1.25f);
}

float baseline(const Text& style) {
    constexpr float CAPITAL_HEIGHT = 0.727f;
    return (line_height(style) + em_size(style) * CAPITAL_HEIGHT) / 2;
}

float char_width(char32_t character, const Text& style) {
    return find_glyph(character, style).advance * em_size(style) + style.spacing;
}

float text_width(std::string_view text, const Text& style) {
    float width = 0;
    while (!text.empty()) width += char_width(pop_char(text), style);
    return width;
}

bool has_missing_glyph(std::string_view text, const Text& style) {
    while (!text.empty()) {
        if (find_glyph(pop_char(text), style).index == 0) return true;
    }
    return false;
}

std::vector<std::string_view> wrap_lines(std::string_view text, const Text& style, float room) {
    std::vector<std::string_view> lines;
    for (std::string_view paragraph : split(text, '\n')) {
        do {
            lines.push_back(paragraph.substr(0, line_length(paragraph, style, room)));
            paragraph.remove_prefix(lines.back().size());
        } while (!paragraph.empty());
    }
    return lines;
}

std::string with_ellipsis(std::string_view text, const Text& style, float room) {
    if (fitting_length(text, style, room) == text.size()) return std::string(text);
    const std::size_t kept = fitting_length(text, style, room - char_width(U'…', style));
    return std::string(trim_end(text.substr(0, kept))) + "…";
}

}  // namespace quilora::detail
