#include "shops/map_projection.h"

#include <gmock/gmock.h>

#include <cmath>

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(MapProjection, PutsAPlaceOnItsTile) {
    const WorldPixel zocalo = lat_lon_to_pixel(19.4326, -99.1332, 15);

    EXPECT_NEAR(zocalo.x / TILE_SIZE, 7360.68, 0.01);
    EXPECT_NEAR(zocalo.y / TILE_SIZE, 14580.28, 0.01);
    EXPECT_EQ(lat_lon_to_pixel(89, 0, 3).y, lat_lon_to_pixel(85, 0, 3).y);
    EXPECT_NEAR(pixels_per_km(19, 14), 110.7, 0.1);
}

TEST(MapProjection, ZoomsToTheFarthestShopWithinItsLimits) {
    const struct {
        double km;
        double half_size;
        int offset;
        int zoom;
    } cases[] = {{0.1, 250, 0, 15},  {NAN, 250, 0, 15}, {12, 250, 0, 11},   {400, 250, 0, 10},
                 {0.1, 9000, 0, 18}, {0.1, -5, 0, 12},  {0.1, 250, 10, 19}, {0.1, 250, -40, 3}};
    for (const auto& [km, half_size, offset, zoom] : cases) {
        const NearbyShop shops[] = {{.distancia_km = km}};
        EXPECT_EQ(map_zoom({.lat = 19.43}, shops, half_size, offset), zoom) << km;
    }
}

TEST(MapProjection, TilesWrapAroundTheWorldButNotOverThePole) {
    std::vector<std::pair<int, int>> tiles;
    for (const MapTile& tile : tiles_in_view({10, 10}, 100, 600, 3)) {
        tiles.emplace_back(tile.column, tile.row);
        EXPECT_EQ(tile.corner.x, tile.column == 7 ? -TILE_SIZE : 0);
    }

    EXPECT_THAT(tiles, ElementsAre(Pair(7, 0), Pair(0, 0), Pair(7, 1), Pair(0, 1)));
    EXPECT_TRUE(tiles_in_view({NAN, 10}, 100, 100, 3).empty());
}

}  // namespace
}  // namespace quilora::test
