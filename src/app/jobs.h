#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "app/messages.h"

namespace quilora {

// The window's background work: one thread a job, and one channel back.
class Jobs {
public:
    // `wake` asks the window for a frame.
    explicit Jobs(std::function<void()> wake);
    // Asks every job to stop, and waits for them.
    ~Jobs();

    // For the window's thread. A job captures copies, and of the `App` only its services.
    void start(std::function<void(Jobs&)> job);
    std::vector<WorkerMessage> take_messages();
    // No job runs and no message waits.
    bool idle();

    // For the jobs.
    void send(WorkerMessage message);
    const std::function<void()> wake;

private:
    struct Worker {
        std::atomic<bool> done = false;
        std::jthread thread;
    };

    void drop_finished();

    std::mutex mutex_;
    std::vector<WorkerMessage> messages_;
    std::list<Worker> workers_;
};

}  // namespace quilora
