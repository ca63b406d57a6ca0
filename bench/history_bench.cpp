/*
 * Times loading, serializing, saving and recording into a large price history. The parse and dump
 * of nlohmann-json run on the same serialized text, as a yardstick. Each benchmark builds its
 * history before the loop, and those that use the disk work at history_path() with a Sandbox
 * alive.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "long_history.h"
#include "support/sandbox.h"

// A history of 20,000 addresses with 10 points each, against nlohmann-json on the same text.
namespace quilora::test {
namespace {

constexpr int OFFERS_PER_RESULT = 50;
// A day number: the ten points of each address fall on days 19,991 to 20,000.
constexpr Day LAST_DAY = 20'000;

History make_history() {
    return make_long_history(LAST_DAY);
}

void history_load(benchmark::State& state) {
    const Sandbox sandbox;
    sandbox.write(history_path(), *serialize_history(make_history()));
    for (auto _ : state) {
        // The count shows that the whole file was read; a failed load would otherwise pass for a
        // very fast one.
        if (load_history(history_path()).items.size() != HISTORY_ADDRESSES)
            state.SkipWithError("not read");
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
    // Parsed once, outside the loop, so that only the dump is timed.
    const auto value = nlohmann::json::parse(*serialize_history(make_history()));
    for (auto _ : state) benchmark::DoNotOptimize(value.dump());
}

// The first recording after a load, `range(0)` days after the last point.
void history_record(benchmark::State& state) {
    const Sandbox sandbox;
    sandbox.write(history_path(), *serialize_history(make_history()));
    // With the larger argument, DAYS_KEPT - 8, today is DAYS_KEPT + 1 days after the oldest point
    // and DAYS_KEPT after the next one.
    const Day today = LAST_DAY + static_cast<Day>(state.range(0));
    // 50 offers out of 20,000 addresses means every 400th: 0, 400, up to 19,600.
    const std::vector<Offer> offers = make_history_offers(OFFERS_PER_RESULT, today);
    // Lives outside the loop so that the old history is destroyed by the assignment below, while
    // the clock is stopped.
    History history;
    for (auto _ : state) {
        state.PauseTiming();
        // Recording changes the history, so each round needs a freshly loaded one.
        history = load_history(history_path());
        state.ResumeTiming();
        record_prices(history, format_day(today), offers);
    }
}

// Real time, because waiting for the disk uses no processor time.
BENCHMARK(history_load)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(nlohmann_parse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(history_save)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(history_serialize)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(nlohmann_dump)->Unit(benchmark::kMillisecond)->UseRealTime();
// On the later day a point of every address expires.
BENCHMARK(history_record)
    ->Arg(1)
    ->Arg(DAYS_KEPT - HISTORY_POINTS + 2)
    ->Iterations(10)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quilora::test
