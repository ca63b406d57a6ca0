/*
 * Checks whole unattended runs, from the saved session and settings through the search to the
 * session written back. A run quotes the due orders, records prices in the history and merges its
 * results into the session as it stands on disk by then, which may have changed during the search.
 * Orders that could not be quoted stay as they were, so that a later run tries them again.
 */
#include "orders/scheduled_run.h"

#include <functional>
#include <thread>

#include "model/history.h"
#include "model/proveedor.h"
#include "orders/scheduled_run_fixture.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;

Guardado saved_session() {
    return read_session(session_path()).value();
}

std::vector<double> quoted_totals() {
    std::vector<double> totals;
    for (const Pedido& order : saved_session().pedidos)
        totals.push_back(budget_total(order.cotizado));
    return totals;
}

// Does something while the run waits for the store's first answer.
void run_interrupted(FakeStore& store, const std::function<void()>& meanwhile) {
    // The store must hold its answers before the run starts, or the run could finish before the
    // change is made. It must release them before the end of this function, where the thread is
    // joined; once this returns, the run is over.
    store.hold();
    const std::jthread run([] { run_scheduled_orders({}); });
    EXPECT_TRUE(store.wait_for_requests(1));
    meanwhile();
    store.release();
}

TEST(ScheduledRunWithoutSession, TouchesNoFile) {
    const Sandbox sandbox;
    run_scheduled_orders({});
    EXPECT_FALSE(file_stamp(session_path()));

    // A session that cannot be read ends the run before anything is written: its bytes stay as
    // they are and no settings file appears.
    sandbox.write(session_path(), "{roto");
    run_scheduled_orders({});
    EXPECT_EQ(sandbox.read(session_path()), "{roto");
    EXPECT_FALSE(file_stamp(config_path()));
}

TEST_F(ScheduledRun, QuotesTheDueOrdersOnceInStoresAndOwnSuppliers) {
    Pedido recent = order_of("Reciente", "cemento");
    // The run takes place on 2025-03-10, as the history point below shows, so this order was
    // quoted only a day ago and is not due.
    recent.ultima = "2025-03-09";
    save({.pedidos = {order_of("Obra", "cemento"), recent, order_of("Encalado", "cal")}});
    ASSERT_TRUE(save_proveedores({{.nombre = "Pepe", .productos = {{"Cal", 80}}}}));
    ASSERT_TRUE(save_locales({{.nombre = "Local", .productos = {{"Cal", 1}}, .externo = true}}));

    run_scheduled_orders({});

    // Cement gives 2 × 245 = 490, and the recent order keeps its empty quote. Lime gives 2 × 80 =
    // 160 from the user's own supplier, cheaper than the store's 90; the external one at 1 is not
    // used.
    EXPECT_THAT(quoted_totals(), ElementsAre(490, 0, 160));
    EXPECT_EQ(saved_session().pedidos[0].cotizado_el, "10/03/2025 09:30 · automático");
    EXPECT_THAT(load_history(history_path()).items.at(store.product_url("Cemento gris")).points,
                ElementsAre(Point{"2025-03-10", 245}));

    const auto stamps = [] {
        return std::pair(file_stamp(session_path()), file_stamp(history_path()));
    };
    // With nothing due, the second run must not write at all. Even a write of the same bytes would
    // change a stamp.
    const auto before = stamps();
    run_scheduled_orders({});
    EXPECT_EQ(stamps(), before);
}

TEST_F(ScheduledRun, AnOrderThatNoStoreAnsweredKeepsItsQuoteAndStaysDue) {
    save({.pedidos = {order_of("Obra", "cemento")}});
    run_scheduled_orders({});
    const Guardado quoted = saved_session();

    // A week makes the order due again. Neither a store that fails nor having no active store may
    // use up that turn, and the last run shows it by quoting 2 × 250 = 500 and keeping 490 as the
    // earlier total.
    sandbox.advance_days(7);
    store.fail_with(500);
    run_scheduled_orders({});
    EXPECT_EQ(saved_session(), quoted);

    store.fail_with(std::nullopt);
    config.fuente[0].activa = false;
    save_config(config);
    run_scheduled_orders({});
    EXPECT_EQ(saved_session(), quoted);

    config.fuente[0].activa = true;
    save_config(config);
    store.set_price("Cemento gris", 250);
    run_scheduled_orders({});
    EXPECT_THAT(quoted_totals(), ElementsAre(500));
    EXPECT_EQ(saved_session().pedidos[0].total_anterior, 490);
}

