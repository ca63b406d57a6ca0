/*
 * Keeps one status behind a mutex, which snapshot copies out and which the step methods change
 * through update.
 */
#include "ai/setup_status.h"

#include <mutex>

namespace quilora {

struct SharedAiSetup::State {
    std::function<void()> on_change;
    std::mutex mutex;
    AiSetupStatus status;
};

SharedAiSetup::SharedAiSetup(std::function<void()> on_change) : state_(std::make_shared<State>()) {
    state_->on_change = std::move(on_change);
}

AiSetupStatus SharedAiSetup::snapshot() const {
    const std::lock_guard lock(state_->mutex);
    return state_->status;
}

void SharedAiSetup::update(const std::function<void(AiSetupStatus&)>& change) const {
    {
        const std::lock_guard lock(state_->mutex);
        change(state_->status);
    }
    // Called after the lock is released, because on_change may take a snapshot and std::mutex
    // cannot be locked twice by one thread.
    if (state_->on_change) state_->on_change();
}

void SharedAiSetup::begin_step(std::string busy, std::optional<DownloadProgress> progress) const {
    update([&](AiSetupStatus& status) {
        status.busy = std::move(busy);
        status.error.reset();
        status.progress = progress;
    });
}

void SharedAiSetup::end_step(std::optional<std::string> error) const {
    update([&](AiSetupStatus& status) {
        status.busy.reset();
        status.progress.reset();
        // Without an error, one already in the status stays; begin_step is what clears it.
        if (error) status.error = std::move(error);
    });
}

}  // namespace quilora
