/*
 * Times frames of the shop and supplier tabs with far more content than the demo data holds. Each
 * benchmark starts the driver with that data and enlarges it in the app's state. Most then go
 * through draw_frames, which draws one frame before the clock starts, while the typing benchmark
 * times key input.
 */
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "shops/price_list.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

std::string long_price_list() {
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        // Prices go from 20.50 to 319.50 and start over every 300 lines.
        text += fmt::format("Tornillo para madera modelo {} caja 100 ${}.50\n", i, 20 + i % 300);
    }
    return text;
}

void paste_long_price_list(AppDriver& driver) {
    driver.start({.tab = "proveedor", .demo = true});
    driver.app().supplier_form->paste_text = long_price_list();
    driver.frame();
    // The click names the field by its text, so the frame before it has to have drawn that text.
    driver.click(long_price_list());
}

void draw_frames(benchmark::State& state, AppDriver& driver) {
    driver.window.set_observed(false);
    driver.frame();
    for (auto _ : state) driver.frame();
}

void nearby_frame_with_100_shops(benchmark::State& state) {
    AppDriver driver;
    driver.start({.tab = "cerca", .demo = true});
    std::vector<NearbyShop>& shops = driver.app().nearby_shops;
    while (shops.size() < 100) {
        // Copies the first four shops in turn, so the demo needs at least four. Each copy moves
        // further east: the one added at size 50 repeats shop 2, shifted by 0.015 degrees.
        NearbyShop shop = shops[shops.size() % 4];
        shop.lon += 0.0003 * static_cast<double>(shops.size());
        shops.push_back(shop);
    }
    draw_frames(state, driver);
}

void suppliers_frame_with_100_local_shops_and_5000_lines(benchmark::State& state) {
    AppDriver driver;
    driver.start({.tab = "proveedores", .demo = true});
    App& app = driver.app();
    // Filled up with copies of the first one, which must exist.
    app.locales.resize(100, app.locales.front());
    app.proveedores[0].productos = parse_price_list(long_price_list());
    // Comes after the price list is set, so that the form holds the 5,000 lines too.
    app.supplier_form = {.index = 0, .supplier = app.proveedores[0]};
    draw_frames(state, driver);
}

void supplier_frame_with_5000_pasted_lines(benchmark::State& state) {
    AppDriver driver;
    paste_long_price_list(driver);
    draw_frames(state, driver);
}

void typing_into_5000_pasted_lines(benchmark::State& state) {
    AppDriver driver;
    paste_long_price_list(driver);
    driver.window.set_observed(false);
    // The letters stay in the field, so the text grows by one on every round.
    for (auto _ : state) driver.type("a");
}

BENCHMARK(nearby_frame_with_100_shops)->Unit(benchmark::kMillisecond);
BENCHMARK(suppliers_frame_with_100_local_shops_and_5000_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(supplier_frame_with_5000_pasted_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(typing_into_5000_pasted_lines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quilora::test
