/*
 * Spawns programs with posix_spawnp and follows them by polling. Captured commands and
 * ChildProcess go through ProcessTree, which puts a guard shell and then the child in one process
 * group and kills that group on `end`; detached programs get a session of their own and no guard.
 * To capture output, `run_process` alternates between Conversation, which moves bytes through
 * non-blocking pipes, and checks on the child, the deadline and stop requests. A process can be
 * reaped once, so its exit code is stored or handed on at that moment.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <thread>

#include "base/stop.h"
#include "platform/descriptor_posix.h"
#include "platform/process.h"

namespace quilora {
namespace {

using posix::Descriptor;

constexpr int POLL_INTERVAL_MS = 10;

// The descriptors that become a child's input, output and error output.
using Streams = std::array<int, 3>;
constexpr int NO_STREAM = -1;
constexpr Streams NO_STREAMS = {NO_STREAM, NO_STREAM, NO_STREAM};

// In place of the process group to join.
constexpr pid_t NEW_GROUP = 0;
constexpr pid_t NEW_SESSION = -1;

// The actions run in the child in the order they are added. Closing everything above 2 has to come
// last, because the pipe ends to be duplicated are among those descriptors. The duplicates lack
// close-on-exec, unlike their originals.
void connect_streams(posix_spawn_file_actions_t& actions, const Streams& streams) {
    for (int target = STDIN_FILENO; target <= STDERR_FILENO; ++target) {
        if (streams[target] == NO_STREAM) {
            posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_RDWR, 0);
        } else {
            posix_spawn_file_actions_adddup2(&actions, streams[target], target);
        }
    }
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
}

// One set serves twice: empty as the signal mask, so that nothing blocked in the calling thread
// stays blocked in the child, then with SIGPIPE as the signal to reset, since an ignored signal
// stays ignored across exec.
void set_group_and_signals(posix_spawnattr_t& attributes, pid_t group) {
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setpgroup(&attributes, group);
    const short placement = group == NEW_SESSION ? POSIX_SPAWN_SETSID : POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setflags(&attributes,
                             placement | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// Takes the command by value because argv needs writable strings. The pointers lead into `program`
// and `command`, so neither may change before posix_spawnp returns.
Result<pid_t> spawn(Command command, const Streams& streams, pid_t group) {
    std::string program = path_text(command.program);
    std::vector<char*> arguments = {program.data()};
    for (std::string& argument : command.arguments) arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    connect_streams(actions, streams);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    set_group_and_signals(attributes, group);

    pid_t child = 0;
    const int code =
        posix_spawnp(&child, program.c_str(), &actions, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (code != 0) return describe_failure({code, std::generic_category()});
    return child;
}

// The exit code, by the shells' convention for a signal; nothing while the child runs.
std::optional<int> reap(pid_t child, int flags = 0) {
    int status = 0;
    pid_t reaped = 0;
    do {
        reaped = waitpid(child, &status, flags);
    } while (reaped < 0 && errno == EINTR);
    if (reaped == 0) return std::nullopt;
    // An exit with 3 gives 3; death by SIGKILL, signal 9, gives 128 + 9 = 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// Without someone waiting for it, it would linger as a zombie until this process ends.
void reap_in_background(pid_t child) {
    std::thread([child] { reap(child); }).detach();
}

struct Pipe {
    Descriptor reader;
    Descriptor writer;
};

Result<Pipe> open_pipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return describe_failure(posix::last_error());
    return Pipe{Descriptor(ends[0]), Descriptor(ends[1])};
}

// A child and all it starts, in one process group. The group's leader is a guard that waits on a
// pipe which only this process can write to, and kills the group when the pipe closes. The kernel
// closes it however this process ends; PR_SET_PDEATHSIG would spare the grandchildren, and would
// fire as soon as the starting thread ended.
class ProcessTree {
public:
    ProcessTree() = default;
    ProcessTree(const ProcessTree&) = delete;
    ~ProcessTree() { end(); }

    Result<void> start(const Command& command, const Streams& streams) {
        auto lifeline = open_pipe();
        if (!lifeline) return lifeline.error();
        // Both ends are close-on-exec and this writer is handed to nobody. A copy in the child or
        // the guard would keep the pipe open after this process died, and `read` would not return.
        lifeline_ = std::move(lifeline->writer);
        // Target 0 of `kill` is the sender's own group, so the guard dies with the rest. Leading a
        // new group, it gives that group its own process id, which the child joins below.
        const auto guard = spawn({"/bin/sh", {"-c", "read _; kill -s KILL 0"}},
                                 {lifeline->reader.get(), NO_STREAM, NO_STREAM}, NEW_GROUP);
        if (!guard) return guard.error();
        guard_ = *guard;
        const auto child = spawn(command, streams, guard_);
        // The guard is already recorded, so `end` still removes it when the command cannot start.
        if (!child) return child.error();
        child_ = *child;
        return {};
    }

    bool is_running() {
        // Reaping frees the process id for reuse, so the result is kept and waitpid is not called
        // again for this child.
        if (child_ != 0 && !exit_code_) exit_code_ = reap(child_, WNOHANG);
        return child_ != 0 && !exit_code_;
    }

    // Does nothing the second time, as the guard's id is zeroed. The guard is reaped last: until
    // then its id, which is also the group's, cannot pass to another process. A child that ended
    // earlier keeps its own exit code.
    void end() {
        if (guard_ == 0) return;
        kill(-guard_, SIGKILL);
        if (is_running()) {
            // It may have left the group.
            kill(child_, SIGKILL);
            exit_code_ = reap(child_);
        }
        reap(std::exchange(guard_, 0));
    }

    int exit_code() const { return exit_code_.value_or(0); }

private:
    Descriptor lifeline_;
    pid_t guard_ = 0;
    pid_t child_ = 0;
    std::optional<int> exit_code_;
};

// This process's ends of a child's three streams. They never block, and close when they are done.
class Conversation {
public:
    Conversation(Descriptor in, Descriptor out, Descriptor err, std::string_view input)
        : in_(std::move(in)), out_(std::move(out)), err_(std::move(err)), unsent_(input) {
        // The flag belongs to each end's own open file description, so the child's ends still
        // block as programs expect.
        for (const int end : {in_.get(), out_.get(), err_.get()}) fcntl(end, F_SETFL, O_NONBLOCK);
    }

    void wait() const {
        pollfd ends[] = {{in_.get(), POLLOUT}, {out_.get(), POLLIN}, {err_.get(), POLLIN}};
        poll(ends, std::size(ends), POLL_INTERVAL_MS);
    }

    void exchange(ProcessOutput& output) {
        if (in_) close_unless_waiting(in_, posix::write_all(in_.get(), unsent_));
        if (out_) close_unless_waiting(out_, posix::read_all(out_.get(), output.out));
        if (err_) close_unless_waiting(err_, posix::read_all(err_.get(), output.err));
    }

private:
    static void close_unless_waiting(Descriptor& end, std::error_code code) {
        // Would-block leaves the end open for the next round; success and other errors close it.
        // For the input, closing is what tells the child that no more will come.
        if (code != std::errc::resource_unavailable_try_again) end = Descriptor();
    }

    Descriptor in_;
    Descriptor out_;
    Descriptor err_;
    std::string_view unsent_;
};

Result<Conversation> start_with_pipes(ProcessTree& tree, const Command& command,
                                      std::string_view input) {
    auto in = open_pipe();
    auto out = open_pipe();
    auto err = open_pipe();
    for (const auto* pipe : {&in, &out, &err}) {
        if (!*pipe) return pipe->error();
    }
    const auto started =
        tree.start(command, {in->reader.get(), out->writer.get(), err->writer.get()});
    if (!started) return started.error();
    // The child's ends close here with the local pipes. While this process held a writer of its
    // own, the output would not reach end of file.
    return Conversation(std::move(in->writer), std::move(out->reader), std::move(err->reader),
                        input);
}

}  // namespace

Result<ProcessOutput> run_process(const Command& command, const RunOptions& options) {
    ProcessTree tree;
    auto conversation = start_with_pipes(tree, command, options.input);
    if (!conversation) return conversation.error();

    // The child's end decides, not that of its output, which a grandchild may hold open.
    ProcessOutput output;
    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    while (!output.timed_out && tree.is_running()) {
        conversation->wait();
        conversation->exchange(output);
        output.timed_out = stop_requested() || (options.timeout != Milliseconds::zero() &&
                                                std::chrono::steady_clock::now() >= deadline);
    }
    // With the group killed first, the last exchange collects what its processes had left in the
    // pipes.
    tree.end();
    conversation->exchange(output);
    output.exit_code = tree.exit_code();
    return output;
}

Result<void> start_detached(const Command& command) {
    const auto child = spawn(command, NO_STREAMS, NEW_SESSION);
    if (!child) return child.error();
    reap_in_background(*child);
    return {};
}

Result<int> run_detached(const Command& command) {
    const auto child = spawn(command, NO_STREAMS, NEW_SESSION);
    if (!child) return child.error();
    // Polls, because a blocking waitpid would not notice a stop request. The child is reaped
    // either here or, after a stop, by the background thread.
    while (!stop_requested()) {
        if (const auto exit_code = reap(*child, WNOHANG)) return *exit_code;
        std::this_thread::sleep_for(Milliseconds(POLL_INTERVAL_MS));
    }
    reap_in_background(*child);
    return fail("se canceló");
}

// On the heap because a ProcessTree can be neither copied nor moved; moving a ChildProcess hands
// over the pointer.
struct ChildProcess::Handle {
    ProcessTree tree;
};

Result<ChildProcess> ChildProcess::start(const Command& command) {
    auto handle = std::make_unique<Handle>();
    if (const auto started = handle->tree.start(command, NO_STREAMS); !started) {
        return started.error();
    }
    return ChildProcess(std::move(handle));
}

ChildProcess::ChildProcess(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
ChildProcess::ChildProcess(ChildProcess&&) noexcept = default;
ChildProcess& ChildProcess::operator=(ChildProcess&&) noexcept = default;
ChildProcess::~ChildProcess() = default;

bool ChildProcess::is_running() {
    return handle_ && handle_->tree.is_running();
}

}  // namespace quilora
