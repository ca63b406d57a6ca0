#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace quilora {

// Red, green, blue and alpha of 8 bits, not premultiplied, row by row from the top.
struct Image {
    static constexpr int CHANNELS = 4;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool operator==(const Image&) const = default;
};

// PNG, JPEG, GIF (its first frame), BMP or WebP, told by the content. A picture whose pixels would
// take more than `max_bytes` is refused from its header.
Result<Image> decode_image(std::string_view bytes, std::size_t max_bytes = 512 << 20);

enum class ShrinkFilter { AreaAverage, Triangle };

// Into a square of `max_side`, keeping the proportions. Never enlarges.
Image shrink_to_fit(Image image, int max_side, ShrinkFilter filter = ShrinkFilter::AreaAverage);

Result<std::string> encode_png(const Image& image);
// Baseline, with a quality from 1 to 100. What was transparent comes out white.
Result<std::string> encode_jpeg(Image image, int quality);

}  // namespace quilora
