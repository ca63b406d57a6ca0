/*
 * Decodes, encodes and shrinks small pictures whose right pixels can be worked out by hand. The
 * damaged inputs are cut from pictures that the encoders here have just made or from the byte
 * strings below, and the shrinking tests compare whole images or exact pixel values.
 */
#include "base/image.h"

#include <gmock/gmock.h>

#include "base/base64.h"

namespace quilora::test {
namespace {

using namespace std::string_view_literals;
using Pixels = std::vector<std::uint8_t>;
using testing::ElementsAre;

// Four bytes a pixel, red, green, blue and alpha, so this picture takes 2 × 1 × 4 = 8 bytes once
// decoded.
const Image RED_AND_BLUE{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};

// That same picture, as other programs write it.
constexpr auto GIF =
    "\x47\x49\x46\x38\x39\x61\x02\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\xff\x2c\x00\x00"
    "\x00\x00\x02\x00\x01\x00\x00\x02\x02\x44\x0a\x00\x3b"sv;
constexpr auto TOP_DOWN_BMP =
    "\x42\x4d\x3e\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x02\x00\x00\x00"
    "\xff\xff\xff\xff\x01\x00\x18\x00\x00\x00\x00\x00\x08\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\xff\x00\x00\x00\x00"sv;
constexpr auto WEBP =
    "\x52\x49\x46\x46\x1e\x00\x00\x00\x57\x45\x42\x50\x56\x50\x38\x4c\x11\x00\x00\x00\x2f\x01"
    "\x00\x00\x00\x0f\x10\xf3\xbf\xff\xf3\x1f\x0e\x32\xa2\xff\x01\x00"sv;

// The pixel must have four values, or the buffer won't match width × height.
Image filled(int width, int height, const Pixels& pixel) {
    Image image{width, height};
    for (int i = 0; i < width * height; ++i) {
        for (const std::uint8_t value : pixel) image.pixels.push_back(value);
    }
    return image;
}

TEST(Image, EveryFormatDecodesWithinTheMemoryLimit) {
    const std::string png = *encode_png(RED_AND_BLUE);
    for (const std::string_view bytes : {std::string_view(png), GIF, TOP_DOWN_BMP, WEBP}) {
        SCOPED_TRACE(bytes.substr(0, 2));
        // The limit counts decoded bytes and is inclusive: 8 is just enough, 7 is one short.
        EXPECT_EQ(decode_image(bytes, 8).value_or({}), RED_AND_BLUE);
        EXPECT_EQ(decode_image(bytes, 7).error().text, "la imagen es demasiado grande");
    }
}

TEST(Image, WhatIsNoWholePictureIsRefused) {
    const std::string png = *encode_png(RED_AND_BLUE);
    const std::string jpeg = *encode_jpeg(filled(200, 200, {9, 99, 199, 255}), 75);
    // The cut files begin like good ones, so the decoder has to notice the missing end instead of
    // returning a partly filled picture.
    for (const std::string& bytes :
         {std::string(), std::string("<html>no</html>"), png.substr(0, png.size() - 20),
          jpeg.substr(0, jpeg.size() - 100), std::string(WEBP.substr(0, WEBP.size() - 6))}) {
        EXPECT_FALSE(decode_image(bytes)) << bytes.substr(0, 4);
    }
}

TEST(Image, APngDoesNotInflateBeyondWhatItsHeaderPromised) {
    // The 8-byte PNG signature and the 25-byte IHDR chunk: length 4, type 4, data 13, checksum 4.
    constexpr std::size_t HEADER_SIZE = 33;
    const std::string large = *encode_png(filled(600, 600, {0, 0, 0, 0}));
    const std::string small = *encode_png(filled(1, 1, {0, 0, 0, 0}));
    EXPECT_TRUE(decode_image(large));
    // The header promises 1 × 1 while the data holds 600 × 600 pixels. As the large picture
    // decodes on its own, the refusal comes from the mismatch.
    EXPECT_FALSE(decode_image(small.substr(0, HEADER_SIZE) + large.substr(HEADER_SIZE)));
}

TEST(Image, AJpegKeepsColoursAndShowsWhiteThroughTransparency) {
    const std::pair<Pixels, Pixels> cases[] = {{{200, 100, 50, 255}, {200, 100, 50, 255}},
                                               {{0, 0, 0, 0}, {255, 255, 255, 255}}};
    for (const auto& [given, expected] : cases) {
        const auto image = decode_image(*encode_jpeg(filled(9, 5, given), 75));
        ASSERT_TRUE(image);
        EXPECT_EQ(std::pair(image->width, image->height), std::pair(9, 5));
        // JPEG is lossy, hence the tolerance of 3. It has no alpha channel either, so the clear
        // pixel comes back as opaque white.
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(image->pixels[c], expected[c], 3);
    }
}

TEST(Image, ShrinkingKeepsProportionsAndFlatColours) {
    const Pixels colour = {10, 128, 255, 200};
    const struct {
        // The longer side is brought down to the limit and the other follows, rounded but at least
        // 1: 50 × 360 / 1000 = 18, 1 × 360 / 2000 becomes 1, and 5 × 10 / 20 = 2.5 becomes 3. A
        // picture that already fits keeps its size.
        int width, height, side, new_width, new_height;
    } cases[] = {{1000, 50, 360, 360, 18},
                 {2000, 1, 360, 360, 1},
                 {30, 20, 360, 30, 20},
                 {1601, 10, 1600, 1600, 10},
                 {5, 20, 10, 3, 10}};
    for (const auto& c : cases) {
        for (const auto filter : {ShrinkFilter::AreaAverage, ShrinkFilter::Triangle}) {
            EXPECT_EQ(shrink_to_fit(filled(c.width, c.height, colour), c.side, filter),
                      filled(c.new_width, c.new_height, colour))
                << c.width;
        }
    }
}

TEST(Image, ShrinkingWeighsNeighboursByTheFilterAndByTheirAlpha) {
    const Image ramp{3, 1, {0, 0, 0, 255, 90, 0, 0, 255, 240, 0, 0, 255}};
    // Each new pixel covers one and a half old ones: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 240) /
    // 1.5 = 190.
    EXPECT_THAT(shrink_to_fit(ramp, 2).pixels, ElementsAre(30, 0, 0, 255, 190, 0, 0, 255));
    // The triangle weighs the nearer pixel 0.625 and the next 0.375: 90 × 0.375 = 33.75 gives 34,
    // and 240 × 0.625 + 33.75 = 183.75 gives 184.
    EXPECT_THAT(shrink_to_fit(ramp, 2, ShrinkFilter::Triangle).pixels,
                ElementsAre(34, 0, 0, 255, 184, 0, 0, 255));
    const Image edge{1, 2, {255, 0, 0, 200, 0, 255, 0, 0}};
    // Colours count by their alpha, so the invisible green leaves no tint; the alpha itself is the
    // plain mean of 200 and 0.
    EXPECT_THAT(shrink_to_fit(edge, 1).pixels, ElementsAre(255, 0, 0, 100));
}

TEST(Base64, FillsTheLastGroup) {
    // The groups end with one, two and three bytes. The last row needs the sv suffix, as a plain C
    // string would stop at its zero byte.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\0"sv, "+/8A"}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(encode_base64(bytes), text);
}

}  // namespace
}  // namespace quilora::test
