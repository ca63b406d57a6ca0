#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "long_history.h"
#include "model/session.h"
#include "settings/config_file.h"
#include "window/app_driver.h"

// The window's start and its rest, without the renderer, on the files of a long-standing user: the
// first frame should come within 400 ms of the start, and an idle window should take under 1% of a
// core.
namespace quilora::test {
namespace {

constexpr int PROJECTS = 3;
constexpr int LINES_PER_PROJECT = 40;
constexpr int IDLE_FRAMES = 30;

Guardado make_session() {
    Guardado session{.pedidos = {{.nombre = "Obra", .articulos = {{"cemento"}}}}};
    for (int project = 0; project < PROJECTS; ++project) {
        Proyecto& added = session.proyectos.emplace_back(Proyecto{fmt::format("Obra {}", project)});
        for (int line = 0; line < LINES_PER_PROJECT; ++line) {
            added.lineas.push_back({.item = fmt::format("Tornillo para madera {}", line),
                                    .store = "Ferretería Número01",
                                    .pack = 100,
                                    .packs = 2,
                                    .price_pack = 129.5,
                                    .url = fmt::format("https://tienda1.example/p/{}", line)});
        }
    }
    return session;
}

// What the program finds in its data folder.
void write_user_files(AppDriver& driver) {
    const Day yesterday = *parse_day(today_iso()) - 1;
    History history = make_long_history(yesterday);
    benchmark::DoNotOptimize(save_history(history, history_path()));
    benchmark::DoNotOptimize(
        update_session(session_path(), [](std::optional<Guardado>) { return make_session(); }));
    driver.sandbox.write(config_path(), serialize_config(driver.config));
}

// From the construction of the window's state to the end of its first frame.
void first_frame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        AppDriver driver;
        write_user_files(driver);
        const Clock::time_point start = Clock::now();
        driver.restart();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        benchmark::DoNotOptimize(driver.app().history.items.size());
    }
}

// The processor's time of the frames that an idle window draws, over the time it sleeps between
// them.
void idle_load(benchmark::State& state) {
    AppDriver driver;
    write_user_files(driver);
    driver.restart();
    driver.finish_jobs();
    driver.window.set_observed(false);
    double busy = 0;
    double slept = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < IDLE_FRAMES; ++frame) {
            const double sleep = driver.window.repaint_delay().value_or(0);
            const std::clock_t before = std::clock();
            driver.advance(sleep);
            busy += static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
            slept += sleep;
        }
    }
    state.counters["core_percent"] = slept > 0 ? 100 * busy / slept : 100;
    state.counters["sleep_s"] = slept / (state.iterations() * IDLE_FRAMES);
}

BENCHMARK(first_frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(idle_load)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quilora::test
