/*
 * Times frames of the two tabs that match many offers to a list of articles. The plan is filled by
 * hand in fill_plan, while the role's rows come from the app and only receive offers. Both then go
 * through time_frames, which lets pending jobs finish before the loop and applies a change ahead
 * of every frame.
 */
#include <benchmark/benchmark.h>

#include "app/roles.h"
#include "window/app_driver.h"

// Frames of the assistant and of a trade's list, with 400 offers for every article.
namespace quilora::test {
namespace {

constexpr int ARTICLES = 15;
constexpr int OFFERS = 400;

std::vector<Offer> make_offers(std::string_view product) {
    std::vector<Offer> offers;
    for (int number = 0; number < OFFERS; ++number) {
        // Multiplied first, then reduced: offer 41 gives 1517 % 1500 = 17, so 117. The prices come
        // unsorted, between 100 and 1,599, and no two of the 400 are equal.
        const double price = 100 + number * 37 % 1500;
        offers.push_back(
            {.name = fmt::format("{} de uso rudo marca Velmira modelo V{}", product, number),
             .price = price,
             .list_price = number % 3 == 0 ? std::optional(price + 50) : std::nullopt,
             .url = fmt::format("https://tienda.example/p/{}-{}", product, number),
             .image = fmt::format("https://fotos.tienda.example/{}.jpg", number),
             .store = fmt::format("Tienda {}", number % 20),
             .fetched = "10/03/2025 09:30"});
    }
    return offers;
}

void fill_plan(AppDriver& driver) {
    driver.start({.tab = "asistente"});
    App& app = driver.app();
    app.assistant_budget = "15000";
    // The plan has to exist before the loop adds items through it.
    app.plan = Plan{.titulo = "Taller completo"};
    // Items, offers and the included flags belong together by index, so all three end with
    // ARTICLES elements. The shares are equal and add up to 100.
    for (int article = 0; article < ARTICLES; ++article) {
        const std::string product = fmt::format("taladro inalambrico {} v", 6 + article);
        app.plan->items.push_back(
            {.nombre = product, .busqueda = product, .porcentaje = 100.0 / ARTICLES});
        app.plan_offers.push_back(make_offers(product));
    }
    app.plan_included.assign(ARTICLES, true);
}

// `change` runs inside the timed part, so it should cost little next to a frame. The driver must
// already be started and filled.
template <class Change>
void time_frames(benchmark::State& state, AppDriver& driver, Change change) {
    driver.finish_jobs();
    driver.window.set_observed(false);
    for (auto _ : state) {
        change();
        driver.frame();
    }
}

void plan_frame(benchmark::State& state) {
    AppDriver driver;
    fill_plan(driver);
    time_frames(state, driver, [] {});
}
BENCHMARK(plan_frame)->Unit(benchmark::kMillisecond);

// As when a store answers: one article's offers are matched again.
void plan_frame_with_new_prices(benchmark::State& state) {
    AppDriver driver;
    fill_plan(driver);
    // One cent more on every round, so that no two frames see the same prices.
    time_frames(state, driver, [&] { driver.app().plan_offers[0].back().price += 0.01; });
}
BENCHMARK(plan_frame_with_new_prices)->Unit(benchmark::kMillisecond);

void role_frame(benchmark::State& state) {
    AppDriver driver;
    driver.start({.tab = "roles"});
    App& app = driver.app();
    // Row and item share an index; the number of articles is whatever the role has.
    for (std::size_t row = 0; row < app.role_rows.size(); ++row) {
        app.role_rows[row].offers = make_offers(get_current_role(app).items[row].busqueda);
    }
    time_frames(state, driver, [] {});
}
BENCHMARK(role_frame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quilora::test
