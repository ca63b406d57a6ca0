#include "app/logo.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace quilora {
namespace {

// The logo is the same in both themes, and is drawn on a square of 120 units.
constexpr Color TILE = rgb(15, 122, 74);
constexpr Color LETTERS = rgb(250, 243, 239);
constexpr Color CART = rgb(255, 209, 102);

std::vector<Vec2> oval(Vec2 center, Vec2 radius) {
    constexpr int STEPS = 48;
    std::vector<Vec2> points;
    // One step more than a turn closes it without a seam.
    for (int step = 0; step <= STEPS + 1; ++step) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(step) / STEPS;
        points.push_back(center + Vec2{radius.x * std::cos(angle), radius.y * std::sin(angle)});
    }
    return points;
}

void paint_logo(const Painter& painter) {
    const float unit = painter.area.width() / 120;
    const auto dot = [&](Vec2 center, float radius, Color color) {
        painter.circle(painter.area.min + center * unit, radius * unit, color);
    };
    const auto stroke = [&](std::vector<Vec2> points, float width, Color color) {
        dot(points.front(), width / 2, color);
        dot(points.back(), width / 2, color);
        for (Vec2& point : points) point = painter.area.min + point * unit;
        painter.path(points, color, width * unit);
    };
    painter.fill(painter.area, TILE, 20 * unit);
    stroke(oval({38, 46}, {14, 22}), 9, LETTERS);
    stroke({{40, 58}, {50, 74}}, 9, LETTERS);
    stroke({{65, 26}, {91, 68}}, 9, LETTERS);
    stroke({{91, 26}, {65, 68}}, 9, LETTERS);
    stroke({{66, 80}, {72, 80}, {76, 96}, {94, 96}, {98, 86}, {74, 86}}, 4, CART);
    dot({80, 103}, 3.5f, CART);
    dot({92, 103}, 3.5f, CART);
}

}  // namespace

void show_logo(Ui& ui, float size) {
    ui.canvas({.size = {size, size}}, [](const Painter& painter) { paint_logo(painter); });
}

}  // namespace quilora
