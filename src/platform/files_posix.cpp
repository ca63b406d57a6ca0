#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/descriptor_posix.h"
#include "platform/file_rights.h"
#include "platform/files.h"
#include "platform/native.h"

namespace quilora {

using posix::Descriptor;
using posix::last_error;

namespace {

// The file system's own clock is coarse and its inode numbers come back, so two quick writes of
// one size could otherwise get the same stamp.
void set_precise_time(const Descriptor& file) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const timespec times[] = {now, now};
    futimens(file.get(), times);
}

}  // namespace

Path to_path(std::string_view text) {
    return text;
}

std::string path_text(const Path& path) {
    return path.native();
}

std::optional<FileStamp> file_stamp(const Path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    const std::uint64_t seconds = status.st_mtim.tv_sec;
    return FileStamp{
        .modified = static_cast<std::int64_t>(seconds * 1'000'000'000 + status.st_mtim.tv_nsec),
        .size = static_cast<std::uint64_t>(status.st_size),
        .identity = status.st_ino};
}

void restrict_to_owner(const Path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && (status.st_mode & (S_IRWXG | S_IRWXO))) {
        chmod(path.c_str(), status.st_mode & S_IRWXU);
    }
}

std::error_code native::read_whole_file(const Path& path, std::string& bytes) {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!file || fstat(file.get(), &status) != 0) return last_error();
    bytes.reserve(status.st_size);
    return posix::read_all(file.get(), bytes);
}

std::error_code native::create_file(const Path& path, std::string_view bytes, FileAccess access,
                                    LockHandle* held) {
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!file) return last_error();
    // Waits at most for a look by `remove_if_abandoned`. On a file system without these locks
    // neither gets one, and the file is never taken for abandoned.
    if (held) flock(file.get(), LOCK_EX);
    std::error_code code = posix::write_all(file.get(), bytes);
    set_precise_time(file);
    if (!code && fsync(file.get()) != 0) code = last_error();
    if (code) {
        unlink(path.c_str());
        return code;
    }
    if (held) *held = file.release();
    return {};
}

bool native::remove_if_abandoned(const Path& path, std::chrono::seconds settling) {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const auto age = std::chrono::seconds(now.tv_sec - status.st_mtim.tv_sec) +
                     std::chrono::nanoseconds(now.tv_nsec - status.st_mtim.tv_nsec);
    // Its writer holds it from its creation on, and lets go once it has renamed it.
    return age >= settling && flock(file.get(), LOCK_EX | LOCK_NB) == 0 &&
           unlink(path.c_str()) == 0;
}

std::error_code native::replace_file(const Path& from, const Path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : last_error();
}

std::error_code native::create_private_dir(const Path& path) {
    return mkdir(path.c_str(), 0700) == 0 ? std::error_code() : last_error();
}

std::error_code native::try_lock(const Path& path, LockHandle& lock) {
    Descriptor file(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!file) return last_error();
    if (flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? std::make_error_code(std::errc::device_or_resource_busy)
                                    : last_error();
    }
    lock = file.release();
    return {};
}

void native::unlock(LockHandle lock) {
    // Closing alone would leave it locked for as long as a child being started shares it.
    const Descriptor file(static_cast<int>(lock));
    flock(file.get(), LOCK_UN);
}

}  // namespace quilora
