/*
 * Draws a price series as a line on a canvas, with a tooltip for the point nearest to the pointer.
 * Prices are first mapped to positions inside an inset plot area, and the line, the dots and the
 * end labels all use those positions. The tooltip works backwards from the pointer with the same
 * insets, so both must change together. Points are spaced evenly by their order, not by the days
 * between them.
 */
#include "screens/history/price_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/widgets.h"
#include "model/money.h"

namespace quilora {
namespace {

constexpr float COMPACT_BELOW = 50;

// Needs at least two points, as the step divides by their number less one.
std::vector<Vec2> plot_points(std::span<const Point> points, Rect plot) {
    double lowest = std::numeric_limits<double>::infinity();
    double highest = 0;
    for (const Point& point : points) {
        lowest = std::fmin(lowest, point.price);
        highest = std::fmax(highest, point.price);
    }
    // A change of cents does not fill the height, and a flat series runs through the middle.
    const double span = std::max({highest - lowest, 0.02 * highest, 0.01});
    const double base = highest - lowest < 0.005 ? lowest - span / 2 : lowest;

    std::vector<Vec2> places;
    const float step = plot.width() / static_cast<float>(points.size() - 1);
    for (const Point& point : points) {
        const auto rise = static_cast<float>((point.price - base) / span);
        // places.size() is the index of the point being placed. Heights are subtracted because y
        // grows downwards.
        places.push_back({plot.min.x + step * static_cast<float>(places.size()),
                          plot.max.y - plot.height() * rise});
    }
    return places;
}

// The highest that the line gets between two abscissas.
float top_of_line(std::span<const Vec2> places, float left, float right) {
    float top = std::numeric_limits<float>::infinity();
    for (std::size_t next = 1; next < places.size(); ++next) {
        const Vec2 from = places[next - 1];
        const Vec2 to = places[next];
        if (to.x < left || from.x > right) continue;
        for (const float x : {std::max(from.x, left), std::min(to.x, right)}) {
            top = std::fmin(top, std::lerp(from.y, to.y, (x - from.x) / (to.x - from.x)));
        }
    }
    return top;
}

// The price stands clear of the line that climbs from its point.
void label_end(const Painter& painter, const Point& point, std::span<const Vec2> places, Align side,
               std::string_view today) {
    const Vec2 place = side == Align::Start ? places.front() : places.back();
    const std::string price = format_currency(point.price);
    const Text style{.size = 10};
    const float reach = painter.measure(price, style).x;
    // Looks one text width to each side, then the label goes 5 above the highest spot found.
    const float top = std::min(place.y, top_of_line(places, place.x - reach, place.x + reach));
    painter.text({place.x, top - 5}, price, style, {side, Align::End});
    painter.text({place.x, painter.area.max.y - 2}, relative_day_label(point.day, today),
                 muted_text(9), {side, Align::End});
}

// With 5 points on a plot 200 wide, a pointer 60 in gives 0.3 × 4 = 1.2, so index 1. The clamp
// sends a pointer outside the plot to the first or last point.
const Point& point_nearest(std::span<const Point> points, Rect plot, float x) {
    const float along = std::clamp((x - plot.min.x) / std::max(plot.width(), 1.f), 0.f, 1.f);
    return points[static_cast<std::size_t>(
        std::lround(along * static_cast<float>(points.size() - 1)))];
}

}  // namespace

void draw_price_chart(Ui& ui, std::span<const Point> points, Vec2 size, std::string_view today) {
    const bool compact = size.y < COMPACT_BELOW;
    const Margin insets = compact ? Margin(4) : Margin(10, 19, 10, 17);
    const Response chart = ui.canvas({.size = size}, [&](const Painter& painter) {
        painter.fill(painter.area, palette().plot_fill, 6);
        // The background is still painted for fewer than two points.
        if (points.size() < 2) return;
        const std::vector<Vec2> places = plot_points(points, painter.area.inset(insets));
        // Compares the two ends alone: a last price above the first gets the danger colour, an
        // equal or lower one the accent.
        const Color color =
            points.back().price > points.front().price ? palette().danger : palette().accent;
        painter.path(places, color, compact ? 1.5f : 2);
        if (compact) return;
        for (const Vec2 place : places) painter.circle(place, 3, color);
        label_end(painter, points.front(), places, Align::Start, today);
        label_end(painter, points.back(), places, Align::End, today);
    });

    const std::optional<Vec2> pointer = ui.pointer();
    if (!chart.hovered || !pointer || points.size() < 2) return;
    const Point& point = point_nearest(points, chart.rect.inset(insets), pointer->x);
    ui.tooltip([&] {
        ui.label(fmt::format("{} · {}", relative_day_label(point.day, today),
                             format_currency(point.price)));
    });
}

}  // namespace quilora
