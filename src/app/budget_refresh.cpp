/*
 * Reads today's prices for the budget's lines that have a web address, with one job for each
 * store. Starting a refresh takes a ticket and keeps a copy of the projects; the jobs answer with
 * one message per line and a closing one, and messages with another ticket are dropped. The user
 * may edit the budget meanwhile, so an answer finds its line through the kept copy rather than by
 * its bare index. `budget_refresh_pending` counts the lines without an answer, and the result is
 * saved and told only once it is 0.
 */
#include "app/budget_refresh.h"

#include <map>

#include "app/demo.h"
#include "app/jobs.h"
#include "app/price_recording.h"
#include "app/saving.h"
#include "app/search_jobs.h"
#include "app/status.h"
#include "base/dates.h"
#include "base/lists.h"
#include "base/stop.h"
#include "base/text.h"
#include "model/budget.h"
#include "model/money.h"
#include "model/session_merge.h"
#include "settings/store_scope.h"
#include "sources/store_search.h"

namespace quilora {
namespace {

constexpr std::size_t QUERY_WORDS = 7;

using NumberedLines = std::vector<std::pair<std::size_t, BudgetLine>>;

// Looks for the line's address among the store's results and, failing that, for the same name
// without case or accents, which still finds a product whose address has changed. A failed search
// and a product not found both give nothing.
std::optional<Offer> read_todays_offer(const Fuente& store, const BudgetLine& line) {
    const StoreSearchResult offers = search_store(store, first_words(line.item, QUERY_WORDS));
    if (!offers) return std::nullopt;
    const std::string name = fold_accents_lower(line.item);
    const Offer* same =
        find_first(*offers, [&](const Offer& offer) { return offer.url == line.url; });
    if (!same) {
        same = find_first(
            *offers, [&](const Offer& offer) { return fold_accents_lower(offer.name) == name; });
    }
    return same ? std::optional(*same) : std::nullopt;
}

void start_store_refresh(App& app, std::string_view store_name, NumberedLines store_lines) {
    const Fuente* known = find_store(app.config, store_name);
    // The job gets copies of the store and the lines, since the window may change its own while
    // the job runs. A store no longer in the config still gets its job, which answers nothing for
    // each line, so that the pending count can reach 0.
    app.jobs->start([store = known ? std::optional(*known) : std::nullopt,
                     lines = std::move(store_lines), project = app.proyecto_actual,
                     ticket = app.budget_refresh_ticket](Jobs& jobs) {
        for (const auto& [index, line] : lines) {
            // A stop leaves the remaining lines unanswered and sends no closing message.
            if (stop_requested()) return;
            jobs.send(BudgetLineRefreshed{ticket, project, index,
                                          store ? read_todays_offer(*store, line) : std::nullopt});
            pause_for(STORE_REQUEST_PAUSE);
        }
        jobs.send(BudgetRefreshDone{ticket});
    });
}

// Where the line that an answer was read for is by now.
struct RefreshedLine {
    // Points into the app's own lines, so it holds only until that list, or the list of projects,
    // changes.
    std::vector<BudgetLine>* budget = nullptr;
    std::size_t index = 0;

