/*
 * Rasterises glyphs when they are first needed and packs them into one reserved rectangle of Dear
 * ImGui's font texture, from which text is drawn as quads. Drawing a line looks up each glyph, and
 * a miss stores it on the current shelf. When the room is full, packing starts over and a flag
 * reports it. The span of changed rows is gathered until it is taken.
 */
#include "ui/detail/glyph_atlas.h"

#include <cmath>
#include <utility>

#include "base/text.h"
#include "ui/detail/text_layout.h"

namespace quilora::detail {
namespace {

constexpr int TEXTURE_WIDTH = 2048;
constexpr int ROOM_HEIGHT = 1000;
// Each glyph is kept at this many fractions of a pixel, so that letters are evenly spaced.
constexpr int PHASES = 3;

// Blending without gamma thins small letters; this gives the weight back.
ImU32 ink(std::uint8_t coverage) {
    // Empty and full coverage stay as they are, while 128 of 255 rises to 145.
    const float alpha = std::pow(static_cast<float>(coverage) / 255, 0.82f);
    return IM_COL32(255, 255, 255, static_cast<int>(alpha * 255 + 0.5f));
}

Vec2 to_vec(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

GlyphAtlas::GlyphAtlas(ImFontAtlas& fonts) : fonts_(fonts) {
    fonts.Flags = ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoBakedLines;
    fonts.TexDesiredWidth = TEXTURE_WIDTH;
    // The toolkit insists on a font of its own, although nothing is drawn with it.
    static constexpr ImWchar ONLY_BLANK[] = {' ', ' ', 0};
    ImFontConfig unused;
    unused.GlyphRanges = ONLY_BLANK;
    fonts.AddFontDefault(&unused);

    const int room = fonts.AddCustomRectRegular(TEXTURE_WIDTH - 8, ROOM_HEIGHT);
    unsigned char* pixels = nullptr;
    // Builds the atlas; only then does the reserved rectangle have its place in the texture.
    fonts.GetTexDataAsRGBA32(&pixels, nullptr, nullptr);
    room_ = *fonts.GetCustomRectByIndex(room);
}

void GlyphAtlas::draw(ImDrawList& list, Vec2 corner, std::string_view line, const Text& style,
                      ImU32 color, float scale) {
    const float pen_y = std::round((corner.y + baseline(style)) * scale);
    // Leaves a margin, as a glyph may reach right of its pen. Glyphs further left are not drawn
    // but still advance x.
    const float clip_left = list.GetClipRectMin().x - 2 * style.size;
    for (float x = corner.x; !line.empty() && x < list.GetClipRectMax().x;) {
        const char32_t character = pop_char(line);
        const Glyph& glyph = find_glyph(character, style);
        if (!glyph.blank && x > clip_left) {
            const float pen_x = std::floor(x * scale);
            // A pen at 10.5 pixels has the whole pixel 10 and 0.5 * 3 = 1.5, cut to phase 1, a
            // third of a pixel.
            const int phase = static_cast<int>((x * scale - pen_x) * PHASES);
            const Placed& placed = find(glyph, em_size(style) * scale, phase);
            const Vec2 min = (Vec2{pen_x, pen_y} + placed.box.min) * (1 / scale);
            const Vec2 max = (Vec2{pen_x, pen_y} + placed.box.max) * (1 / scale);
            list.PrimReserve(6, 4);
            list.PrimRectUV({min.x, min.y}, {max.x, max.y}, {placed.uv.min.x, placed.uv.min.y},
                            {placed.uv.max.x, placed.uv.max.y}, color);
        }
        x += char_width(character, style);
    }
}

const GlyphAtlas::Placed& GlyphAtlas::find(const Glyph& glyph, float pixels_per_em, int phase) {
    // Sizes are told apart by sixteenths of a pixel: 13.5 gives 216 in the upper half. In the
    // lower half the index has to fit in 16 bits to stay clear of the face.
    const std::uint64_t key = static_cast<std::uint64_t>(pixels_per_em * 16) << 32 |
                              static_cast<std::uint64_t>(phase << 24 | glyph.face << 16) |
                              glyph.index;
    if (const auto known = placed_.find(key); known != placed_.end()) return known->second;
    const Placed placed =
        store(rasterize(glyph, pixels_per_em, static_cast<float>(phase) / PHASES));
    // Added only after store, which may have emptied the map.
    return placed_[key] = placed;
}

GlyphAtlas::Placed GlyphAtlas::store(const GlyphBitmap& bitmap) {
    if (shelf_x_ + bitmap.width > room_.Width) {
        shelf_y_ += std::exchange(shelf_height_, 0);
        shelf_x_ = 0;
    }
    if (shelf_y_ + bitmap.height > room_.Height) {
        // Quads drawn earlier in this pass now point at pixels about to be reused, so the flag has
        // run_pass draw again.
        placed_.clear();
        shelf_x_ = shelf_y_ = shelf_height_ = 0;
        overflowed_ = true;
    }
    const int left = room_.X + shelf_x_;
    const int top = room_.Y + shelf_y_;
    shelf_x_ += bitmap.width + 1;
    shelf_height_ = std::max(shelf_height_, bitmap.height + 1);

    auto coverage = bitmap.coverage.begin();
    for (int y = top; y < top + bitmap.height; ++y) {
        for (int x = left; x < left + bitmap.width; ++x) {
            fonts_.TexPixelsRGBA32[y * fonts_.TexWidth + x] = ink(*coverage++);
        }
    }
    // A bottom of 0 means that nothing has changed since the rows were last taken.
    changed_top_ = changed_bottom_ == 0 ? top : std::min(changed_top_, top);
    changed_bottom_ = std::max(changed_bottom_, top + bitmap.height);

    const Vec2 size = to_vec(bitmap.width, bitmap.height);
    const auto to_uv = [&](Vec2 pixel) {
        return Vec2{pixel.x * fonts_.TexUvScale.x, pixel.y * fonts_.TexUvScale.y};
    };
    return {Rect::at(to_vec(bitmap.left, bitmap.top), size),
            {to_uv(to_vec(left, top)), to_uv(to_vec(left, top) + size)}};
}

bool GlyphAtlas::take_overflow() {
    return std::exchange(overflowed_, false);
}

GlyphAtlas::Rows GlyphAtlas::take_changed_rows() {
    // A top of 40 and a bottom of 55 give 15 rows from row 40. Both are reset, so without a new
    // change the count is 0.
    const int top = std::exchange(changed_top_, 0);
    return {top, std::exchange(changed_bottom_, 0) - top, fonts_.TexWidth,
            fonts_.TexPixelsRGBA32 + top * fonts_.TexWidth};
}

}  // namespace quilora::detail
