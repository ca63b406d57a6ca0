#include "base/stop.h"
#include "stand_in.h"

namespace quilora::test {
namespace {

using Process = WithStandIn;

TEST_F(Process, ArgumentsArriveIntact) {
    Command command = stand_in("arguments");
    std::string expected;
    for (const char* argument :
         {"", "dos palabras", "\"C:\\José Ñúñez\\q.exe\" --pedidos", "a\\\"b", "C:\\con blanco\\",
          "\t", "a&b|c;$HOME %PATH% *.* 'x'"}) {
        command.arguments.push_back(argument);
        expected += fmt::format("[{}]", argument);
    }
    const auto output = run_process(command);
    ASSERT_TRUE(output) << output.error().text;
    EXPECT_EQ(output->out, expected);
}

TEST_F(Process, InputAndOutputLargerThanAPipePassUnchanged) {
    std::string input;
    // A round adds 1,005 bytes, 301,500 in all, more than a pipe usually holds. The \x1a and \r\n
    // would be altered by Windows text mode.
    for (int i = 0; i < 300; ++i) input += std::string(1000, 'x') + "ñ\x1a\r\n";
    input += "sin salto";
    const auto output = run_process(stand_in("echo"), {.timeout = {}, .input = input});
    ASSERT_TRUE(output) << output.error().text;
    EXPECT_TRUE(output->out == input + "\n");
    EXPECT_EQ(output->err, "se acabó");
    EXPECT_EQ(output->exit_code, 3);
    EXPECT_FALSE(output->timed_out);
}

TEST_F(Process, AChildThatReadsNoInputDoesNoHarm) {
    const auto output = run_process(stand_in("arguments"), {.input = std::string(1 << 20, 'x')});
    ASSERT_TRUE(output) << output.error().text;
    EXPECT_EQ(output->exit_code, 0);
}

TEST_F(Process, AMissingProgramIsAFailureToStart) {
    const Command command{sandbox.root() / "no-existe"};
    EXPECT_FALSE(run_process(command));
    EXPECT_FALSE(start_detached(command));
    EXPECT_FALSE(ChildProcess::start(command));
}

TEST_F(Process, ARunEndsWhenItsTimeIsUp) {
    const auto output = run_process(stand_in("hold"), {.timeout = Milliseconds(20)});
    ASSERT_TRUE(output) << output.error().text;
    EXPECT_TRUE(output->timed_out);
}

TEST_F(Process, AStoppedRunEndsItsWholeTree) {
    std::jthread job([](std::stop_token token) {
        // The token reaches run_process through this scope, not as an argument.
        const StopScope scope(token);
        EXPECT_TRUE(run_process(stand_in("tree"), {.timeout = {}}).value_or({}).timed_out);
    });
    ASSERT_TRUE(holder_starts());
    job.request_stop();
    EXPECT_TRUE(holder_ends());
}

TEST_F(Process, AFinishedRunNeitherWaitsForNorLeavesItsChildren) {
    // The holder left behind shares the output pipe and sleeps for 90 seconds, so waiting for the
    // pipe to close would stall the run.
    const auto output = run_process(stand_in("abandon"));
    ASSERT_TRUE(output) << output.error().text;
    EXPECT_FALSE(output->timed_out);
    EXPECT_EQ(output->exit_code, 0);
    EXPECT_TRUE(holder_ends());
}

TEST_F(Process, ATreeOutlivesTheThreadThatStartedItButNotItsObject) {
    std::optional<ChildProcess> child;
    // The starting thread has ended before the checks, so a tree tied to it would already be
    // dying.
    std::thread([&] { child = *ChildProcess::start(stand_in("tree")); }).join();
    ASSERT_TRUE(holder_starts());
    EXPECT_TRUE(child->is_running());
    EXPECT_TRUE(holder_lives());
    child.reset();
    EXPECT_TRUE(holder_ends());
}

TEST_F(Process, AChildsOwnEndIsSeen) {
    auto child = ChildProcess::start(stand_in("arguments"));
    ASSERT_TRUE(child) << child.error().text;
    EXPECT_TRUE(eventually([&] { return !child->is_running(); }));
}

TEST_F(Process, ATreeEndsWhenItsOwnerCrashes) {
    // Started detached, so no object in the test ends the tree; the owner exits without running
    // destructors.
    ASSERT_TRUE(start_detached(stand_in("own-and-crash")));
    ASSERT_TRUE(holder_starts());
    EXPECT_TRUE(holder_ends());
}

TEST_F(Process, ATreeEndsWhenItsOwnerIsKilled) {
    {
        // Leaving the block ends the owner, which has no chance to end its tree itself.
        const auto owner = ChildProcess::start(stand_in("own"));
        ASSERT_TRUE(holder_starts());
    }
    EXPECT_TRUE(holder_ends());
}

}  // namespace
}  // namespace quilora::test
