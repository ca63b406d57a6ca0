/*
 * Starts programs with CreateProcessW, giving each one three chosen standard handles and no
 * others. Captured commands and ChildProcess go through ProcessTree, which starts the child
 * suspended, puts it in a job and only then lets it run, so that ending the job ends its
 * descendants too. Detached programs try to leave the job this process may be in. `run_process`
 * serves the blocking pipes from three threads while the calling thread watches the child, the
 * deadline and stop requests.
 */
#include <array>
#include <thread>

#include "base/stop.h"
#include "platform/environment.h"
#include "platform/process.h"
#include "platform/system_windows.h"

namespace quilora {
namespace {

using windows::last_error;
using windows::OwnedHandle;

constexpr Milliseconds POLL_INTERVAL{10};
constexpr Milliseconds TIME_TO_DIE{5000};
constexpr UINT KILLED_EXIT_CODE = 1;

// The handles that become a child's input, output and error output.
using Streams = std::array<OwnedHandle, 3>;

Streams open_null_streams() {
    Streams streams;
    for (OwnedHandle& stream : streams) {
        stream = OwnedHandle(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         0, nullptr));
    }
    return streams;
}

// As the C runtime will split it again: backslashes are doubled only before a quote.
std::string quote_argument(std::string_view argument) {
    // An empty argument needs quotes or it would vanish from the line. One without blanks or
    // quotes goes in as it is, so `C:\dir\` keeps its backslashes single.
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == argument.npos) {
        return std::string(argument);
    }
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        // For `a\"b` one backslash is already copied and two more are added: three and a quote,
        // read back as one backslash and a quote.
        if (c == '"') quoted.append(backslashes + 1, '\\');
        backslashes = c == '\\' ? backslashes + 1 : 0;
        quoted += c;
    }
    // `my dir\` becomes `"my dir\\"`; after a single backslash the closing quote would be read as
    // part of the argument.
    return quoted.append(backslashes, '\\') + '"';
}

std::wstring command_line(const Path& program, const std::vector<std::string>& arguments) {
    std::string line = '"' + path_text(program) + '"';
    for (const std::string& argument : arguments) line += ' ' + quote_argument(argument);
    return windows::widen(line);
}

// Gives a child these streams and no other handle, whatever other threads are starting meanwhile.
class Startup {
public:
    explicit Startup(const Streams& streams)
        : handles_{streams[0].get(), streams[1].get(), streams[2].get()} {
        // A handle must be inheritable to be in the attribute list, and the list then limits
        // inheritance to these three.
        for (const HANDLE handle : handles_) {
            SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        }
        SIZE_T size = 0;
        // This call is expected to fail; it serves to report the size needed.
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        storage_.resize(size);
        info_.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
        InitializeProcThreadAttributeList(info_.lpAttributeList, 1, 0, &size);
        // The list keeps a pointer to `handles_`, not a copy of them, so this object has to
        // outlive the CreateProcessW call and cannot be copied.
        UpdateProcThreadAttribute(info_.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                  handles_, sizeof handles_, nullptr, nullptr);
        info_.StartupInfo = {.cb = sizeof info_,
                             .dwFlags = STARTF_USESTDHANDLES | STARTF_FORCEOFFFEEDBACK,
                             .hStdInput = handles_[0],
                             .hStdOutput = handles_[1],
                             .hStdError = handles_[2]};
    }
    Startup(const Startup&) = delete;
    ~Startup() { DeleteProcThreadAttributeList(info_.lpAttributeList); }

    STARTUPINFOW* get() { return &info_.StartupInfo; }

private:
    HANDLE handles_[3];
    std::vector<char> storage_;
    STARTUPINFOEXW info_{};
};

struct Spawned {
    OwnedHandle process;
    OwnedHandle thread;
};

