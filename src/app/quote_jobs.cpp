/*
 * Runs shopping plans and role quotes as background jobs and folds their messages back into `App`.
 * Applying a plan that arrived well starts its price quote, where each store has a job of its own
 * that sends a message per search and a done message at the end. A new request raises a generation
 * counter, and the `apply_message` overloads drop whatever carries another number. The pending
 * counts tell how many store jobs are yet to report, and the answered flags decide whether the
 * last one announces success or failure.
 */
#include "app/quote_jobs.h"

#include "ai/shopping_plan.h"
#include "app/budget_actions.h"
#include "app/demo.h"
#include "app/jobs.h"
#include "app/price_recording.h"
#include "app/roles.h"
#include "app/status.h"
#include "base/lists.h"
#include "base/stop.h"
#include "base/text.h"
#include "settings/store_scope.h"
#include "sources/store_search.h"

namespace quilora {
namespace {

// Spreads out the starts of the store jobs, so that they don't all send their first request at
// once: the third waits 300 ms.
constexpr Milliseconds QUOTE_START_GAP{150};

struct QuotedRow {
    std::size_t row = 0;
    // Tried in turn until one finds something.
    std::vector<std::string> queries;
};

struct StoreWork {
    Fuente store;
    std::vector<QuotedRow> rows;
};

// One job a store, which asks it one thing at a time.
template <class ItemQuote, class QuoteDone>
void start_store_quotes(App& app, std::vector<StoreWork> stores, std::uint64_t generation) {
    Milliseconds delay{0};
    for (StoreWork& store : stores) {
        app.jobs->start([work = std::move(store), delay, generation](Jobs& jobs) {
            pause_for(delay);
            for (const QuotedRow& row : work.rows) {
                for (const std::string& query : row.queries) {
                    // Checked before each search; a stopped job leaves without sending its done
                    // message.
                    if (stop_requested()) return;
                    StoreSearchResult result = search_store(work.store, query);
                    // Read before the result is moved into the message. A failed search counts as
                    // not found, just like an empty one, so the next query is tried.
                    const bool found = result && !result->empty();
                    jobs.send(ItemQuote{generation, row.row, std::move(result)});
                    pause_for(STORE_REQUEST_PAUSE);
                    if (found) break;
                }
            }
            jobs.send(QuoteDone{generation});
        });
        delay += QUOTE_START_GAP;
    }
}

// Adds one search's offers to the row. A failed search changes nothing, while an empty answer
// still sets `answered`. The offers are recorded before they are moved away.
void take_offers(App& app, StoreSearchResult result, std::vector<Offer>& row, bool& answered) {
    if (!result) return;
    answered = true;
    record_offers(app, *result);
    append(row, *std::move(result));
}

// A quote that no store answered is told as the failure it is, not as ready.
void count_down(App& app, std::size_t& pending, bool answered, std::string done_text,
                std::string_view what) {
    // The count is unsigned, so lowering it at zero would wrap round.
    if (pending > 0) --pending;
    if (pending > 0) return;
    if (answered) return show_status(app, std::move(done_text));
    show_failure(app, fmt::format("No se pudo cotizar {}: ninguna tienda respondió", what));
}

// Regroups the included articles by store, so that a single job asks each store for everything.
// Two articles sold by the same store give one StoreWork with two rows, in plan order.
std::vector<StoreWork> share_out_plan(const App& app) {
    std::vector<StoreWork> stores;
    for (std::size_t row = 0; row < app.plan->items.size(); ++row) {
        if (row < app.plan_included.size() && !app.plan_included[row]) continue;
        const PlanItem& item = app.plan->items[row];
        QuotedRow quoted{row, {item.busqueda}};
        append(quoted.queries, item.alternativas);
        for (Fuente& store : active_stores_in_scopes(app.config, {item.categoria, "general"})) {
            StoreWork* work =
                find_first(stores, [&](const StoreWork& known) { return known.store == store; });
            if (!work) work = &stores.emplace_back(StoreWork{std::move(store)});
            work->rows.push_back(quoted);
        }
    }
    return stores;
}

void take_plan(App& app, PlanReady message) {
    app.planning = false;
    if (!message.plan) {
        app.plan_error = message.plan.error().text;
        return;
    }
    app.plan_error.reset();
    app.plan = *std::move(message.plan);
    // Must come before the quote, which reads these flags to decide what to ask for.
    app.plan_included.assign(app.plan->items.size(), true);
    start_plan_quote(app);
}

}  // namespace

std::optional<double> parse_assistant_budget(const App& app) {
    return parse_cap_text(app.assistant_budget);
}

// Clears the earlier plan with its offers and picks, then asks for a new one in a job. The job
// holds copies of the settings, goal and budget, but only a reference to `services`, which must
// outlive it.
void start_assistant_plan(App& app) {
    const std::string goal(trim(app.assistant_goal));
    if (goal.empty()) return show_status(app, "Escribe qué quieres armar o comprar");
    end_demo(app, EndingWork::Plan);
    app.planning = true;
    app.plan_quotes_pending = 0;
    app.plan_error.reset();
    app.plan.reset();
    app.plan_offers.clear();
    app.plan_choices.clear();
    app.jobs->start([ai = app.config.ia, goal, budget = parse_assistant_budget(app),
                     &services = app.services, generation = ++app.plan_generation](Jobs& jobs) {
        jobs.send(PlanReady{generation, run_shopping_plan_job(ai, goal, budget, services)});
    });
}

void apply_message(App& app, PlanReady message) {
    if (message.generation != app.plan_generation) return;
    apply_to_own_work(app, [&] { take_plan(app, std::move(message)); });
}

void apply_message(App& app, PlanItemQuote message) {
    if (message.generation != app.plan_generation) return;
    apply_to_own_work(app, [&] {
        if (message.row >= app.plan_offers.size()) return;
        take_offers(app, std::move(message.result), app.plan_offers[message.row],
                    app.plan_answered);
    });
}

void apply_message(App& app, PlanQuoteDone message) {
    if (message.generation != app.plan_generation) return;
    apply_to_own_work(app, [&] {
        count_down(app, app.plan_quotes_pending, app.plan_answered,
                   "Precios listos: revisa la propuesta", "la propuesta");
    });
}

void start_plan_quote(App& app) {
    if (!app.plan) return;
    // The example's plan is priced by its own options: it asks no store.
    if (is_example_shown(app)) return requote_example_plan(app);
    app.plan_offers.assign(app.plan->items.size(), {});
    app.plan_choices.clear();
    app.plan_answered = false;
    std::vector<StoreWork> stores = share_out_plan(app);
    // Taken before the list is moved away; there is one done message to wait for per store.
    app.plan_quotes_pending = stores.size();
    if (stores.empty()) show_status(app, "No hay tiendas activas para esas categorías");
    // The generation rises even with no stores, so that answers to an earlier quote are dropped.
    start_store_quotes<PlanItemQuote, PlanQuoteDone>(app, std::move(stores), ++app.plan_generation);
}

// Quotes the marked rows, whose index must also be that of the role's items. Unlike in a plan,
// every store gets the same list of articles.
void start_role_quote(App& app) {
    const RolePreset& role = get_current_role(app);
    std::vector<QuotedRow> marked;
    for (std::size_t row = 0; row < app.role_rows.size(); ++row) {
        if (app.role_rows[row].marked)
            marked.push_back({row, {std::string(role.items[row].busqueda)}});
    }
    std::vector<StoreWork> stores;
    if (!marked.empty()) {
        for (Fuente& store : role_stores(app)) stores.push_back({std::move(store), marked});
    }
    // Before the rows are cleared: it gives them back their offers of before the example.
    if (!stores.empty()) end_demo(app, EndingWork::RoleQuote);
    // Raised even when there is no store to ask, so that late answers to an earlier quote can't
    // refill the rows cleared next. Unmarked rows keep their offers.
    ++app.role_generation;
    for (const QuotedRow& row : marked) app.role_rows[row.row].offers.clear();
    app.role_pending = stores.size();
    app.role_answered = false;
    if (stores.empty()) return show_status(app, "No hay tiendas activas o artículos marcados");
    start_store_quotes<RoleItemQuote, RoleQuoteDone>(app, std::move(stores), app.role_generation);
}

void apply_message(App& app, RoleItemQuote message) {
    if (message.generation != app.role_generation || message.row >= app.role_rows.size()) return;
    apply_to_own_work(app, [&] {
        take_offers(app, std::move(message.result), app.role_rows[message.row].offers,
                    app.role_answered);
    });
}

void apply_message(App& app, RoleQuoteDone message) {
    if (message.generation != app.role_generation) return;
    apply_to_own_work(app, [&] {
        count_down(app, app.role_pending, app.role_answered, "Cotización del rol lista",
                   get_current_role(app).title);
    });
}

}  // namespace quilora
