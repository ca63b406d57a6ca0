#include "platform/file_lock.h"

#include <thread>

#include "platform/native.h"

namespace quilora {
namespace {

constexpr Milliseconds RETRY_INTERVAL{2};

}  // namespace

struct FileLock::Handle {
    explicit Handle(native::LockHandle held) : lock(held) {}
    ~Handle() { native::unlock(lock); }

    native::LockHandle lock;
};

// The wait goes on when the thread is asked to stop: what waits here is a save.
Result<FileLock> FileLock::acquire(const Path& path, Milliseconds patience) {
    if (const auto created = create_parent_dirs(path); !created) return created.error();
    Path lock_path = path;
    lock_path += ".lock";

    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        native::LockHandle lock = 0;
        const std::error_code code = native::try_lock(lock_path, lock);
        if (!code) return FileLock(std::make_unique<Handle>(lock));
        if (code != std::errc::device_or_resource_busy ||
            std::chrono::steady_clock::now() >= deadline) {
            return describe_failure(code);
        }
        std::this_thread::sleep_for(RETRY_INTERVAL);
    }
}

FileLock::FileLock(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
FileLock::FileLock(FileLock&&) noexcept = default;
FileLock& FileLock::operator=(FileLock&&) noexcept = default;
FileLock::~FileLock() = default;

}  // namespace quilora