TEST_F(ScheduledRun, AnOrderWhoseArticlesWereNotFoundKeepsItsQuoteAndStaysDue) {
    Pedido order = order_of("Obra", "arena fina");
    order.cotizado = {{.item = "Arena fina", .packs = 2, .price_pack = 766.5}};
    order.ultima = "2025-03-01";
    save({.pedidos = {order}});

    run_scheduled_orders({});

    // The query proves that the order was searched, so it is unchanged because nothing was found
    // and not because it was skipped.
    EXPECT_THAT(store.queries(), ElementsAre("arena fina"));
    EXPECT_THAT(saved_session().pedidos, ElementsAre(order));
}

TEST_F(ScheduledRun, KeepsWhatWasEditedWhileItSearched) {
    Guardado session{.pedidos = {order_of("Obra", "cemento"), order_of("A mano", "cal"),
                                 order_of("Renombrado", "cal"), order_of("Borrado", "cal")}};
    // An interval of 0 keeps this order out of the run, so the quote it is given during the search
    // must survive.
    session.pedidos[1].cada_dias = 0;
    save(session);

    run_interrupted(store, [&] {
        session.proyectos = {{.nombre = "Baño", .tope = 5000}};
        session.pedidos[0].whatsapp = "55 1234 5678";
        session.pedidos[1].cotizado = {{.packs = 1, .price_pack = 33}};
        session.pedidos[2].nombre = "Con otro nombre";
        session.pedidos[3] = order_of("Nuevo", "cemento");
        save(session);
    });

    EXPECT_THAT(quoted_totals(), ElementsAre(490, 33, 0, 0));
    Guardado merged = saved_session();
    EXPECT_EQ(merged.pedidos.at(0).whatsapp, "55 1234 5678");
    // Only the first order may have been changed by the run. With the edited version put back in
    // its place, the whole session must equal what was saved meanwhile.
    merged.pedidos[0] = session.pedidos[0];
    EXPECT_EQ(merged, session);
}

TEST_F(ScheduledRun, NoOrderTakesTheQuoteOfAnotherOfTheSameName) {
    const Pedido cement = order_of("Obra", "cemento");
    const Pedido lime = order_of("Obra", "cal");
    Pedido paused = cement;
    paused.activo = false;
    Pedido paused_alone = order_of("Patio", "cal");
    paused_alone.activo = false;
    save({.pedidos = {paused, cement, lime, cement, order_of("Patio", "cemento"), paused_alone}});

    run_interrupted(store, [&] {
        save({.pedidos = {lime, paused, cement, cement, paused_alone}});
    });

    // Quotes are matched by more than name and position. Lime gets 2 × 90 = 180 after moving to
    // the front, both equal cement orders get 490, and the paused ones get nothing. That includes
    // the last, whose active namesake was removed during the search.
    EXPECT_THAT(quoted_totals(), ElementsAre(180, 0, 490, 490, 0));
}

TEST_F(ScheduledRun, WritesItsOwnCopyAndKeepsASessionThatBrokeMeanwhile) {
    save({.ubicacion = "06000", .pedidos = {order_of("Obra", "cemento")}});

    // The run still holds the session it read at the start, so it writes that one with its quote
    // and sets the broken file aside under another name.
    run_interrupted(store, [&] { sandbox.write(session_path(), "{roto"); });

    EXPECT_THAT(quoted_totals(), ElementsAre(490));
    EXPECT_EQ(saved_session().ubicacion, "06000");
    EXPECT_EQ(sandbox.read(sandbox.data("sesion.json.ilegible")), "{roto");
}

}  // namespace
}  // namespace quilora::test
