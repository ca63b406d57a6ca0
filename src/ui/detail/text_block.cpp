/*
 * Fits a text into a given width once, when the block is built, and draws the result as one line
 * or as wrapped lines. The constructor settles both the lines and the demand, so drawing only
 * places what was kept. The lines are views into the caller's text, which must outlive the block,
 * or into `shortened_` where an ellipsis was needed.
 */
#include "ui/detail/text_block.h"

#include <cmath>

#include "base/text.h"
#include "ui/detail/text_layout.h"

namespace quilora::detail {
namespace {

// No row squeezes a text below this, so that a word or two stay legible.
constexpr float NARROWEST = 48;

// Wrapped lines keep their final blank, which must not count as width.
float widest(const std::vector<std::string_view>& lines, const Text& style) {
    float width = 0;
    for (const std::string_view line : lines) {
        width = std::max(width, text_width(trim_end(line), style));
    }
    return std::ceil(width);
}

}  // namespace

TextBlock::TextBlock(std::string_view text, const Text& style, float room)
    : style_(style), only_line_(text) {
    const bool breaks = style.overflow == Overflow::Wrap && contains(text, "\n");
    const float wanted =
        breaks ? widest(split(text, '\n'), style) : std::ceil(text_width(text, style));
    demand_ = Demand::fixed({wanted, line_height(style)});
    if (style.overflow == Overflow::Extend) {
        // Still asking for all of it, but cut where all its room is too narrow, and visibly so.
        demand_.cut_last = true;
        if (wanted > room + 0.5f) {
            only_line_ = shortened_ = with_ellipsis(text, style, room);
            demand_.size.x = std::max(room, 0.0f);
        }
        return;
    }

    // A text 30 wide may not be squeezed at all, one of 200 down to 48.
    demand_.least = std::min(wanted, NARROWEST);
    if (wanted <= room + 0.5f && !breaks) return;
    if (style.overflow == Overflow::Ellipsis) {
        only_line_ = shortened_ = with_ellipsis(text, style, room);
        demand_.size.x = room;
    } else {
        // A long text in a room of 20 still wraps at 48, and sticks out.
        lines_ = wrap_lines(text, style, std::max(room, demand_.least));
        demand_.size = {std::min(widest(lines_, style), std::max(room, demand_.least)),
                        static_cast<float>(lines_.size()) * line_height(style)};
    }
}

void TextBlock::draw(Context& ui, Vec2 corner, Color color) const {
    if (lines_.empty()) return ui.draw_line(corner, only_line_, style_, color);
    for (const std::string_view whole : lines_) {
        const std::string_view line = trim_end(whole);
        // Lines are aligned within the block's own width, not within the room it was given.
        const float indent = aligned_offset(style_.align, size().x - text_width(line, style_));
        ui.draw_line(corner + Vec2{indent, 0}, line, style_, color);
        corner.y += line_height(style_);
    }
}

}  // namespace quilora::detail
