#include <webp/decode.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "base/image.h"

namespace quilora {
namespace {

// stb inflates a PNG's data for as long as it lasts, whatever size its header promised.
thread_local std::size_t growth_limit = 0;

void* grow_within_limit(void* block, std::size_t size) {
    return size <= growth_limit ? std::realloc(block, size) : nullptr;
}

}  // namespace
}  // namespace quilora

// stb is compiled here, for this file alone.
#define STBI_MALLOC std::malloc
#define STBI_REALLOC quilora::grow_within_limit
#define STBI_FREE std::free
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_ASSERT(condition)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace quilora {
namespace {

constexpr int JPEG_MAX_SIDE = 65'535;

Error too_large() {
    return fail("la imagen es demasiado grande");
}

Error damaged() {
    return fail("la imagen está dañada o incompleta");
}

Error not_encoded() {
    return fail("no se pudo convertir la imagen");
}

std::uint64_t pixel_bytes(const Image& image) {
    // The header of a BMP stored from the top gives a negative height.
    return static_cast<std::uint64_t>(std::llabs(image.width)) * std::llabs(image.height) *
           Image::CHANNELS;
}

// The image comes with the size that the header gave.
Result<Image> decode_webp(const std::uint8_t* data, int size, Image image) {
    image.pixels.resize(pixel_bytes(image));
    if (!WebPDecodeRGBAInto(data, size, image.pixels.data(), image.pixels.size(),
                            image.width * Image::CHANNELS)) {
        return damaged();
    }
    return image;
}

Result<Image> decode_with_stb(const std::uint8_t* data, int size, Image image) {
    // Room for 16-bit channels and for the file's own data, in buffers that grow by doubling.
    growth_limit = 2 * (3 * pixel_bytes(image) + size) + (1 << 20);
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, size, &image.width, &image.height, nullptr, Image::CHANNELS),
        stbi_image_free);
    if (!pixels || pixel_bytes(image) == 0) return damaged();
    image.pixels.assign(pixels.get(), pixels.get() + pixel_bytes(image));
    return image;
}

bool is_complete(const Image& image) {
    return image.width > 0 && image.height > 0 && image.pixels.size() == pixel_bytes(image);
}

// Dropping alpha alone would turn dark text on a clear background into a black sheet.
void lay_on_white(Image& image) {
    for (std::size_t at = 0; at < image.pixels.size(); at += Image::CHANNELS) {
        std::uint8_t* pixel = &image.pixels[at];
        for (int c = 0; c < 3; ++c) pixel[c] = 255 - (255 - pixel[c]) * pixel[3] / 255;
    }
}

void append_encoded(void* bytes, void* data, int size) {
    static_cast<std::string*>(bytes)->append(static_cast<const char*>(data), size);
}

}  // namespace

Result<Image> decode_image(std::string_view bytes, std::size_t max_bytes) {
    if (bytes.size() > INT_MAX) return too_large();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const int size = static_cast<int>(bytes.size());

    Image image;
    const bool is_webp =
        bytes.starts_with("RIFF") && WebPGetInfo(data, size, &image.width, &image.height);
    if (!is_webp && !stbi_info_from_memory(data, size, &image.width, &image.height, nullptr)) {
        return fail("no es una imagen PNG, JPEG, WebP, GIF ni BMP");
    }
    if (pixel_bytes(image) > max_bytes) return too_large();
    return is_webp ? decode_webp(data, size, image) : decode_with_stb(data, size, image);
}

Result<std::string> encode_png(const Image& image) {
    std::string bytes;
    if (!is_complete(image) ||
        !stbi_write_png_to_func(append_encoded, &bytes, image.width, image.height, Image::CHANNELS,
                                image.pixels.data(), 0)) {
        return not_encoded();
    }
    return bytes;
}

Result<std::string> encode_jpeg(Image image, int quality) {
    if (!is_complete(image)) return not_encoded();
    if (image.width > JPEG_MAX_SIDE || image.height > JPEG_MAX_SIDE) return too_large();
    lay_on_white(image);
    std::string bytes;
    if (!stbi_write_jpg_to_func(append_encoded, &bytes, image.width, image.height, Image::CHANNELS,
                                image.pixels.data(), quality)) {
        return not_encoded();
    }
    return bytes;
}

}  // namespace quilora
