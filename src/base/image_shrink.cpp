/*
 * Shrinks a picture by working out, once per axis, which old pixels feed each new one and with
 * what weight. For each new row the old rows are first mixed into one row of floats, which is then
 * mixed column by column into finished pixels. Colours stay multiplied by alpha through both steps
 * and are divided by it only when a pixel is written.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/image.h"

namespace quilora {
namespace {

// Colours are weighted by alpha while they are mixed, so that what is invisible tints nothing.
struct Mix {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;

    void add(const Mix& other, float weight) {
        red += other.red * weight;
        green += other.green * weight;
        blue += other.blue * weight;
        alpha += other.alpha * weight;
    }
};

Mix to_mix(const std::uint8_t* pixel) {
    const float alpha = pixel[3];
    return {pixel[0] * alpha, pixel[1] * alpha, pixel[2] * alpha, alpha};
}

void append_pixel(std::vector<std::uint8_t>& pixels, const Mix& mix) {
    // A fully transparent mix has no colour to recover and would divide by zero, so it becomes all
    // zeros. Half opaque red and half clear gives alpha 128 with red still at 255.
    const float scale = mix.alpha > 0 ? 1 / mix.alpha : 0;
    for (const float value : {mix.red * scale, mix.green * scale, mix.blue * scale, mix.alpha}) {
        pixels.push_back(static_cast<std::uint8_t>(std::min(value + 0.5f, 255.0f)));
    }
}

// The old rows or columns that make one new one, with weights that add up to 1.
struct Span {
    std::size_t first = 0;
    std::vector<float> weights;
};

// `distance` is between the centres of an old pixel and a new one, which is `ratio` old ones wide.
double weight_at(double distance, double ratio, ShrinkFilter filter) {
    // The area filter measures how much of the old pixel lies under the new one: at ratio 2.5,
    // distances of 0.25, 0.75 and 1.25 give 1, 1 and 0.5.
    return filter == ShrinkFilter::Triangle ? std::max(1 - distance / ratio, 0.0)
                                            : std::clamp(ratio / 2 + 0.5 - distance, 0.0, 1.0);
}

std::vector<Span> plan_spans(int old_size, int new_size, ShrinkFilter filter) {
    const double ratio = static_cast<double>(old_size) / new_size;
    const double reach = filter == ShrinkFilter::Triangle ? ratio : ratio / 2;
    std::vector<Span> spans(new_size);
    for (int index = 0; index < new_size; ++index) {
        const double centre = (index + 0.5) * ratio;
        Span& span = spans[index];
        span.first = static_cast<std::size_t>(std::max(centre - reach, 0.0));
        for (auto old = span.first; old < std::min<double>(centre + reach, old_size); ++old) {
            span.weights.push_back(weight_at(std::abs(old + 0.5 - centre), ratio, filter));
        }
        // At the picture's edges part of the reach falls outside, so the raw sum varies, and
        // dividing by it keeps the brightness even. From 4 to 2 with Triangle, the first span's
        // 0.75, 0.75 and 0.25 are divided by 1.75.
        const double total = std::accumulate(span.weights.begin(), span.weights.end(), 0.0);
        for (float& weight : span.weights) weight /= total;
    }
    return spans;
}

std::vector<Mix> mix_rows(const Image& image, const Span& rows) {
    std::vector<Mix> mixed(image.width);
    // Rows lie back to back, so the pointer runs from the end of one old row straight into the
    // next.
    const std::uint8_t* pixel = &image.pixels[rows.first * image.width * Image::CHANNELS];
    for (const float weight : rows.weights) {
        for (Mix& mix : mixed) {
            mix.add(to_mix(pixel), weight);
            pixel += Image::CHANNELS;
        }
    }
    return mixed;
}

Mix mix_columns(const std::vector<Mix>& row, const Span& columns) {
    Mix mix;
    std::size_t column = columns.first;
    for (const float weight : columns.weights) mix.add(row[column++], weight);
    return mix;
}

}  // namespace

Image shrink_to_fit(Image image, int max_side, ShrinkFilter filter) {
    const int longest = std::max(image.width, image.height);
    if (longest <= max_side) return image;
    const auto scaled = [&](double side) {
        // A long, thin picture could otherwise round its short side to 0. With a max_side of 1000,
        // 4000 x 3000 becomes 1000 x 750.
        return std::max(1, static_cast<int>(std::lround(side * max_side / longest)));
    };

    Image shrunk{.width = scaled(image.width), .height = scaled(image.height)};
    const std::vector<Span> columns = plan_spans(image.width, shrunk.width, filter);
    for (const Span& rows : plan_spans(image.height, shrunk.height, filter)) {
        const std::vector<Mix> row = mix_rows(image, rows);
        for (const Span& span : columns) append_pixel(shrunk.pixels, mix_columns(row, span));
    }
    return shrunk;
}

}  // namespace quilora
