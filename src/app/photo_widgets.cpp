/*
 * Draws a photo, or a short text in its place, on a filled background. Asking for the texture
 * while painting is also what starts the download, so these widgets need no separate loading step.
 * When no texture comes back, `has_no_photo` tells a photo that will not come from one that is
 * still loading.
 */
#include "app/photo_widgets.h"

#include "app/photo_cache.h"
#include "app/theme.h"

namespace quilora {
namespace {

bool has_no_photo(const App& app, const std::string& address) {
    // An empty address never starts a download and so never fails; without the first test it would
    // show as loading for good.
    return address.empty() || is_photo_failed(app, address);
}

float fit_factor(Vec2 picture, Vec2 room) {
    // The smaller ratio keeps the whole picture inside the room: 400 by 200 in 100 by 100 gives
    // min(0.25, 0.5) = 0.25, so 100 by 50.
    return std::min(room.x / picture.x, room.y / picture.y);
}

void paint_picture(const Painter& painter, Texture texture, float factor, float radius) {
    painter.image(Rect::around(painter.area.center(), texture.size * factor), texture, radius);
}

}  // namespace

void show_photo(Ui& ui, App& app, const std::string& address, Vec2 size) {
    ui.canvas({.size = size}, [&](const Painter& painter) {
        painter.fill(painter.area, palette().photo_fill, 10);
        if (const std::optional<Texture> texture = get_photo_texture(ui, app, address)) {
            // The factor has no upper limit here, so a small picture is enlarged to the frame.
            paint_picture(painter, *texture,
                          fit_factor(texture->size, painter.area.inset(6).size()), 6);
        } else {
            painter.text(
                painter.area.center(),
                has_no_photo(app, address) ? "Esta tienda no mostró foto" : "Cargando foto…",
                {.size = 12, .color = palette().photo_text});
        }
    });
}

Response show_photo_cell(Ui& ui, App& app, const std::string& address, float size) {
    return ui.canvas({.size = {size, size}, .name = "Foto"}, [&](const Painter& painter) {
        painter.fill(painter.area, palette().field_fill, 6);
        if (const std::optional<Texture> texture = get_photo_texture(ui, app, address)) {
            // Never enlarged: a picture of 30 by 30 in a cell of 60 gets 0.98 × min(2, 1), about
            // 29 a side.
            paint_picture(painter, *texture,
                          0.98f * std::min(fit_factor(texture->size, painter.area.size()), 1.0f),
                          5);
        } else {
            painter.text(painter.area.center(), has_no_photo(app, address) ? "sin foto" : "…",
                         {.size = 9, .color = palette().text_muted});
        }
        if (painter.hovered && !address.empty()) painter.outline(painter.area, palette().accent, 6);
    });
}

}  // namespace quilora
