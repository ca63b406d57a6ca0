/*
 * Finds the glyph for a character among the embedded fonts and turns it into a bitmap of pixel
 * coverage. A text face is chosen from the style, and the answer of look_up is kept for each face
 * and character, so the fonts are searched only once for it. Advances are per em; the size in
 * pixels matters only in rasterize. The cache is shared and has no lock, so calls to find_glyph
 * must not overlap.
 */
#include "ui/detail/typeface.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "base/text.h"

namespace quilora::embedded {
// A stbtt_fontinfo points into these bytes and does not copy them, so they must stay in place for
// as long as glyphs are looked up or drawn.
std::string_view font_sans();
std::string_view font_sans_strong();
std::string_view font_mono();
std::string_view font_mono_strong();
std::string_view font_icons();
std::string_view font_signs();
std::string_view font_pictures();
}  // namespace quilora::embedded

namespace quilora::detail {
namespace {

// The order must match `files` in font_of. The text faces come before Icons, because find_glyph
// uses Icons as their number.
enum Face : std::uint8_t { Sans, SansStrong, Mono, MonoStrong, Icons, Signs, Pictures };

const stbtt_fontinfo& font_of(std::uint8_t face) {
    static const auto fonts = [] {
        const std::array files = {embedded::font_sans(),    embedded::font_sans_strong(),
                                  embedded::font_mono(),    embedded::font_mono_strong(),
                                  embedded::font_icons(),   embedded::font_signs(),
                                  embedded::font_pictures()};
        std::array<stbtt_fontinfo, files.size()> opened{};
        for (std::size_t i = 0; i < files.size(); ++i) {
            stbtt_InitFont(&opened[i], reinterpret_cast<const unsigned char*>(files[i].data()), 0);
        }
        return opened;
    }();
    return fonts[face];
}

Face face_of(const Text& style) {
    if (style.font == Font::Mono) return style.strong ? MonoStrong : Mono;
    return style.strong ? SansStrong : Sans;
}

// Index 0 stands for a missing glyph and becomes nullopt, so that the caller can try another font.
// An advance of 1000 units in a font with 2000 to the em gives 0.5.
std::optional<Glyph> glyph_in(Face face, char32_t character) {
    const stbtt_fontinfo& font = font_of(face);
    const int index = stbtt_FindGlyphIndex(&font, static_cast<int>(character));
    if (index == 0) return std::nullopt;
    int advance = 0;
    stbtt_GetGlyphHMetrics(&font, index, &advance, nullptr);
    return Glyph{face, static_cast<std::uint16_t>(index), character == ' ',
                 static_cast<float>(advance) * stbtt_ScaleForMappingEmToPixels(&font, 1)};
}

// Control characters, the soft hyphen, zero-width and direction marks, variation selectors and the
// byte order mark: they have no shape of their own, so look_up gives them a blank of no width.
bool takes_no_room(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

// The text fonts draw these pictures too thin to read at small sizes.
std::optional<char32_t> icon_for(char32_t character) {
    switch (character) {
        case U'✨':
            return 0xE65F;
        case U'🔍':
            return 0xE8B6;
        case U'📋':
            return 0xE85D;
        case U'🏪':
            return 0xEA12;
        case U'📍':
            return 0xE55F;
        case U'💲':
            return 0xE227;
        case U'📈':
            return 0xE8E5;
        case U'🔁':
            return 0xE040;
        case U'📞':
        case U'☎':
            return 0xE0B0;
        case U'⚙':
            return 0xE8B8;
        default:
            return std::nullopt;
    }
}

Glyph look_up(Face face, char32_t character) {
    if (is_white_space(character) || takes_no_room(character)) {
        // The argument of value_or is evaluated even when the face has its own blank, so Sans must
        // have one.
        Glyph blank = glyph_in(face, ' ').value_or(*glyph_in(Sans, ' '));
        // The text font's own blank is so narrow that "1 1/2" would read as "11/2".
        blank.advance = std::max(blank.advance, 0.33f);
        if (character == '\t') blank.advance *= 4;
        // A character that passes both tests counts as white space and keeps its width.
        if (!is_white_space(character)) blank.advance = 0;
        return blank;
    }
    if (const auto icon = icon_for(character)) {
        if (const auto glyph = glyph_in(Icons, *icon)) return *glyph;
    }
    for (const Face candidate : {face, Signs, Pictures}) {
        if (const auto glyph = glyph_in(candidate, character)) return *glyph;
    }
    return {.face = Signs, .advance = 0.6f};
}

}  // namespace

const Glyph& find_glyph(char32_t character, const Text& style) {
    struct Known {
        std::array<std::optional<Glyph>, 256> latin;
        std::unordered_map<char32_t, std::optional<Glyph>> other;
    };
    static std::array<Known, Icons> known;

    const Face face = face_of(style);
    // References into an unordered_map survive later insertions, so the returned glyph stays
    // valid. An empty entry means not yet looked up; a character that no font has is remembered
    // too.
    auto& glyph = character < 256 ? known[face].latin[character] : known[face].other[character];
    if (!glyph) glyph = look_up(face, character);
    return *glyph;
}

// The box and the bitmap must be made with the same scale and shift, or the shape would not fit
// its pixels. `top` counts downwards from the baseline, so an icon at 20 pixels per em, with 3
// added, sits 3 pixels lower.
GlyphBitmap rasterize(const Glyph& glyph, float pixels_per_em, float shift) {
    const stbtt_fontinfo& font = font_of(glyph.face);
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, pixels_per_em);
    GlyphBitmap bitmap;
    int right = 0;
    int bottom = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&font, glyph.index, scale, scale, shift, 0, &bitmap.left,
                                    &bitmap.top, &right, &bottom);
    bitmap.width = right - bitmap.left;
    bitmap.height = bottom - bitmap.top;
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width * bitmap.height));
    stbtt_MakeGlyphBitmapSubpixel(&font, bitmap.coverage.data(), bitmap.width, bitmap.height,
                                  bitmap.width, scale, scale, shift, 0, glyph.index);
    // Icons stand on the baseline; beside letters they belong around the middle of the capitals.
    if (glyph.face == Icons) bitmap.top += static_cast<int>(pixels_per_em * 0.14f + 0.5f);
    return bitmap;
}

}  // namespace quilora::detail
