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

    // Not condition_variable_any's wait with a token: a stop that comes just as it begins the
    // wait is lost, and the pause then runs its whole length.
    std::mutex mutex;
    std::condition_variable woken;
    bool stopped = false;
    const std::stop_callback wake(current_stop_token(), [&] {
        const std::lock_guard lock(mutex);
        stopped = true;
        woken.notify_all();
    });
    std::unique_lock lock(mutex);
    woken.wait_for(lock, duration, [&] { return stopped; });
}

}  // namespace quilora
