#include <sys/wait.h>

#include "platform/desktop.h"
#include "stand_in.h"

namespace quilora::test {
namespace {

using PosixProcess = WithStandIn;

bool has_no_children() {
    siginfo_t child{};
    // WNOWAIT leaves an ended child unreaped, so looking does not hide a zombie; waitid fails once
    // no child is left.
    return waitid(P_ALL, 0, &child, WEXITED | WNOHANG | WNOWAIT) != 0;
}

TEST_F(PosixProcess, NoZombieIsLeft) {
    EXPECT_TRUE(run_process(stand_in("arguments")));
    EXPECT_TRUE(ChildProcess::start(stand_in("hold")));
    EXPECT_TRUE(start_detached(stand_in("arguments")));
    EXPECT_FALSE(run_process({"no-existe"}));
    EXPECT_TRUE(eventually(has_no_children));
}

TEST_F(PosixProcess, TheOpenerGetsItsTargetAsOneArgumentThatIsNoOption) {
    const ScopedEnv path("PATH", path_text(sandbox.root()));
    EXPECT_FALSE(open_address("https://t.example/"));
    std::filesystem::create_symlink(stand_in("").program, sandbox.root() / "xdg-open");
    const auto opened = [&] {
        const std::string target = appears("opened") ? sandbox.read(sandbox.data("opened")) : "";
        // Removed so that the next call waits for a new file.
        std::filesystem::remove(sandbox.data("opened"));
        return target;
    };

    EXPECT_FALSE(open_address("file:///bin/sh"));
    ASSERT_TRUE(open_address("https://t.example/?a=1&calc;$(x)\" --y"));
    EXPECT_EQ(opened(), "https://t.example/?a=1&calc;$(x)%22%20--y");
    ASSERT_TRUE(open_in_shell("-mi año.xlsx"));
    EXPECT_EQ(opened(), std::filesystem::current_path() / "-mi año.xlsx");
}

}  // namespace
}  // namespace quilora::test
