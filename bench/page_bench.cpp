/*
 * Times parse_results_page on pages built in memory, with no network or disk. One page is a large
 * listing that repeats its products in several forms, the other is nothing but nested elements.
 * Both go through measure_reading, which also reports how many offers came out.
 */
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <string>

#include "sources/page_reader.h"

namespace quilora {
namespace {

constexpr std::size_t PAGE_BYTES = 2'000'000;

// A listing that states each product three times: as a card, in JSON-LD and in its state.
std::string large_listing() {
    std::string cards, json_ld, state;
    // The three texts count together. The last product is added whole, so the page ends a little
    // over the limit.
    for (int id = 0; cards.size() + json_ld.size() + state.size() < PAGE_BYTES; ++id) {
        cards += fmt::format(
            R"(<li class="grid__item"><div class="card card--product"><a href="/p/{0}?utm_source=x">)"
            R"(<img src="/img/{0}.jpg" alt="Taladro percutor {0}"></a><h3 class="card__title">)"
            R"(<a href="/p/{0}">Taladro percutor {0}</a></h3><ul class="card__features">)",
            id);
        for (int feature = 0; feature < 12; ++feature) {
            cards +=
                R"(<li class="feature feature--small"><span class="feature__key">Potencia:</span>)"
                R"( <span class="feature__value">650 W</span></li>)";
        }
        // The struck price, the raised cents and the monthly payment are all amounts near the real
        // price, 1,299.50, which the two JSON forms state plainly.
        cards += R"(</ul><div class="price"><s>$1,599.00</s><span>$1,299<sup>50</sup></span></div>)"
                 R"(<p>12 meses de $108.29</p><button>Agregar</button></div></li>)";
        // Doubled braces are fmt's way to write single ones. Each object ends in a comma, so the
        // lists are closed with an empty object to remain valid JSON.
        json_ld +=
            fmt::format(R"({{"@type":"Product","name":"Taladro percutor {0}","url":"/p/{0}",)"
                        R"("offers":{{"price":"1299.50","priceCurrency":"MXN"}}}},)",
                        id);
        // The last field pads an empty argument with 600 letters x, as bulk that the reader has to
        // get through.
        state += fmt::format(R"({{"name":"Taladro percutor {0}","url":"/p/{0}","price":1299.5,)"
                             R"("listPrice":1599,"description":"{1:x<600}"}},)",
                             id, "");
    }
    return fmt::format(R"(<ul>{}</ul><script type="application/ld+json">[{}{{}}]</script>)"
                       R"(<script>window.state = {{"products":[{}{{}}]}};</script>)",
                       cards, json_ld, state);
}

void measure_reading(benchmark::State& state, const std::string& page) {
    std::size_t offers = 0;
    for (auto _ : state) offers = parse_results_page(page, "https://tienda.example/", "").size();
    // The count of the last round, so that a fast run that found nothing can be told from a good
    // one.
    state.counters["offers"] = static_cast<double>(offers);
}

void read_large_listing(benchmark::State& state) {
    measure_reading(state, large_listing());
}
BENCHMARK(read_large_listing)->Unit(benchmark::kMillisecond);

void read_deeply_nested_page(benchmark::State& state) {
    std::string page;
    // The elements are never closed, so the nesting goes 60,000 deep in only 300,000 bytes.
    for (int depth = 0; depth < 60'000; ++depth) page += "<div>";
    measure_reading(state, page);
}
BENCHMARK(read_deeply_nested_page)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quilora
