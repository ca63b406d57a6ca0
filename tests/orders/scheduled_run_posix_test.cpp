#include "orders/scheduled_run.h"
#include "orders/scheduled_run_fixture.h"
#include "support/stand_in_browser.h"
#include "support/virtual_display.h"
#include "support/waiting.h"

namespace quilora::test {
namespace {

TEST_F(ScheduledRun, OpensOnlyTheBrowsersThatTheSettingsAllowAndLeavesNone) {
    const VirtualDisplay display(sandbox);
    const StandInCommand chromium = chromium_only_with_a_window(sandbox);
    save({.pedidos = {order_of("Obra", "cemento")}});
    sell_only_to_browsers(store, {{"Cemento gris", 245}});
    // Each call saves the settings and makes a whole run. The call that succeeds, with 2 × 245 =
    // 490, has to come last, because an order already quoted that day would not be searched again.
    const auto quoted_total = [&](bool navegador_auto, bool navegador_visible) {
        config.navegador_auto = navegador_auto;
        config.navegador_visible = navegador_visible;
        save_config(config);
        run_scheduled_orders({});
        return budget_total(read_session(session_path()).value().pedidos.at(0).cotizado);
    };

    EXPECT_EQ(quoted_total(false, true), 0);
    EXPECT_THAT(chromium.calls(), testing::IsEmpty());

    EXPECT_EQ(quoted_total(true, false), 0);
    EXPECT_THAT(chromium.calls(), testing::ElementsAre(testing::Contains("--dump-dom")));

    EXPECT_EQ(quoted_total(true, true), 490);
    EXPECT_TRUE(eventually([&] { return !is_browser_running(sandbox); }));
}

}  // namespace
}  // namespace quilora::test
