#pragma once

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
        freed_.wait(lock, current_stop_token(), [&] { return free_ > 0; });
        if (stop_requested()) return nullptr;
        --free_;
        return Slot(this);
    }

private:
    std::mutex mutex_;
    std::condition_variable_any freed_;
    int free_;
};

}  // namespace quilora
