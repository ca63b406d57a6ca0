#pragma once

#include <memory>

#include "base/clock.h"
#include "base/result.h"
#include "platform/files.h"

namespace quilora {

// Keeps other processes and threads from their read-change-write of one file. It ends with this
// object or with the process.
class FileLock {
public:
    // Locks "<path>.lock", creating the folder when missing.
    static Result<FileLock> acquire(const Path& path, Milliseconds patience = Milliseconds(5000));

    FileLock(FileLock&&) noexcept;
    FileLock& operator=(FileLock&&) noexcept;
    ~FileLock();

private:
    struct Handle;
    explicit FileLock(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

}  // namespace quilora
