/*
 * Runs a search from the typed text to the reviewed offers. `start_search` resets the search
 * state, then either asks the AI for a reading or goes straight to the stores, with one background
 * job per store. Jobs hold copies of what they need and report by message, and the `apply_message`
 * overloads put the answers into `app`. A message carries the generation or ticket it was started
 * under, and one that no longer matches is dropped. `app.store_status` holds the progress rows,
 * and a pending row there is what makes `is_searching` true.
 */
#include "app/search_jobs.h"

#include <tuple>

#include "ai/query_interpretation.h"
#include "ai/results_review.h"
#include "app/ai_jobs.h"
#include "app/demo.h"
#include "app/jobs.h"
#include "app/page_jobs.h"
#include "app/place_jobs.h"
#include "app/price_recording.h"
#include "app/results.h"
#include "app/saving.h"
#include "app/status.h"
#include "app/supplier_actions.h"
#include "base/lists.h"
#include "base/text.h"
#include "model/matching.h"
#include "settings/store_scope.h"
#include "sources/store_search.h"

namespace quilora {
namespace {

using State = StoreStatus::State;

void add_step_row(App& app, StoreStatus row) {
    app.store_status.insert(app.store_status.begin(), std::move(row));
}

void remove_step_row(App& app, std::string_view name) {
    std::erase_if(app.store_status, [&](const StoreStatus& row) { return row.name == name; });
}

// If the categories leave no store, the choice is made again without them. That second call has an
// empty list, so the recursion ends there. `only_store` applies both times, so the result can
// still be empty.
std::vector<Fuente> choose_stores(const App& app, const std::vector<std::string>& categories) {
    std::vector<Fuente> stores = active_stores_in_scopes(app.config, categories);
    if (app.only_store) {
        std::erase_if(stores, [&](const Fuente& store) { return store.nombre != *app.only_store; });
    }
    return stores.empty() && !categories.empty() ? choose_stores(app, {}) : stores;
}

// The scope that the user chose wins over the categories.
void start_category_search(App& app, const std::string& query,
                           std::vector<std::string> categories) {
    if (!app.search_scope.empty()) categories = {app.search_scope};
    const std::vector<Fuente> stores = choose_stores(app, categories);
    if (stores.empty()) {
        show_status(app, "No hay tiendas activas para esa categoría: revisa Fuentes");
    }
    // Starts are staggered: the first store begins at once, the third after two gaps. The wait
    // happens inside the job, so this loop does not block.
    Milliseconds delay{0};
    for (const Fuente& store : stores) {
        app.store_status.push_back({store.nombre});
        app.jobs->start([store, query, delay, generation = app.search_generation](Jobs& jobs) {
            pause_for(delay);
            jobs.send(StoreResult{generation, store.nombre, search_store(store, query)});
        });
        delay += STORE_START_GAP;
    }
}

// A reading without search words falls back to the user's own text but keeps its categories.
void dispatch_search(App& app, Interpretacion reading) {
    app.interpretation = reading;
    start_category_search(
        app, is_blank(reading.busqueda) ? normalize_query(app.searched_query) : reading.busqueda,
        std::move(reading.categorias));
}

void start_ai_search(App& app) {
    // The key is folded the same way as in `apply_interpretation`, which fills the cache. A hit
    // skips the AI and its progress row.
    const auto known = app.interpretation_cache.find(fold_accents_lower(app.searched_query));
    if (known != app.interpretation_cache.end()) return dispatch_search(app, known->second);

    // The row starts as pending, so the search counts as running before any store has a row.
    add_step_row(app, {std::string(AI_READING_ROW)});
    // The query and settings are copied, as both may change while the job runs. `services` is held
    // by reference and must outlive the job.
    app.jobs->start([ai = app.config.ia, query = app.searched_query, &services = app.services,
                     generation = app.search_generation](Jobs& jobs) {
        jobs.send(
            Interpretation{generation, query, run_query_interpretation_job(ai, query, services)});
    });
}

// The card outlives its search, and must not sell at that search's price.
void renew_detail_offer(App& app, std::span<const Offer> offers) {
    if (!app.detail_offer) return;
    const Offer* same = find_first(offers, [&open = *app.detail_offer](const Offer& offer) {
        return offer.url == open.url && offer.name == open.name && offer.store == open.store;
    });
    if (same) app.detail_offer = *same;
}

void add_supplier_offers(App& app) {
    if (app.proveedores.empty() && app.locales.empty()) return;
    // This replaces the whole list, so it has to run before any store result is appended.
    app.offers = find_supplier_offers(app);
    renew_detail_offer(app, app.offers);
    app.store_status.push_back({std::string(SUPPLIERS_ROW), State::Done, app.offers.size()});
}

}  // namespace

void start_search(App& app, bool allow_ai) {
    if (is_blank(app.query)) {
        return show_status(app, "Escribe qué buscas, por ejemplo: tornillo para madera 1 1/2");
    }
    // Comes before the new generation and the clearing below, so the search starts from the state
    // that the example leaves behind.
    end_demo(app, EndingWork::Search);
    // From here on, messages of earlier searches fail the generation check and are dropped.
    ++app.search_generation;
    // A copy apart from `app.query`, so that typing on does not alter the search under way.
    app.searched_query = trim(app.query);
    app.offers.clear();
    app.store_status.clear();
    app.selected_map_shop.reset();
    app.interpretation.reset();
    app.hidden_names.clear();
    if (app.tab != Tab::Tiendas) app.tab = Tab::Buscar;

    add_supplier_offers(app);
    if (!app.usar_ubicacion) start_postal_code_lookup(app, false);
    save_session(app);
    if (allow_ai && app.busqueda_ia && check_ai_ready(app)) {
        start_ai_search(app);
    } else {
        start_category_search(app, normalize_query(app.searched_query), {});
    }
}

// AI steps count as well as stores. With no rows at all the answer is false.
bool is_searching(const App& app) {
    return std::ranges::any_of(app.store_status,
                               [](const StoreStatus& row) { return row.state == State::Pending; });
}

const StoreStatus* find_store_status(const App& app, std::string_view name) {
    return find_first(app.store_status, [&](const StoreStatus& row) { return row.name == name; });
}

namespace {

void apply_store_result(App& app, StoreResult message) {
    // Two stores may share a name, and each must settle a row of its own.
    StoreStatus* row = find_first(app.store_status, [&](const StoreStatus& waiting) {
        return waiting.name == message.store && waiting.state == State::Pending;
    });
    if (!message.result) {
        if (row) *row = {message.store, State::Failed, 0, message.result.error().text};
        return;
    }
    if (row) *row = {message.store, State::Done, message.result->size()};
    // These calls read the result, so they must come before the last line moves its offers away.
    renew_detail_offer(app, *message.result);
    forget_outdated_checks(app, *message.result);
    check_cheapest_pages(app, message.store, *message.result);
    record_offers(app, *message.result);
    append(app.offers, *std::move(message.result));
}

void apply_interpretation(App& app, Interpretation message) {
    remove_step_row(app, AI_READING_ROW);
    if (!message.result) {
        // The failure stays visible as a row, while the search goes on with the user's own words
        // and no categories.
        add_step_row(app,
                     {std::string(AI_READING_ROW), State::Failed, 0, message.result.error().text});
        return start_category_search(app, normalize_query(message.query), {});
    }
    app.interpretation_cache[fold_accents_lower(message.query)] = *message.result;
    // A reading that is not stored only costs another question.
    if (!app.screenshot_path) {
        std::ignore = save_interpretations(app.interpretation_cache, interpretations_path());
    }
    dispatch_search(app, *std::move(message.result));
}

}  // namespace

void apply_message(App& app, StoreResult message) {
    if (message.generation != app.search_generation) return;
    apply_to_own_work(app, [&] { apply_store_result(app, std::move(message)); });
}

void apply_message(App& app, Interpretation message) {
    if (message.generation != app.search_generation) return;
    apply_to_own_work(app, [&] { apply_interpretation(app, std::move(message)); });
}

void start_results_review(App& app) {
    // The example's results are not the search's.
    if (app.demo_mode || !app.interpretation || app.reviewed_generation == app.search_generation ||
        app.offers.empty() || is_searching(app) || !check_ai_ready(app)) {
        return;
    }
    // Marks the search as reviewed even if no candidates are found, so a search is reviewed at
    // most once. The checks above return without marking it, so a later call can still start the
    // review.
    app.reviewed_generation = app.search_generation;
    // The callback finds an offer's relevance by its position: the third element of `app.offers`
    // uses `relevances[2]`. It must therefore be given references into `app.offers` itself, not
    // copies, and the two lists must match in order and length.
    const std::vector<float> relevances = result_relevances(app);
    std::vector<std::string> candidates = choose_review_candidates(
        app.offers, [&](const Offer& offer) { return relevances[&offer - app.offers.data()]; });
    if (candidates.empty()) return;

    // This pending row makes `is_searching` true again until the verdict arrives.
    add_step_row(app, {std::string(AI_REVIEW_ROW)});
    app.jobs->start([ai = app.config.ia, query = app.searched_query, names = std::move(candidates),
                     &services = app.services, generation = app.search_generation](Jobs& jobs) {
        jobs.send(ReviewVerdict{generation, run_results_review_job(ai, query, names, services)});
    });
}

void apply_message(App& app, ReviewVerdict message) {
    if (message.generation != app.search_generation) return;
    apply_to_own_work(app, [&] {
        remove_step_row(app, AI_REVIEW_ROW);
        app.hidden_names = {message.names.begin(), message.names.end()};
    });
}

// The form must be open. A new ticket replaces the previous one, so starting a second test disowns
// the first.
void start_store_test(App& app, Fuente store, std::string query) {
    app.add_store_form->testing = ++app.last_ticket;
    app.add_store_form->test_result.reset();
    app.jobs->start([store, query, ticket = app.last_ticket](Jobs& jobs) {
        jobs.send(StoreTestResult{ticket, search_store(store, query)});
    });
}

void apply_message(App& app, StoreTestResult message) {
    // Drops the answer if the form has closed or waits for another test: ticket 4 is ignored while
    // `testing` holds 5, or holds nothing.
    if (!app.add_store_form || app.add_store_form->testing != message.ticket) return;
    app.add_store_form->testing.reset();
    app.add_store_form->test_result = std::move(message.result);
}

}  // namespace quilora
