/*
 * Times single frames of the app with a full history and a long budget in memory. Each benchmark
 * first calls open_filled, which starts the driver on one tab, writes the products straight into
 * the app's state and draws one frame. The timed loops then draw further frames, either with
 * nothing changed or after a change of prices or of filter text.
 */
#include <benchmark/benchmark.h>

#include "app/history_rows.h"
#include "base/dates.h"
#include "window/app_driver.h"

// Frames of the budget with 1,000 lines and of the history with 20,000 products.
namespace quilora::test {
namespace {

constexpr int PRODUCTS = 20'000;
constexpr int LINES = 1000;
constexpr int STORES = 25;
constexpr int POINTS = 10;
// Has to stay at or below LINES, since the offers are built from the first budget lines.
constexpr int OFFERS_PER_ANSWER = 50;

void open_filled(AppDriver& driver, std::string tab) {
    driver.start({.tab = std::move(tab)});
    driver.finish_jobs();
    App& app = driver.app();
    const Day today = *parse_day(today_iso());
    for (int number = 0; number < PRODUCTS; ++number) {
        const std::string url = fmt::format("https://tienda.example/p/tornillo-{}", number);
        Entry& entry = app.history.items[url];
        entry.title = fmt::format("Tornillo para madera 1 1/2\" cabeza cónica {}", number);
        entry.source = fmt::format("Ferretería {}", number % STORES);
        // Ages run downwards so that the points are stored oldest first. Product 8 ends 3 days ago
        // (8 % 5) and falls by 1 a day (8 % 7), from 109 to 100; every seventh product keeps a
        // flat price of 100.
        for (int age = POINTS - 1; age >= 0; --age) {
            entry.points.push_back(
                {format_day(today - age - number % 5), 100.0 + age * (number % 7)});
        }
        // The first 1,000 products are budget lines too, with the same title, store and address as
        // their history entry.
        if (number >= LINES) continue;
        app.presupuesto.push_back({.item = entry.title,
                                   .store = entry.source,
                                   .pack = 100,
                                   .packs = 2,
                                   .price_pack = 129.5,
                                   .url = url,
                                   .fetched = now_label()});
    }
    // The entries went into the map directly, so the revision is raised by hand.
    ++app.history_revision;
    driver.window.set_observed(false);
    // Drawn here so that the cost of the first frame stays out of the timed loops.
    driver.frame();
}

void page_frame(benchmark::State& state, const char* tab) {
    AppDriver driver;
    open_filled(driver, tab);
    for (auto _ : state) driver.frame();
}

void historial_frame_after_new_prices(benchmark::State& state) {
    AppDriver driver;
    open_filled(driver, "historial");
    App& app = driver.app();
    std::vector<Offer> offers;
    for (const BudgetLine& line : std::span(app.presupuesto).first(OFFERS_PER_ANSWER)) {
        offers.push_back({.name = line.item, .price = 99, .url = line.url, .store = line.store});
    }
    for (auto _ : state) {
        // Recording and noting the offers count towards the time, along with the frame.
        record_prices_today(app.history, offers);
        note_recorded_offers(app, offers);
        driver.frame();
    }
}

void historial_frame_after_a_key_in_the_filter(benchmark::State& state) {
    AppDriver driver;
    open_filled(driver, "historial");
    for (auto _ : state) {
        std::string& filter = driver.app().history_filter;
        // The text differs from that of the frame before on every round, so no frame sees an
        // unchanged filter. It starts with "conica 1", whatever the filter held.
        filter = filter == "conica 1" ? "conica 12" : "conica 1";
        driver.frame();
    }
}

BENCHMARK_CAPTURE(page_frame, presupuesto, "presupuesto")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(page_frame, historial, "historial")->Unit(benchmark::kMillisecond);
BENCHMARK(historial_frame_after_new_prices)->Unit(benchmark::kMillisecond);
BENCHMARK(historial_frame_after_a_key_in_the_filter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quilora::test
