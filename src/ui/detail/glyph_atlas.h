#pragma once

#include <imgui.h>

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "ui/detail/typeface.h"

namespace quilora::detail {

// Draws text in any size and at any density: each glyph is rasterised when it is first needed, into
// room reserved in the toolkit's own texture, so that text and shapes share their draw calls.
class GlyphAtlas {
public:
    explicit GlyphAtlas(ImFontAtlas& fonts);

    void draw(ImDrawList& list, Vec2 corner, std::string_view line, const Text& style, ImU32 color,
              float scale);

    // True when the room ran out and all glyphs were dropped: what was drawn must be drawn again.
    bool take_overflow();

    // Whole rows of the texture.
    struct Rows {
        int top = 0;
        int count = 0;
        int width = 0;
        const ImU32* pixels = nullptr;
    };
    Rows take_changed_rows();

private:
    struct Placed {
        // In pixels from the pen, and in the texture.
        Rect box;
        Rect uv;
    };

    const Placed& find(const Glyph& glyph, float pixels_per_em, int phase);
    Placed store(const GlyphBitmap& bitmap);

    ImFontAtlas& fonts_;
    ImFontAtlasCustomRect room_;
    std::unordered_map<std::uint64_t, Placed> placed_;
    int shelf_x_ = 0;
    int shelf_y_ = 0;
    int shelf_height_ = 0;
    int changed_top_ = 0;
    int changed_bottom_ = 0;
    bool overflowed_ = false;
};

}  // namespace quilora::detail