Result<Spawned> spawn(const Command& command, const Streams& streams, DWORD flags) {
    // Left to itself, the system would look for a bare name in the current folder too.
    std::optional<Path> program = command.program;
    if (!program->has_parent_path()) program = find_on_path(path_text(command.program));
    if (!program) return describe_failure(make_error_code(std::errc::no_such_file_or_directory));

    // make_preferred changes `program` itself, so CreateProcessW gets backslashes too. That
    // function may write into the command line, hence the modifiable string.
    std::wstring line = command_line(program->make_preferred(), command.arguments);
    Startup startup(streams);
    PROCESS_INFORMATION started;
    if (!CreateProcessW(program->c_str(), line.data(), nullptr, nullptr, TRUE,
                        flags | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                        startup.get(), &started)) {
        return describe_failure(last_error());
    }
    return Spawned{OwnedHandle(started.hProcess), OwnedHandle(started.hThread)};
}

// This process may itself be in a job that ends with it; not every job lets a child leave.
Result<Spawned> spawn_detached(const Command& command) {
    const Streams streams = open_null_streams();
    // Breaking away is refused when the job around this process forbids it. The second try follows
    // any failure, so a missing program fails twice and the second error is returned.
    auto child = spawn(command, streams, CREATE_BREAKAWAY_FROM_JOB);
    if (!child) child = spawn(command, streams, 0);
    return child;
}

bool runs_after(const OwnedHandle& process, Milliseconds wait) {
    return WaitForSingleObject(process.get(), static_cast<DWORD>(wait.count())) == WAIT_TIMEOUT;
}

int exit_code_of(const OwnedHandle& process) {
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    // Codes beyond the range of int come out negative: 0xC0000005 becomes -1073741819.
    return static_cast<int>(code);
}

// A child and all it starts, in one job. The system kills the job when its handle closes, which
// happens however this process ends.
class ProcessTree {
public:
    ProcessTree() = default;
    ProcessTree(const ProcessTree&) = delete;
    ~ProcessTree() { end(); }

    Result<void> start(const Command& command, const Streams& streams) {
        job_ = OwnedHandle(CreateJobObjectW(nullptr, nullptr));
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (!job_ || !SetInformationJobObject(job_.get(), JobObjectExtendedLimitInformation,
                                              &limits, sizeof limits)) {
            return describe_failure(last_error());
        }
        // Suspended, so that it starts nothing before it is in the job.
        auto child = spawn(command, streams, CREATE_SUSPENDED);
        if (!child) return child.error();
        if (!AssignProcessToJobObject(job_.get(), child->process.get())) {
            // Read before TerminateProcess can overwrite the last error. The child has to be
            // killed directly because, outside the job, it would stay behind suspended when the
            // job closes.
            const Error error = describe_failure(last_error());
            TerminateProcess(child->process.get(), KILLED_EXIT_CODE);
            return error;
        }
        ResumeThread(child->thread.get());
        // Set only after success, so `end` does nothing for a tree that did not start.
        child_ = std::move(child->process);
        return {};
    }

    bool is_running_after(Milliseconds wait) const { return runs_after(child_, wait); }

