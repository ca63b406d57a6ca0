#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "base/stop.h"

namespace quilora {

// Lets only so many threads in at a time.
class Slots {
    struct GiveBack {
        void operator()(Slots* slots) const {
            const std::lock_guard lock(slots->mutex_);
            ++slots->free_;
            slots->freed_.notify_all();
        }
    };

public:
    using Slot = std::unique_ptr<Slots, GiveBack>;

    explicit Slots(int count) : free_(count) {}

    // Waits for a slot, held until the result ends. Null when this thread is asked to stop.
    Slot take() {
        std::unique_lock lock(mutex_);
        // A stop is seen within a glance; waiting on the token could leave this thread waiting for
        // ever with MinGW's threads.
        while (free_ == 0 && !stop_requested()) freed_.wait_for(lock, GLANCE);
        if (stop_requested()) return nullptr;
        --free_;
        return Slot(this);
    }

private:
    static constexpr std::chrono::milliseconds GLANCE{50};
    std::mutex mutex_;
    std::condition_variable freed_;
    int free_;
};

}  // namespace quilora
