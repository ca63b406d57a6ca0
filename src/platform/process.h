#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/result.h"
#include "platform/files.h"

// No shell is involved, no console window appears, and a child never inherits this process's
// standard handles or other open files.
namespace quilora {

struct Command {
    // A bare name is looked up on PATH.
    Path program;
    std::vector<std::string> arguments;
};

struct RunOptions {
    // Zero means none.
    Milliseconds timeout{60'000};
    std::string input;
};

struct ProcessOutput {
    int exit_code = 0;
    // The time ran out, or the thread was asked to stop, and the process was killed.
    bool timed_out = false;
    std::string out;
    std::string err;
};

// Runs a command to its end; nothing it started is left behind. Fails only when it cannot start.
Result<ProcessOutput> run_process(const Command& command, const RunOptions& options = {});

// Starts a program that lives on after this one.
Result<void> start_detached(const Command& command);
// The same, but waits for its exit code, for a program that must never be cut short. Asking the
// thread to stop ends only the wait, as a failure.
Result<int> run_detached(const Command& command);

// A running child whose output is discarded. Its whole tree ends with this object, and with this
// process however that ends.
class ChildProcess {
public:
    static Result<ChildProcess> start(const Command& command);

    ChildProcess(ChildProcess&&) noexcept;
    ChildProcess& operator=(ChildProcess&&) noexcept;
    ~ChildProcess();

    bool is_running();

private:
    struct Handle;
    explicit ChildProcess(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

}  // namespace quilora
