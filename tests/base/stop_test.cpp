/*
 * Checks that a StopScope decides which token stop_requested and pause_for obey on its own thread,
 * and that the outer token returns when an inner scope ends.
 */
#include "base/stop.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "base/clock.h"

namespace quilora::test {
namespace {

TEST(Stop, EndsThePauseOfItsOwnThreadOnly) {
    std::promise<void> started;
    bool saw_stop = false;
    std::jthread worker([&](std::stop_token token) {
        const StopScope scope(token);
        started.set_value();
        pause_for(std::chrono::hours(1));
        saw_stop = stop_requested();
    });
    started.get_future().wait();
    worker.request_stop();
    EXPECT_FALSE(stop_requested());
    // The join orders the worker's write of saw_stop before the read below, so a plain bool is
    // enough.
    worker.join();
    EXPECT_TRUE(saw_stop);
}

TEST(Stop, GivesTheOuterTokenBackAfterAScope) {
    std::stop_source outer;
    outer.request_stop();
    const StopScope scope(outer.get_token());
    {
        const StopScope inner({});
        EXPECT_FALSE(stop_requested());
    }
    EXPECT_TRUE(stop_requested());
}

}  // namespace
}  // namespace quilora::test
