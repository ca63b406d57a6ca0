#include "app/jobs.h"

#include <utility>

#include "base/stop.h"

namespace quilora {

Jobs::Jobs(std::function<void()> wake_window) : wake(std::move(wake_window)) {}

Jobs::~Jobs() {
    for (Worker& worker : workers_) worker.thread.request_stop();
    workers_.clear();
}

void Jobs::start(std::function<void(Jobs&)> job) {
    Worker& worker = workers_.emplace_back();
    worker.thread = std::jthread([this, &worker, body = std::move(job)](std::stop_token stop) {
        const StopScope scope(std::move(stop));
        body(*this);
        worker.done = true;
    });
}

std::vector<WorkerMessage> Jobs::take_messages() {
    drop_finished();
    const std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

bool Jobs::idle() {
    drop_finished();
    const std::lock_guard lock(mutex_);
    return workers_.empty() && messages_.empty();
}

void Jobs::send(WorkerMessage message) {
    {
        const std::lock_guard lock(mutex_);
        messages_.push_back(std::move(message));
    }
    wake();
}

void Jobs::drop_finished() {
    workers_.remove_if([](const Worker& worker) { return worker.done.load(); });
}

}  // namespace quilora
