#include "orders/scheduled_run.h"
#include "orders/scheduled_run_fixture.h"
#include "support/stand_in_command.h"

namespace quilora::test {
namespace {

TEST_F(ScheduledRun, OpensABrowserForABlockedStoreOnlyWhenTheSettingsAllowIt) {
    const ScopedEnv no_real_browser("PATH", path_text(sandbox.root()));
    const StandInCommand browser(sandbox, "chromium");
    save({.pedidos = {order_of("Obra", "cemento")}});
    store.fail_with(403);

    for (const bool allowed : {false, true}) {
        config.navegador_auto = allowed;
        ASSERT_TRUE(write_config(config, config_path()));
        run_scheduled_orders({});
        EXPECT_EQ(!browser.calls().empty(), allowed);
    }
}

}  // namespace
}  // namespace quilora::test
