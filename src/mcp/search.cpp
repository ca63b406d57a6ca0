/*
 * Searches a set of stores side by side and gathers their offers and failures into one answer.
 * Each store has a thread of its own, and the results are collected in store order, whichever
 * finishes first. Once all are in, the offers found are recorded in the price history on disk.
 */
#include "mcp/search.h"

#include <future>
#include <tuple>

#include "base/clock.h"
#include "base/lists.h"
#include "model/history.h"
#include "settings/config_file.h"
#include "sources/browser.h"
#include "sources/store_search.h"

namespace quilora {
namespace {

StoreSearchResult run_mcp_store_search_job(const Fuente& store, std::string_view query,
                                           std::size_t position) {
    // The start is staggered by position: the first store sets out at once, the third after two
    // gaps.
    pause_for(STORE_START_GAP * position);
    try {
        return search_store(store, query);
    } catch (const std::exception&) {
        // One store's page must not cost the client the other stores' offers, or the server.
        return std::vector<Offer>();
    }
}

void remember_prices(std::span<const Offer> offers) {
    const Path path = history_path();
    History history = load_history(path);
    record_prices_today(history, offers);
    // The offers are worth answering with even when their prices cannot be kept.
    std::ignore = save_history(history, path);
}

}  // namespace

Config load_config_mcp() {
    Config config = load_config(config_path()).config;
    set_browser_switches(config);
    return config;
}

std::vector<Fuente> stores_for_category(std::span<const Fuente> stores, std::string_view category) {
    std::vector<Fuente> chosen;
    for (const Fuente& store : stores) {
        const bool sells_it = category.empty() || holds(store.categorias, category) ||
                              holds(store.categorias, "general");
        if (store.activa && sells_it) chosen.push_back(store);
    }
    return chosen;
}

StoresAnswer search_all_stores_mcp(std::span<const Fuente> stores, std::string_view query) {
    std::vector<std::future<StoreSearchResult>> searches;
    for (const Fuente& store : stores) {
        // The task holds a copy of the store but only a view of the query text. That is enough
        // because this function does not return before every task has ended: get() waits for each,
        // and a future from std::async also waits when it is destroyed.
        searches.push_back(std::async(std::launch::async, run_mcp_store_search_job, store, query,
                                      searches.size()));
    }
    StoresAnswer answer;
    for (std::size_t i = 0; i < stores.size(); ++i) {
        if (StoreSearchResult result = searches[i].get()) {
            append(answer.offers, *std::move(result));
        } else {
            answer.failures.push_back({stores[i].nombre, result.error().text});
        }
    }
    remember_prices(answer.offers);
    return answer;
}

}  // namespace quilora
