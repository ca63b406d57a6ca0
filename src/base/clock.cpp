#include "base/clock.h"

#include <algorithm>
#include <mutex>
#include <thread>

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

    // In short sleeps rather than on a stop callback: with MinGW's threads, a thread whose
    // callback another thread has just run can wait for ever to be told that it ended.
    constexpr Milliseconds SLICE{50};
    using Steady = std::chrono::steady_clock;
    const Steady::time_point end = Steady::now() + duration;
    for (Steady::time_point now = Steady::now(); now < end && !stop_requested();
         now = Steady::now()) {
        std::this_thread::sleep_for(std::min<Steady::duration>(end - now, SLICE));
    }
}

}  // namespace quilora
