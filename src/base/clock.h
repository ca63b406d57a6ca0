#pragma once

#include <chrono>
#include <functional>

namespace quilora {

using Milliseconds = std::chrono::milliseconds;

// Where dates and deliberate pauses come from. An empty member means the real thing.
struct Clock {
    std::function<std::chrono::system_clock::time_point()> now;
    std::function<void(Milliseconds)> pause;
};

// Replaces the process clock, from any thread; tests pass their own.
void set_clock(Clock clock);

std::chrono::system_clock::time_point clock_now();
// A courtesy delay between requests. Ends early when this thread is asked to stop.
void pause_for(Milliseconds duration);

}  // namespace quilora
