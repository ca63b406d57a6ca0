#include "base/clock.h"

#include <condition_variable>
#include <mutex>

#include "base/stop.h"

namespace quilora {
namespace {

std::mutex clock_mutex;

Clock& process_clock() {
    static Clock clock;
    return clock;
}

// A copy, so that its functions run without the lock.
Clock current_clock() {
    const std::lock_guard lock(clock_mutex);
    return process_clock();
}

}  // namespace

void set_clock(Clock clock) {
    const std::lock_guard lock(clock_mutex);
    process_clock() = std::move(clock);
}

std::chrono::system_clock::time_point clock_now() {
    const Clock clock = current_clock();
    return clock.now ? clock.now() : std::chrono::system_clock::now();
}

void pause_for(Milliseconds duration) {
    if (const Clock clock = current_clock(); clock.pause) return clock.pause(duration);

    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait_for(lock, current_stop_token(), duration,
                                           [] { return false; });
}

}  // namespace quilora