    BudgetLine& line() const { return (*budget)[index]; }
};

// Nothing when the line or its project is gone.
std::optional<RefreshedLine> find_refreshed_line(App& app, const BudgetLineRefreshed& message) {
    const std::optional<std::size_t> project =
        find_counterpart(app.budget_refresh_projects, message.project, app.proyectos);
    if (!project) return std::nullopt;

    // The message's indexes count in the copy kept at the start, not in the lists as they are now.
    const std::span<const BudgetLine> asked = app.budget_refresh_projects[message.project].lineas;
    const auto is_same_product = [&wanted = asked[message.line]](const BudgetLine& line) {
        return line.url == wanted.url && line.store == wanted.store && line.item == wanted.item;
    };
    // The same product may stand on several lines, so the answer goes to the twin with the same
    // rank. For lines A, B, A and an answer for the last, one twin comes before it: the search
    // passes the first A, which brings the count to 0, and takes the second. The product must be
    // tested before the count, or B would use up a step.
    auto earlier_twins = std::ranges::count_if(asked.first(message.line), is_same_product);
    // The current project's lines are edited in `presupuesto`, so its entry in `proyectos` may be
    // out of date.
    std::vector<BudgetLine>& budget =
        *project == app.proyecto_actual ? app.presupuesto : app.proyectos[*project].lineas;
    const auto found = std::ranges::find_if(budget, [&](const BudgetLine& line) {
        return is_same_product(line) && earlier_twins-- == 0;
    });
    if (found == budget.end()) return std::nullopt;
    return RefreshedLine{&budget, static_cast<std::size_t>(found - budget.begin())};
}

// A price that would leave a total of its project without a number is no reading.
bool takes_price(const RefreshedLine& refreshed, const Offer& offer) {
    // Tried on a copy, so that a refused price leaves the line as it was.
    BudgetLine priced = refreshed.line();
    priced.price_pack = offer.price;
    return can_join_total(*refreshed.budget, priced, refreshed.index);
}

void stamp_refresh(App& app) {
    app.actualizado = now_label();
    // `actualizado` must be set by now, as this copies it to the user's own data kept behind the
    // example. With no price read, theirs keeps its old label.
    if (app.budget_refresh_read > 0) keep_refresh_stamp(app);
    save_session(app);
}

}  // namespace

void start_budget_refresh(App& app) {
    // One refresh at a time: the counters below are shared, and a second start would mix the two.
    if (app.budget_refresh_pending > 0) return;
    if (!app.searched_query.empty() && !app.demo_mode) {
        app.query = app.searched_query;
        start_search(app);
    }
    std::map<std::string, NumberedLines> by_store;
    for (std::size_t index = 0; index < app.presupuesto.size(); ++index) {
        const BudgetLine& line = app.presupuesto[index];
        if (!line.url.starts_with("http")) continue;
        by_store[line.store].emplace_back(index, line);
        // Counts lines, not stores. With two lines in one store and one in another it starts at 3,
        // and the closing message of a store that ends early finds lines still pending and does
        // nothing.
        ++app.budget_refresh_pending;
    }
    app.budget_refresh_changed = app.budget_refresh_unread = app.budget_refresh_read = 0;
    app.budget_refresh_ticket = ++app.last_ticket;
    // Must hold the lines of `presupuesto` in the order they were numbered above, because the
    // answers are looked up in it by those numbers.
    app.budget_refresh_projects = current_projects(app);
    for (auto& [store, lines] : by_store) start_store_refresh(app, store, std::move(lines));

    // With no job there will be no closing message, so the refresh is finished here. Moving the
    // lines out has not removed the map's entries, so this still tells whether there were any.
    if (!by_store.empty()) return;
    stamp_refresh(app);
    if (app.searched_query.empty()) {
        show_status(app, "No hay artículos en línea en tu presupuesto para actualizar");
    }
}

void apply_message(App& app, BudgetLineRefreshed message) {
    if (message.ticket != app.budget_refresh_ticket) return;
    // Before the line is looked for: an answer for a deleted line must count too, or the pending
    // count would stay above 0 and block later refreshes.
    --app.budget_refresh_pending;
    const std::optional<RefreshedLine> refreshed = find_refreshed_line(app, message);
    if (!refreshed) return;
    // The lines change now but are saved only at the end, so until then the file lacks these
    // changes.
    app.known_session.behind = true;
    BudgetLine& line = refreshed->line();
    if (!message.offer || !takes_price(*refreshed, *message.offer)) {
        // The old price and its date stay; only the note tells of the failed reading.
        line.note = "No se pudo leer hoy";
        ++app.budget_refresh_unread;
        return;
    }
    ++app.budget_refresh_read;
    const bool changed = prices_differ(message.offer->price, line.price_pack);
    app.budget_refresh_changed += changed;
    // Written before the new price replaces the old one, which it quotes.
    line.note = changed ? "Antes " + format_currency(line.price_pack) : "Sin cambio";
    line.price_pack = message.offer->price;
    line.fetched = message.offer->fetched;
    record_offers(app, {&*message.offer, 1});
}

void apply_message(App& app, BudgetRefreshDone message) {
    if (message.ticket != app.budget_refresh_ticket || app.budget_refresh_pending > 0) return;
    // Nothing was read, so the prices are as old as they were: only the lines' notes are new.
    if (app.budget_refresh_read == 0 && app.budget_refresh_unread > 0) {
        // Saves the notes without a new refresh time.
        save_session(app);
        return show_failure(app, "No se pudo leer ningún precio de tu presupuesto");
    }
    stamp_refresh(app);
    std::string text =
        app.budget_refresh_changed == 0
            ? "Precios actualizados: sin cambios"
            : fmt::format("Precios actualizados: {} cambiaron", app.budget_refresh_changed);
    if (app.budget_refresh_unread > 0)
        text += fmt::format(" · {} sin leer", app.budget_refresh_unread);
    show_status(app, std::move(text));
}

}  // namespace quilora
