/*
 * Checks that closing the window also ends a browser opened for a search, using a script in its
 * place and /proc to see whether it still runs.
 */
#include <gtest/gtest.h>

#include "app/search_jobs.h"
#include "base/text.h"
#include "support/fake_store.h"
#include "support/stand_in_browser.h"
#include "support/waiting.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

TEST(Closing, LeavesNoBrowser) {
    FakeStore store("Norte", {});
    // The 403, with navegador_auto on, sends the search to the browser.
    store.fail_with(403);
    AppDriver window;
    // exec keeps the shell's process id, so the number written is that of the sleeping process.
    const auto browser =
        stand_in_browser(window.sandbox, R"(echo $$ >"$HOME/pid"; exec sleep 600)");
    window.config.navegador_auto = true;
    window.config.fuente = {store.fuente()};
    window.start();
    window.app().query = "cemento";
    start_search(window.app());
    const auto written_pid = [&] { return window.sandbox.read(window.sandbox.root() / "pid"); };
    ASSERT_TRUE(eventually([&] { return written_pid().ends_with('\n'); }));
    const Path process = Path("/proc") / trim(written_pid());
    ASSERT_TRUE(std::filesystem::exists(process));

    window.close();

    EXPECT_FALSE(std::filesystem::exists(process));
    EXPECT_EQ(browser.calls().size(), 1U);
}

}  // namespace
}  // namespace quilora::test
