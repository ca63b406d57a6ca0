#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "base/dates.h"
#include "model/history.h"
#include "support/sandbox.h"

// A history of 20,000 addresses with 10 points each, against nlohmann-json on the same text.
namespace quilora::test {
namespace {

constexpr int ADDRESSES = 20'000;
constexpr int POINTS = 10;
constexpr int OFFERS_PER_RESULT = 50;
constexpr Day LAST_DAY = 20'000;

// `count` offers spread over all the addresses, at prices that depend on the day.
std::vector<Offer> make_offers(int count, Day day) {
    std::vector<Offer> offers;
    for (int number = 0; number < ADDRESSES; number += ADDRESSES / count) {
        offers.push_back(
            {.name = fmt::format("Tornillo para madera 1 1/2\" cabeza cónica {}", number),
             .price = (1000 + number * 37 + day) / 100.0,
             .url = fmt::format("https://tienda.example/p/tornillo-madera-{}", number),
             .image = fmt::format("https://fotos.tienda.example/{}.jpg", number),
             .store = "Ferretería del Centro"});
    }
    return offers;
}

History make_history() {
    History history;
    for (Day day = LAST_DAY - POINTS + 1; day <= LAST_DAY; ++day) {
        record_prices(history, format_day(day), make_offers(ADDRESSES, day));
    }
    // As a save leaves it.
    settle_history(history);
    return history;
}

void history_load(benchmark::State& state) {
    const Sandbox sandbox;
    sandbox.write(history_path(), *serialize_history(make_history()));
    for (auto _ : state) {
        if (load_history(history_path()).items.size() != ADDRESSES) state.SkipWithError("not read");
    }
}

void nlohmann_parse(benchmark::State& state) {
    const std::string text = *serialize_history(make_history());
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}

// With the lock, the flush to disk and the rename.
void history_save(benchmark::State& state) {
    const Sandbox sandbox;
    History history = make_history();
    for (auto _ : state) {
        if (!save_history(history, history_path())) state.SkipWithError("not saved");
    }
}

void history_serialize(benchmark::State& state) {
    const History history = make_history();
    for (auto _ : state) benchmark::DoNotOptimize(serialize_history(history));
}

void nlohmann_dump(benchmark::State& state) {
    const auto value = nlohmann::json::parse(*serialize_history(make_history()));
    for (auto _ : state) benchmark::DoNotOptimize(value.dump());
}

// The first recording after a load, `range(0)` days after the last point.
void history_record(benchmark::State& state) {
    const Sandbox sandbox;
    sandbox.write(history_path(), *serialize_history(make_history()));
    const Day today = LAST_DAY + static_cast<Day>(state.range(0));
    const std::vector<Offer> offers = make_offers(OFFERS_PER_RESULT, today);
    History history;
    for (auto _ : state) {
        state.PauseTiming();
        history = load_history(history_path());
        state.ResumeTiming();
        record_prices(history, format_day(today), offers);
    }
}

BENCHMARK(history_load)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(nlohmann_parse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(history_save)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(history_serialize)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(nlohmann_dump)->Unit(benchmark::kMillisecond)->UseRealTime();
// On the later day a point of every address expires.
BENCHMARK(history_record)
    ->Arg(1)
    ->Arg(DAYS_KEPT - POINTS + 2)
    ->Iterations(10)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quilora::test
