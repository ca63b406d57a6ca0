/*
 * Draws an interactive map centred on the user's place, with tiles, a one-kilometre ring, shop
 * markers and buttons, and turns the pointer into a tooltip and a selected shop. show_map calls
 * show_place only when app.place is set, and the helpers that dereference it rely on that. Each
 * pass works out one Viewport from the place, the marked shops and app.map_view.zoom_offset, and
 * the tiles, ring and markers all follow its zoom. Painting order is layering order: tiles, ring,
 * rounded corners, user, markers, then buttons.
 */
#include "shops/screens/map.h"

#include <array>
#include <cmath>

#include "app/links.h"
#include "app/photo_cache.h"
#include "app/widgets.h"
#include "base/text.h"
#include "model/money.h"
#include "shops/contact_links.h"
#include "shops/distance.h"
#include "shops/map_projection.h"
#include "shops/screens/map_markers.h"

namespace quilora {
namespace {

constexpr std::size_t MOST_MARKERS = 18;
constexpr float CORNER_RADIUS = 10;
constexpr float WHEEL_STEP = 30;

// The piece of the world that the map shows.
struct Viewport {
    Rect area;
    int zoom = 0;
    WorldPixel center;

    // Positions are taken relative to the centre, so the place itself lands on area.center() and a
    // pixel 50 to its right lands 50 to the right on screen. The subtraction comes before the cast
    // to float, because the differences are small while world coordinates grow with the zoom.
    Vec2 point_of(WorldPixel pixel) const {
        return area.center() +
               Vec2{static_cast<float>(pixel.x - center.x), static_cast<float>(pixel.y - center.y)};
    }
};

// Where the things that lie over the map go.
struct Overlays {
    // The zoom strip is 98 high: three buttons of 30 with gaps of 4, matching the offsets 0, 34
    // and 68 in show_overlays. Marker labels keep clear of these rectangles, so a button that
    // grows must grow its rectangle here too.
    explicit Overlays(Rect area)
        : zoom_buttons(Rect::at({area.max.x - 38, area.min.y + 8}, {30, 98})),
          attribution(Rect::at({area.min.x + 6, area.max.y - 22}, {98, 16})),
          maps_button(Rect::at(area.max - Vec2{164, 32}, {156, 24})) {}

