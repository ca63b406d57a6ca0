/*
 * Times the search page's update with made-up offers, without a real search over the network.
 * search_frame puts all offers in place first and then draws the same state again and again.
 * answers_arriving sends the stores' results one by one through the app's job queue and draws a
 * frame after each. Both take a set-up function that turns on AI readings, filters or nothing
 * more.
 */
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/jobs.h"
#include "app/search_jobs.h"
#include "app/shell/frame.h"
#include "base/dates.h"
#include "base/lists.h"
#include "base/text.h"
#include "window/app_driver.h"

// Frames of the search page, without the renderer. One of 2,000 offers should take under 4 ms, and
// none over 16 ms while they arrive into a history of 20,000 addresses.
namespace quilora::test {
namespace {

constexpr int STORES = 20;
constexpr int OFFERS_PER_STORE = 100;
constexpr int HISTORY_STORES = 200;
constexpr int HISTORY_DAYS = 10;
constexpr int SHOPS = 60;

std::string store_name(int store) {
    return fmt::format("Ferretería Número{:02}", store);
}

// The same store number always gives the same offers, which is how the saved history and the
// arriving answers come to share addresses. Every tenth is a kit, every ninth is out of stock, and
// prices run from 20 to 919, so that filters have something to remove.
std::vector<Offer> make_offers(int store) {
    std::vector<Offer> offers;
    for (int number = 0; number < OFFERS_PER_STORE; ++number) {
        // From 1 to 301 pieces in steps of 50: offer 8 has 51. The name states the same number.
        const auto pieces = static_cast<std::uint32_t>(1 + number % 7 * 50);
        offers.push_back(
            {.name =
                 fmt::format("{} para madera 1 1/2\" de acero, modelo T{}-{}, {} piezas",
                             number % 10 ? "Tornillo" : "Kit de tornillos", store, number, pieces),
             .price = 20.0 + (store * 131 + number * 37) % 900,
             .pieces = pieces,
             .url = fmt::format("https://tienda{}.example/p/tornillo-madera-{}", store, number),
             .store = store_name(store),
             .in_stock = number % 9 != 0,
             .certified = true});
    }
    return offers;
}

void begin_search(App& app) {
    app.query = "tornillo para madera 1 1/2";
    app.cantidad = "120";
    start_search(app, false);
    // Every answer is rated afresh, as that of a new query would be.
    app.offer_ratings.reset();
    // The names must equal those under which the answers are sent.
    for (int store = 0; store < STORES; ++store) app.store_status.push_back({store_name(store)});
}

// The first 20 shops carry the names of the stores searched. Each shop is 0.001 degrees further
// north than the last, which is about 0.11 km.
void start_among_shops(AppDriver& driver) {
    driver.start();
    driver.window.set_observed(false);
    App& app = driver.app();
    app.place = {"Centro", 19.43, -99.13};
    for (int shop = 0; shop < SHOPS; ++shop) {
        app.nearby_shops.push_back({.nombre = store_name(shop),
                                    .lat = 19.43 + shop * 0.001,
                                    .lon = -99.13,
                                    .distancia_km = shop * 0.11});
    }
}

void draw_frame(AppDriver& driver) {
    driver.window.frame([&](Ui& ui) { update(ui, driver.app()); });
}

void plain(App&) {}

// Only the offers of store 0 are hidden, since every name contains its store's number. The hidden
// names are kept in lower case without accents.
void ai_reading(App& app) {
    // Ready, so that the last answer starts the review.
    app.config.ia = {.proveedor = "otra", .otra_id = "lmstudio", .otra_url = dead_url()};
    app.interpretation = {.producto = "tornillo",
                          .marca = "fiero",
                          .alternativas = {"pija", "tirafondo"},
                          .excluir = {"desarmador", "taquete", "broca", "clavo"}};
    for (const Offer& offer : make_offers(0))
        app.hidden_names.insert(fold_accents_lower(offer.name));
}

// Turns on many filters at once, together with sorting by distance. Both words of `que_diga` occur
// in every name, so that filter does its work without removing anything.
void filters(App& app) {
    app.filters = {.mayoreo = true,
                   .certificadas = true,
                   .con_existencia = true,
                   .precio_max = "$900",
                   .que_diga = "acero madera",
                   .tiendas_ocultas = {store_name(3)}};
    app.piece_filter = PieceFilter::Loose;
    app.sort_order = SortOrder::Nearest;
}

void search_frame(benchmark::State& state, void (*set_up)(App&)) {
    AppDriver driver;
    start_among_shops(driver);
    begin_search(driver.app());
    for (int store = 0; store < STORES; ++store) append(driver.app().offers, make_offers(store));
    // After the offers are in and before the jobs finish, so that work started by the set-up is
    // over when timing begins.
    set_up(driver.app());
    driver.finish_jobs();
    for (auto _ : state) draw_frame(driver);
}

void save_long_history() {
    History history;
    const Day today = *parse_day(today_iso());
    // 200 stores of 100 offers give 20,000 addresses. Each is recorded from the oldest day to
    // yesterday, which leaves today free for the prices of the search.
    for (int store = 0; store < HISTORY_STORES; ++store) {
        const std::vector<Offer> offers = make_offers(store);
        for (Day day = today - HISTORY_DAYS; day < today; ++day) {
            record_prices(history, format_day(day), offers);
        }
    }
    benchmark::DoNotOptimize(save_history(history, history_path()));
}

// The figure that matters is `worst_frame_ms`.
void answers_arriving(benchmark::State& state, void (*set_up)(App&)) {
    using Clock = std::chrono::steady_clock;
    AppDriver driver;
    // Saved before the app starts, so that the file is there for it to load.
    save_long_history();
    start_among_shops(driver);
    App& app = driver.app();
    std::chrono::duration<double, std::milli> worst{0};
    for (auto _ : state) {
        begin_search(app);
        set_up(app);
        for (int store = 0; store < STORES; ++store) {
            // Carries the generation of the search just begun, which changes with each round.
            app.jobs->send(
                StoreResult{app.search_generation, store_name(store), make_offers(store)});
            // The clock starts after the answer is built and sent, so `worst` covers drawing
            // alone. The benchmark's own time covers the whole round.
            const Clock::time_point start = Clock::now();
            draw_frame(driver);
            // Kept over all rounds, not per search. The explicit type converts the clock's ticks
            // to fractional milliseconds.
            worst = std::max<decltype(worst)>(worst, Clock::now() - start);
        }
    }
    state.counters["worst_frame_ms"] = worst.count();
    // Shows whether the long history was really loaded.
    state.counters["addresses"] = static_cast<double>(app.history.items.size());
}

BENCHMARK_CAPTURE(search_frame, plain, plain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search_frame, ai_reading, ai_reading)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search_frame, filters, filters)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(answers_arriving, plain, plain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(answers_arriving, ai_reading, ai_reading)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace quilora::test
