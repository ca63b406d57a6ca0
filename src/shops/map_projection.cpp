/*
 * Converts positions to pixels of the world map, chooses zoom levels and lists the tiles that
 * cover a view. The centre given to tiles_in_view is in the pixels of lat_lon_to_pixel, so both
 * calls need the same zoom.
 */
#include "shops/map_projection.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "shops/distance.h"

namespace quilora {
namespace {

// What one pixel spans on the equator at zoom 0.
constexpr double EQUATOR_METRES_PER_PIXEL = 156543.03;

int tile_at(double pixel) {
    // Rounds down rather than towards zero: pixel -1 lies in tile -1, not in tile 0.
    return static_cast<int>(std::floor(pixel / TILE_SIZE));
}

}  // namespace

WorldPixel lat_lon_to_pixel(double lat, double lon, int zoom) {
    const double world = std::ldexp(TILE_SIZE, zoom);
    // The projection grows without bound towards the poles; the limit keeps the tangent and the
    // logarithm finite.
    const double angle = to_radians(std::clamp(lat, -85.0, 85.0));
    const double north = std::log(std::tan(angle) + 1 / std::cos(angle)) / std::numbers::pi;
    return {(lon + 180) / 360 * world, (1 - north) / 2 * world};
}

double pixels_per_km(double lat, int zoom) {
    return std::ldexp(1000, zoom) / (std::cos(to_radians(lat)) * EQUATOR_METRES_PER_PIXEL);
}

int zoom_for_radius(double lat, double radius_km, double half_size) {
    const double wanted = std::max(half_size, 50.0) / std::max(radius_km, 0.2);
    // Each zoom step doubles the pixels per km, so the logarithm of the ratio to zoom 0 is the
    // zoom. At latitude 20, 8 km in 300 pixels want 37.5 pixels per km against 0.0068, which gives
    // 12.4 and so zoom 12.
    const double zoom = std::floor(std::log2(wanted / pixels_per_km(lat, 0)));
    // Converting a NaN to int is undefined, so it becomes 0 first and ends as zoom 10.
    return static_cast<int>(std::clamp(std::isnan(zoom) ? 0 : zoom, 10.0, 18.0));
}

int map_zoom(const GeoPlace& place, std::span<const NearbyShop> shops, double half_size,
             int zoom_offset) {
    double farthest = 0.8;
    for (const NearbyShop& shop : shops) farthest = std::fmax(farthest, shop.distancia_km);
    return std::clamp(zoom_for_radius(place.lat, farthest * 1.15, half_size) + zoom_offset, 3, 19);
}

std::vector<MapTile> tiles_in_view(WorldPixel center, double width, double height, int zoom) {
    const int side = 1 << zoom;
    // Also true of a centre that is not a number.
    if (!(std::abs(center.x) + std::abs(center.y) <= 2.0 * side * TILE_SIZE)) return {};

    std::vector<MapTile> tiles;
    const int last_row = std::min(tile_at(center.y + height / 2), side - 1);
    const int last_column = tile_at(center.x + width / 2);
    for (int row = std::max(tile_at(center.y - height / 2), 0); row <= last_row; ++row) {
        for (int column = tile_at(center.x - width / 2); column <= last_column; ++column) {
            // Columns wrap around the world while rows stop at its edges. At zoom 3, column -1
            // loads tile 7 but is drawn at x = -256.
            tiles.push_back({(column % side + side) % side,
                             row,
                             {1.0 * column * TILE_SIZE, 1.0 * row * TILE_SIZE}});
        }
    }
    return tiles;
}

std::string tile_url(const Services& services, int zoom, int column, int row) {
    return fmt::format("{}/{}/{}/{}.png", services.map_tiles, zoom, column, row);
}

}  // namespace quilora
