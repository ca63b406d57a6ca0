#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/places.h"
#include "net/services.h"

// Web Mercator, as tile servers use it: at zoom z the world is a square of 2^z tiles a side.
namespace quilora {

inline constexpr int TILE_SIZE = 256;

// From the world's north-west corner, eastwards and southwards.
struct WorldPixel {
    double x = 0;
    double y = 0;
};

struct MapTile {
    int column = 0;
    int row = 0;
    // Where it is drawn, which is beyond the world's edge when the map wraps around.
    WorldPixel corner;
};

WorldPixel lat_lon_to_pixel(double lat, double lon, int zoom);
double pixels_per_km(double lat, int zoom);

// The closest zoom, from 10 to 18, at which the radius fits in `half_size` pixels.
int zoom_for_radius(double lat, double radius_km, double half_size);
// The zoom that shows all the shops around the place, moved by the user's steps.
int map_zoom(const GeoPlace& place, std::span<const NearbyShop> shops, double half_size,
             int zoom_offset);

std::vector<MapTile> tiles_in_view(WorldPixel center, double width, double height, int zoom);
std::string tile_url(const Services& services, int zoom, int column, int row);

}  // namespace quilora
