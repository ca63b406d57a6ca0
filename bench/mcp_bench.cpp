/*
 * Times the real program as a separate process that speaks MCP over its standard input and output.
 * One benchmark takes the time from launch to the first byte of an answer. The other runs a whole
 * search over fake stores in this process and reports how far it exceeds the shortest possible
 * time.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <list>
#include <thread>

#include "base/text.h"
#include "sources/store_search.h"
#include "support/fake_store.h"
#include "support/program.h"
#include "support/sandbox.h"
#include "support/saved_config.h"

namespace quilora::test {
namespace {

// Until the answer arrives, not until the process has ended. The target is under 30 ms.
void start_to_initialize(benchmark::State& state) {
    const Sandbox sandbox;
    // popen gives a pipe in one direction only, here for the answer, so the request comes from a
    // file.
    const Path request = sandbox.root() / "request";
    sandbox.write(request, mcp_request(1, "initialize"));
    const std::string command =
        fmt::format("exec '{}' --mcp <'{}'", QUILORA_EXECUTABLE, path_text(request));
    for (auto _ : state) {
        std::FILE* server = popen(command.c_str(), "r");
        // One byte is enough: the JSON answer opens with a brace, and a server that ends without a
        // word gives EOF instead.
        const bool answered = std::fgetc(server) == '{';
        // pclose waits for the process to end, which is not part of the measure.
        state.PauseTiming();
        pclose(server);
        state.ResumeTiming();
        if (!answered) state.SkipWithError("the server did not answer");
    }
}
BENCHMARK(start_to_initialize)->UseRealTime()->Unit(benchmark::kMillisecond);

// Against the least it could take: the last store's start delay and one store's answer. The target
// is at most 10 per cent over.
void search_twenty_stores(benchmark::State& state) {
    constexpr int STORES = 20;
    constexpr Milliseconds STORE_DELAY{300};
    // The stores start one gap apart, so the twentieth starts after 19 gaps and answers 300 ms
    // later.
    const Milliseconds least = STORE_START_GAP * (STORES - 1) + STORE_DELAY;

    std::vector<FakeProduct> products;
    for (int i = 0; i < 24; ++i) products.push_back({fmt::format("Clavo modelo A{}", i), 5.0 + i});
    const Sandbox sandbox;
    // A list leaves its elements in place as it grows. The handlers refer to `products`, which is
    // declared earlier and so outlives the stores.
    std::list<FakeStore> stores;
    Config config;
    for (int i = 0; i < STORES; ++i) {
        FakeStore& store = stores.emplace_back(fmt::format("Tienda {}", i), products);
        store.server().on("/buscar", [&](const Received&) {
            std::this_thread::sleep_for(STORE_DELAY);
            return Reply{.body = results_page(products)};
        });
        config.fuente.push_back(store.fuente());
    }
    save_config(config);
    const std::string search =
        mcp_request(1, "tools/call", tool_call("buscar_producto", {{"consulta", "clavo"}}));
    // The result is JSON text inside a JSON string, hence the backslash before the quote. All
    // stores together give 20 * 24 = 480 offers.
    const std::string all_found =
        fmt::format(R"(total_encontrados\": {})", STORES * products.size());

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const ProcessOutput run = run_quilora({"--mcp"}, search);
        if (!contains(run.out, all_found)) state.SkipWithError("offers are missing");
    }
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    // Taking 1.1 times the least gives 10. The start of the process is included.
    state.counters["per_cent_over"] = (taken / (least * state.iterations()) - 1) * 100;
}
BENCHMARK(search_twenty_stores)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quilora::test
