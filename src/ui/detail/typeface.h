#pragma once

#include <cstdint>
#include <vector>

#include "ui/options.h"

// The fonts inside the executable. Only the thread that draws may use them.
namespace quilora::detail {

struct Glyph {
    std::uint8_t face = 0;
    // 0 when no font has the character.
    std::uint16_t index = 0;
    bool blank = false;
    // In ems.
    float advance = 0;
};

// From the style's own font, or else from the first fallback that has the character.
const Glyph& find_glyph(char32_t character, const Text& style);

struct GlyphBitmap {
    // Of the top left pixel, from the pen on the baseline.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// `shift` is the fraction of a pixel by which the pen stands to the right.
GlyphBitmap rasterize(const Glyph& glyph, float pixels_per_em, float shift);

}  // namespace quilora::detail
