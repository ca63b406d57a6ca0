#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/options.h"

namespace quilora::detail {

// The points that one em of the style measures.
float em_size(const Text& style);
float line_height(const Text& style);
// From the top of the line.
float baseline(const Text& style);

float char_width(char32_t character, const Text& style);
// On one line.
float text_width(std::string_view text, const Text& style);
bool has_missing_glyph(std::string_view text, const Text& style);

// Breaks at line feeds, then at blanks, and inside a word only when it is wider than the room.
// The lines are views into the text; one that was wrapped keeps its final blank.
std::vector<std::string_view> wrap_lines(std::string_view text, const Text& style, float room);
// As much of the text as fits before "…".
std::string with_ellipsis(std::string_view text, const Text& style, float room);

}  // namespace quilora::detail
