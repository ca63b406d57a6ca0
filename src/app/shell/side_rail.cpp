/*
 * Draws the strip at the window's left edge: the logo, a button for each tab and the theme switch
 * at the bottom. All buttons go through `show_rail_button`, which paints the background and label
 * and leaves the icon to a callback. Clicks act directly on `app.tab` or the theme, and the rail
 * keeps no state of its own.
 */
#include "app/shell/side_rail.h"

#include <array>
#include <cmath>
#include <numbers>

#include "app/logo.h"
#include "app/saving.h"
#include "app/theme.h"

namespace quilora {
namespace {

struct TabButton {
    std::string_view icon;
    std::string_view label;
    Tab tab;
};

// The buttons appear in this order. The array's size also sets the button height in
// `show_side_rail`, so it must match the number of entries.
constexpr std::array<TabButton, 10> TAB_BUTTONS = {{{"✨", "Asistente", Tab::Asistente},
                                                    {"🔍", "Buscar", Tab::Buscar},
                                                    {"📋", "Roles", Tab::Roles},
                                                    {"🏪", "Tiendas", Tab::Tiendas},
                                                    {"📍", "Cerca", Tab::Cerca},
                                                    {"💲", "Presupuesto", Tab::Presupuesto},
                                                    {"📈", "Historial", Tab::Historial},
                                                    {"🔁", "Pedidos", Tab::Pedidos},
                                                    {"☎", "Proveedores", Tab::Proveedores},
                                                    {"⚙", "Fuentes", Tab::Fuentes}}};

constexpr float RAIL_WIDTH = 76;
constexpr float LOGO_SIZE = 40;
constexpr float MARGIN = 14;

struct RailButton {
    std::string_view label;
    float height = 0;
    bool current = false;
};

// `paint_icon` gets a point 8 above the button's middle and the label sits 13 below it. The icon
// is painted after the background, so a callback can add things on top, as the budget's count
// does. The colour passed is the accent for the current button.
Response show_rail_button(Ui& ui, const RailButton& button,
                          FunctionRef<void(const Painter&, Vec2 center, Color)> paint_icon) {
    const Palette& colors = palette();
    const Color color = button.current ? colors.accent : colors.text_secondary;
    const auto paint = [&](const Painter& painter) {
        // The current button keeps its own fill when hovered; the others light up only under the
        // pointer.
        if (button.current || painter.hovered) {
            painter.fill(painter.area.inset({1, 2}),
                         button.current ? colors.rail_selected : colors.field_fill, 12);
        }
        const Vec2 center = painter.area.center();
        paint_icon(painter, center - Vec2{0, 8}, color);
        painter.text(center + Vec2{0, 13}, button.label, {.size = 10, .color = color});
    };
    return ui.canvas({.size = {RAIL_WIDTH - 6, button.height}, .name = button.label}, paint);
}

// At the button's top right corner.
void paint_line_count(const Painter& painter, std::size_t lines) {
    const std::string count = std::to_string(lines);
    const Text style{.size = 10, .color = palette().on_accent, .strong = true};
    const Vec2 center = {painter.area.max.x - 14, painter.area.min.y + 8};
    // Never narrower than the badge is high, so a short count sits in a circle of 16. A text 14
    // wide gives a badge of 20 with round ends.
    const float width = std::max(painter.measure(count, style).x + 6, 16.0f);
    painter.fill(Rect::around(center, {width, 16}), palette().warning, 8);
    painter.text(center, count, style);
}

void show_tab_strip(Ui& ui, App& app, float height) {
    for (const TabButton& button : TAB_BUTTONS) {
        const auto paint_icon = [&](const Painter& painter, Vec2 center, Color color) {
            painter.text(center, button.icon, {.size = 18, .color = color});
            // The count shows only on the budget button, and only when the budget has lines.
            if (button.tab == Tab::Presupuesto && !app.presupuesto.empty()) {
                paint_line_count(painter, app.presupuesto.size());
            }
        };
        if (show_rail_button(ui, {button.label, height, app.tab == button.tab}, paint_icon)
                .clicked) {
            // Buttons already drawn in this pass keep their old look; the whole strip agrees again
            // in the next frame.
            app.tab = button.tab;
        }
    }
}

void paint_moon(const Painter& painter, Vec2 center) {
    painter.circle(center, 8, palette().text_secondary);
    // A second circle, shifted up and to the right, covers part of the first and leaves a
    // crescent. It must have the colour lying behind it, which changes when the button is hovered.
    painter.circle(center + Vec2{4, -3}, 7,
                   painter.hovered ? palette().field_fill : palette().rail_fill);
}

void paint_sun(const Painter& painter, Vec2 center) {
    painter.circle(center, 5, palette().warning);
    // Eight rays, 45 degrees apart: number 2 stands at 90 degrees. They run from 7.5 to 10 from
    // the centre, which leaves a gap around the disc of radius 5.
    for (int eighth = 0; eighth < 8; ++eighth) {
        const float angle = static_cast<float>(eighth) * std::numbers::pi_v<float> / 4;
        const Vec2 ray = {std::cos(angle), std::sin(angle)};
        painter.line(center + ray * 7.5f, center + ray * 10, palette().warning, 1.6f);
    }
}

// Shows the theme that a click switches to.
void show_theme_switch(Ui& ui, App& app, float height) {
    // Read once, so that the icon, label and tooltip agree and the click switches to the opposite
    // theme.
    const bool light = is_light_theme();
    const auto paint_icon = [&](const Painter& painter, Vec2 center, Color) {
        (light ? paint_moon : paint_sun)(painter, center);
    };
    if (show_rail_button(ui, {light ? "Noche" : "Día", height}, paint_icon)
            .tooltip(light ? "Cambiar a modo noche" : "Cambiar a modo día")
            .clicked) {
        // Applied before saving, because the saved session asks `is_light_theme()` for its value.
        apply_theme(!light);
        save_session(app);
    }
}

}  // namespace

void show_side_rail(Ui& ui, App& app) {
    const Box rail{.width = RAIL_WIDTH,
                   .height = FILL,
                   .gap = 0,
                   .align = Align::Center,
                   .padding = {0, MARGIN, 0, MARGIN / 2},
                   .fill = palette().rail_fill,
                   .stroke = palette().rail_border};
    ui.column(rail, [&] {
        show_logo(ui, LOGO_SIZE);
        ui.space(MARGIN);
        // A low window gets lower buttons, so that all of them stay in reach.
        const float height =
            std::min(std::floor(ui.available().y / (TAB_BUTTONS.size() + 1)), 56.0f);
        // The height shares the space left among ten tabs and the switch: 550 gives 50 each, while
        // 700 would give 63 and is held at 56.
        show_tab_strip(ui, app, height);
        // Takes up the spare height, which puts the theme switch at the bottom.
        ui.spacer();
        show_theme_switch(ui, app, height);
    });
}

}  // namespace quilora
