/*
 * Checks the work that goes on behind the window: quoting due orders, writing the price history
 * and ending jobs at close. AppDriver moves the clock and finishes the jobs, while FakeStore
 * answers, fails or holds its answers back. Sessions are stored before window.start, which loads
 * them, and the results are read from the status line, the App and the files.
 */
#include <gmock/gmock.h>

#include "app/budget_refresh.h"
#include "app/price_recording.h"
#include "app/quote_jobs.h"
#include "app/stored_session.h"
#include "platform/file_lock.h"
#include "support/fake_store.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

class BackgroundWork : public testing::Test {
protected:
    BackgroundWork() { window.config.fuente = {store.fuente()}; }

    // Moving the clock only starts what has come due; finishing the jobs brings the answers in
    // before the test looks.
    void wait(double seconds) {
        window.advance(seconds);
        window.finish_jobs();
    }

    FakeStore store{"Sur", {{"Cemento gris", 260}}};
    AppDriver window;
};

std::vector<Offer> offer_at(std::string address) {
    return {{.name = "Pala", .price = 9, .url = std::move(address)}};
}

TEST_F(BackgroundWork, DueOrdersAreQuotedAtTheStartAndThenEveryTenMinutes) {
    Pedido paused = cement_order("En pausa");
    paused.activo = false;
    store_session({.pedidos = {paused, cement_order("Obra")}});
    window.start();
    window.finish_jobs();
    // The order asks for two: 2 × 260.
    EXPECT_EQ(window.status(), "Obra cotizado: $520.00");
    EXPECT_EQ(stored_session().pedidos.at(0), paused);
    EXPECT_EQ(stored_session().pedidos.at(1).cotizado_el, "10/03/2025 09:30 · automático");

    window.sandbox.advance_days(7);
    store.set_price("Cemento gris", 270);
    // The order is due again after a week, but the check comes every 600 seconds: 590 is too
    // early, and 11 more make 601.
    wait(590);
    EXPECT_EQ(store.queries().size(), 1U);
    wait(11);
    EXPECT_EQ(window.status(), "Obra: $540.00 (antes $520.00)");
}

TEST_F(BackgroundWork, AnOrderTotalThatMovedByACentIsNoChange) {
    Pedido order = cement_order("Obra");
    // The new total is 2 × 50 = 100.00 against 100.01. A difference of a cent leaves out the
    // "(antes …)" part.
    order.cotizado = {line_of("Cemento gris", 100.01)};
    store_session({.pedidos = {order}});
    store.set_price("Cemento gris", 50);
    window.start();
    window.finish_jobs();
    EXPECT_EQ(window.status(), "Obra cotizado: $100.00");
}

TEST_F(BackgroundWork, AnOrderThatNoStoreAnswersKeepsItsQuoteAndStaysDue) {
    Pedido order = cement_order("Obra");
    order.ultima = "2025-03-01";
    order.cotizado = {line_of("Cemento gris", 500)};
    store_session({.pedidos = {order}});
    store.fail_with(500);
    window.start();
    window.finish_jobs();
    EXPECT_EQ(window.status(), "No se pudo cotizar Obra: ninguna tienda respondió");
    // The whole order is unchanged, its date included, which is why the next check ten minutes
    // later quotes it again.
    EXPECT_EQ(window.app().pedidos.at(0), order);

    store.fail_with(std::nullopt);
    wait(601);
    EXPECT_EQ(stored_session().pedidos.at(0).ultima, "2025-03-10");
}

TEST_F(BackgroundWork, ASlowQuoteIsNotStartedTwiceAndFollowsItsOrderThroughAReload) {
    store_session({.pedidos = {{"Vacío"}, cement_order("Obra")}});
    store.hold();
    window.start();
    // The stored session loses its first order, so "Obra" moves from index 1 to 0 while its answer
    // is held. An answer kept by position would miss it.
    store_session({.pedidos = {cement_order("Obra")}});
    window.advance(601);
    store.release();
    window.finish_jobs();

    EXPECT_EQ(store.queries().size(), 1U);
    EXPECT_EQ(budget_total(stored_session().pedidos.at(0).cotizado), 520);
}

TEST_F(BackgroundWork, TheHistoryIsWrittenBehindTheFramesAndIsWholeAtExit) {
    window.start();
    {
        // While another process holds the file, the window goes on.
        const Result<FileLock> lock = FileLock::acquire(history_path());
        History theirs;
        record_prices_today(theirs, offer_at("http://norte/pala"));
        window.sandbox.write(history_path(), *serialize_history(theirs));
        for (int page = 0; page < 20; ++page) {
            record_offers(window.app(), offer_at(fmt::format("http://sur/{}", page)));
            window.frame();
        }
        // The 20 prices are in memory while the file still has the single one written above.
        EXPECT_EQ(window.app().history.items.size(), 20U);
        EXPECT_EQ(load_history(history_path()).items.size(), 1U);
    }
    record_offers(window.app(), offer_at("http://sur/ultima"));
    window.close();

    // Both sides are merged: 20 pages, the last one and the other process's entry.
    EXPECT_EQ(load_history(history_path()).items.size(), 22U);
}

TEST_F(BackgroundWork, ClosingEndsTheJobsWithoutWaitingForTheirStores) {
    BudgetLine line = line_of("Cemento gris", 250);
    line.url = store.product_url(line.item);
    store_session({.proyectos = {{"Baño", {}, {line, line}}}, .pedidos = {cement_order("Obra")}});
    store.hold();
    window.start();
    App& app = window.app();
    app.searched_query = "cemento";
    start_budget_refresh(app);
    start_role_quote(app);
    ASSERT_TRUE(store.wait_for_requests(4));
    // Taken while the answers are held, so equality after closing shows that no half-done result
    // was saved.
    const Guardado before = stored_session();

    window.close();

    // A job that had waited for its time-out would have gone on to its next question.
    EXPECT_EQ(store.request_count(), 4U);
    EXPECT_EQ(stored_session(), before);
}

}  // namespace
}  // namespace quilora::test
