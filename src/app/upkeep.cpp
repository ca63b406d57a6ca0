/*
 * Runs the work between frames: job messages are applied first, so that the timers, the results
 * review and the busy test see the state they leave. The returned delay is short while a job is
 * running and otherwise lasts until the next session check.
 */
#include "app/upkeep.h"

#include "ai/setup_status.h"
#include "app/jobs.h"
#include "app/order_actions.h"
#include "app/saving.h"
#include "app/search_jobs.h"

namespace quilora {
namespace {

constexpr double SESSION_CHECK_SECONDS = 2;
constexpr double DUE_ORDERS_SECONDS = 600;
constexpr double BUSY_FRAME_SECONDS = 0.12;

void drain_worker_messages(App& app) {
    for (WorkerMessage& waiting : app.jobs->take_messages()) {
        std::visit([&](auto& message) { apply_message(app, std::move(message)); }, waiting);
    }
}

void run_timers(App& app) {
    if (app.now - app.last_session_check >= SESSION_CHECK_SECONDS) {
        app.last_session_check = app.now;
        reload_session(app);
    }
    // No earlier check means the orders are looked at on the first timed run, without waiting 600
    // s.
    if (!app.last_due_orders_check || app.now - *app.last_due_orders_check >= DUE_ORDERS_SECONDS) {
        app.last_due_orders_check = app.now;
        start_due_order_quotes(app);
    }
}

bool is_busy(const App& app) {
    return is_searching(app) || app.locating || app.role_pending > 0 ||
           app.budget_refresh_pending > 0 || app.planning || app.plan_quotes_pending > 0 ||
           !app.quoting_orders.empty() || app.reading_photo || app.ai_setup->snapshot().busy;
}

}  // namespace

double run_upkeep(App& app) {
    drain_worker_messages(app);
    // Screenshots and the demo neither reload the session nor start order quotes.
    const bool timed = !app.screenshot_path && !app.demo_mode;
    if (timed) run_timers(app);
    start_results_review(app);

    // The timers have already run, so less than 2 s have passed since the last check: after 1.5 s
    // this gives 0.5, or 0.12 while busy.
    const double next_check =
        SESSION_CHECK_SECONDS - (timed ? app.now - app.last_session_check : 0);
    return is_busy(app) ? std::min(next_check, BUSY_FRAME_SECONDS) : next_check;
}

}  // namespace quilora