    Rect zoom_buttons;
    Rect attribution;
    Rect maps_button;
};

// Takes the front of the list, so an index into this span is also an index into app.nearby_shops.
// The span points into that vector and must not be used after the vector changes.
std::span<const NearbyShop> marked_shops(const App& app) {
    return std::span(app.nearby_shops).first(std::min(app.nearby_shops.size(), MOST_MARKERS));
}

Viewport viewport_of(const App& app, Rect area) {
    // The radius given to map_zoom is half the shorter side less a margin of 16, so an area of 400
    // by 300 gives 134.
    const int zoom =
        map_zoom(*app.place, marked_shops(app), std::min(area.width(), area.height()) / 2 - 16,
                 app.map_view.zoom_offset);
    return {area, zoom, lat_lon_to_pixel(app.place->lat, app.place->lon, zoom)};
}

void zoom_with_wheel(Ui& ui, MapView& view) {
    const float wheel = ui.take_wheel();
    // A wheel value beyond 30 either way moves the zoom by exactly one step, however large it is:
    // 31 and 120 both add 1, while 30 does nothing.
    if (std::abs(wheel) > WHEEL_STEP) view.zoom_offset += wheel > 0 ? 1 : -1;
}

// A hint of streets, for where tiles are missing.
void paint_background_lines(const Painter& painter) {
    const Rect area = painter.area;
    for (float x = area.min.x + 18; x < area.max.x; x += 46) {
        painter.line({x, area.min.y}, {x + 12, area.max.y}, palette().map_lines);
    }
    for (float y = area.min.y + 22; y < area.max.y; y += 40) {
        painter.line({area.min.x, y}, {area.max.x, y - 8}, palette().map_lines);
    }
}

void paint_tiles(Ui& ui, App& app, const Painter& painter, const Viewport& view) {
    // Demo and screenshot runs go without tiles, and the background lines show instead.
    if (app.demo_mode || app.screenshot_path) return;
    for (const MapTile& tile :
         tiles_in_view(view.center, view.area.width(), view.area.height(), view.zoom)) {
        const std::string address = tile_url(app.services, view.zoom, tile.column, tile.row);
        if (const auto texture = get_photo_texture(ui, app, address, PhotoKind::MapTile)) {
            painter.image(Rect::at(view.point_of(tile.corner), {TILE_SIZE, TILE_SIZE}), *texture, 0,
                          palette().map_tint);
        }
    }
}

// Nothing clips to a round corner, so the card's colour is painted over what sticks out.
void round_corners(const Painter& painter) {
    constexpr float COVER = 6;
    painter.outline(painter.area.inset(-COVER), palette().card_fill, CORNER_RADIUS + COVER, COVER);
}

// Gives the room that its text takes.
Rect paint_kilometre_ring(const Painter& painter, float radius) {
    // A ring with a radius of 20 or less, or at least as large as the area's width, is not drawn,
    // and the room returned for its caption is empty.
    if (!(radius > 20 && radius < painter.area.width())) return {};
    const Vec2 center = painter.area.center();
    // 64 steps of 5.625 degrees need 65 points: the last one repeats the first and closes the
    // circle.
    std::array<Vec2, 65> circle;
    for (std::size_t i = 0; i < circle.size(); ++i) {
        const auto angle = static_cast<float>(to_radians(360.0 / 64) * static_cast<double>(i));
        circle[i] = center + Vec2{std::cos(angle), std::sin(angle)} * radius;
    }
    painter.dashed_path(circle, palette().map_ring, 1.5f, 5, 4);

    const Rect caption = Rect::around(center - Vec2{0, radius + 10}, {32, 14});
    painter.fill(caption, palette().plot_fill, 4);
    painter.text(caption.center(), "1 km", secondary_text(10));
    return caption;
}

Rect paint_user_place(const Painter& painter) {
    painter.circle(painter.area.center(), 9, palette().white);
    painter.circle(painter.area.center(), 6, palette().info);
    return Rect::around(painter.area.center(), {16, 16});
}

std::vector<MapMarker> collect_markers(const App& app, const Viewport& view,
                                       const ShopCosts& costs) {
    std::vector<MapMarker> markers;
    const std::span<const NearbyShop> shops = marked_shops(app);
    for (std::size_t i = 0; i < shops.size(); ++i) {
        const Vec2 point = view.point_of(lat_lon_to_pixel(shops[i].lat, shops[i].lon, view.zoom));
        // Shops outside the area are skipped, so a marker's position in the result can differ from
        // its shop's index; the shop field keeps the real one.
        if (!view.area.contains(point)) continue;
        // Costs are matched by name alone, so two nearby shops with the same name show the same
        // cost.
        const auto cost = costs.find(shops[i].nombre);
        const bool priced = cost != costs.end();
        markers.push_back(
            {.shop = i,
             .point = point,
             .text = priced ? format_currency(cost->second) : truncate_text(shops[i].nombre, 12),
             .priced = priced,
             .selected = app.selected_map_shop == i});
    }
    return markers;
}

// True while the pointer is on one of its buttons.
bool show_overlays(Ui& ui, App& app, const Painter& painter, const Overlays& overlays) {
    painter.fill(overlays.attribution, palette().card_fill, 4);
    painter.text(overlays.attribution.center(), "© OpenStreetMap", secondary_text(10));

    bool hovered = false;
    const auto button = [&](std::string_view text, float size, Rect room) {
        Response response;
        ui.place(room, [&] {
            response = ui.button(text, {.size = size,
                                        .fill = palette().card_fill,
                                        .padding = {},
                                        .min_size = room.size()});
        });
        hovered |= response.hovered;
        return response;
    };
    const auto zoom_button = [&](std::string_view text, float top) {
        return button(text, 16, Rect::at(overlays.zoom_buttons.min + Vec2{0, top}, {30, 30}));
    };
    if (button("Abrir en Google Maps ↗", 12, overlays.maps_button).clicked) {
        open_link(app, maps_area_link(app.services, *app.place));
    }
    int& offset = app.map_view.zoom_offset;
    if (zoom_button("+", 0).clicked) ++offset;
    if (zoom_button("−", 34).clicked) --offset;
    // The reset button exists only while the zoom is shifted. The offset is read after the two
    // clicks above, so a click on + from 0 brings it up in the same pass.
    if (offset != 0 && zoom_button("⟲", 68).tooltip("Volver al zoom normal").clicked) offset = 0;
    return hovered;
}

// Gives the shop under the pointer.
std::optional<std::size_t> show_place(Ui& ui, App& app, const Painter& painter,
                                      const ShopCosts& costs) {
    // The wheel is taken before the viewport is computed, so its step counts in this pass; the
    // zoom buttons are handled after the painting and take effect in the next one.
    if (painter.hovered) zoom_with_wheel(ui, app.map_view);
    const Viewport view = viewport_of(app, painter.area);
    paint_background_lines(painter);
    paint_tiles(ui, app, painter, view);
    const Rect ring_caption =
        paint_kilometre_ring(painter, static_cast<float>(pixels_per_km(app.place->lat, view.zoom)));
    round_corners(painter);
    const Rect user = paint_user_place(painter);

    const Overlays overlays(painter.area);
    std::vector<MapMarker> markers = collect_markers(app, view, costs);
    place_marker_labels(
        painter, markers,
        {ring_caption, user, overlays.zoom_buttons, overlays.attribution, overlays.maps_button});
    paint_markers(painter, markers);

    const bool on_button = show_overlays(ui, app, painter, overlays);
    // A pointer on a button gives no shop, even with a marker beneath it, so pressing a button
    // cannot also select a shop in show_map.
    if (on_button || !painter.hovered || !ui.pointer()) return std::nullopt;
    return find_pointed_shop(markers, *ui.pointer());
}

void show_shop_tooltip(Ui& ui, const NearbyShop& shop) {
    ui.tooltip([&] {
        ui.label(shop.nombre, {.size = 13, .strong = true});
        const std::string distance = distance_label(shop.distancia_km);
        ui.label(join_non_empty({distance, shop.direccion}, " · "), secondary_text(12));
        if (!shop.telefono.empty()) ui.label("Tel. " + shop.telefono, secondary_text(12));
    });
}

}  // namespace

void show_map(Ui& ui, App& app, Vec2 size, const ShopCosts& costs) {
    std::optional<std::size_t> pointed;
    const Response map = ui.column({.clickable = true}, [&] {
        ui.canvas({.size = size}, [&](const Painter& painter) {
            painter.fill(painter.area, palette().plot_fill, CORNER_RADIUS);
            if (app.place) {
                pointed = show_place(ui, app, painter, costs);
            } else {
                painter.text(painter.area.center(), "Prende tu ubicación para ver el mapa",
                             secondary_text(13));
            }
        });
    });
    if (!pointed) return;
    show_shop_tooltip(ui, app.nearby_shops[*pointed]);
    // A click on empty map has already returned above, so the earlier selection stays.
    if (map.clicked) app.selected_map_shop = pointed;
}

}  // namespace quilora