    // Waits for them to be gone, since until then they hold their files.
    void end() {
        if (!child_) return;
        // Processes that ended earlier keep their exit codes. Termination may still be under way
        // when the call returns, so the loop polls the job's count of active processes, for about
        // 5 seconds at most. `child_` stays open so that `exit_code` can read it afterwards.
        TerminateJobObject(job_.get(), KILLED_EXIT_CODE);
        const auto deadline = std::chrono::steady_clock::now() + TIME_TO_DIE;
        while (has_members() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
    }

    int exit_code() const { return exit_code_of(child_); }

private:
    bool has_members() const {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION counts{};
        QueryInformationJobObject(job_.get(), JobObjectBasicAccountingInformation, &counts,
                                  sizeof counts, nullptr);
        return counts.ActiveProcesses > 0;
    }

    OwnedHandle job_;
    OwnedHandle child_;
};

bool open_pipe(OwnedHandle& reader, OwnedHandle& writer) {
    constexpr DWORD BUFFER_SIZE = 1 << 16;
    HANDLE ends[2];
    if (!CreatePipe(&ends[0], &ends[1], nullptr, BUFFER_SIZE)) return false;
    reader = OwnedHandle(ends[0]);
    writer = OwnedHandle(ends[1]);
    return true;
}

// This process's ends of the child's three streams.
Result<Streams> start_with_pipes(ProcessTree& tree, const Command& command) {
    Streams ours;
    Streams theirs;
    // The child reads from the first pipe and writes to the other two, hence the swapped ends.
    // Neither end starts out inheritable; Startup marks those in `theirs`.
    if (!open_pipe(theirs[0], ours[0]) || !open_pipe(ours[1], theirs[1]) ||
        !open_pipe(ours[2], theirs[2])) {
        return describe_failure(last_error());
    }
    if (const auto started = tree.start(command, theirs); !started) return started.error();
    // `theirs` closes on return. A writer left open here would keep the readers from seeing the
    // end of the output.
    return ours;
}

// The child's end decides, not that of its output, which a grandchild may hold open.
bool ends_in_time(const ProcessTree& tree, Milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The wait itself paces the loop. With a timeout of 25 ms the child is looked at after about
    // 10, 20 and 30 ms, and the third round gives up. A child found ended counts as in time, even
    // past the deadline.
    while (tree.is_running_after(POLL_INTERVAL)) {
        if (stop_requested()) return false;
        if (timeout != Milliseconds::zero() && std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
    }
    return true;
}

}  // namespace

Result<ProcessOutput> run_process(const Command& command, const RunOptions& options) {
    ProcessTree tree;
    auto pipes = start_with_pipes(tree, command);
    if (!pipes) return pipes.error();

    ProcessOutput output;
    {
        // These pipes can only block, so each has a thread. The end of the tree frees them all.
        const std::jthread writer([&] {
            // Owned by the thread, so it closes once the writing is over and the child sees the
            // end of its input.
            const OwnedHandle in = std::move((*pipes)[0]);
            windows::write_all(in.get(), options.input);
        });
        const std::jthread out_reader([&] { windows::read_all((*pipes)[1].get(), output.out); });
        const std::jthread err_reader([&] { windows::read_all((*pipes)[2].get(), output.err); });
        output.timed_out = !ends_in_time(tree, options.timeout);
        // Has to come before the block ends, where the threads are joined: a grandchild holding a
        // pipe open would keep a reader, and so the join, waiting.
        tree.end();
    }
    output.exit_code = tree.exit_code();
    return output;
}

Result<void> start_detached(const Command& command) {
    if (const auto child = spawn_detached(command); !child) return child.error();
    return {};
}

Result<int> run_detached(const Command& command) {
    const auto child = spawn_detached(command);
    if (!child) return child.error();
    // Returning after a stop closes the handles, which does not end the program.
    while (runs_after(child->process, POLL_INTERVAL)) {
        if (stop_requested()) return fail("se canceló");
    }
    return exit_code_of(child->process);
}

struct ChildProcess::Handle {
    ProcessTree tree;
};

Result<ChildProcess> ChildProcess::start(const Command& command) {
    auto handle = std::make_unique<Handle>();
    if (const auto started = handle->tree.start(command, open_null_streams()); !started) {
        return started.error();
    }
    return ChildProcess(std::move(handle));
}

ChildProcess::ChildProcess(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
// Defaulted here, where Handle is complete, as unique_ptr needs in order to delete it. Assigning
// over a running child ends its tree.
ChildProcess::ChildProcess(ChildProcess&&) noexcept = default;
ChildProcess& ChildProcess::operator=(ChildProcess&&) noexcept = default;
ChildProcess::~ChildProcess() = default;

bool ChildProcess::is_running() {
    // A zero wait just checks the state. A moved-from object has no handle and reports false.
    return handle_ && handle_->tree.is_running_after(Milliseconds::zero());
}

}  // namespace quilora
