#include "platform/unread_files.h"

#include <mutex>
#include <set>

namespace quilora {
namespace {

std::mutex unread_mutex;
std::set<Path> unread_paths;

}  // namespace

void note_unread_file(const Path& path) {
    const std::lock_guard lock(unread_mutex);
    unread_paths.insert(path);
}

void forget_unread_file(const Path& path) {
    const std::lock_guard lock(unread_mutex);
    unread_paths.erase(path);
}

Result<void> keep_unread_file(const Path& path, FileAccess access) {
    const std::lock_guard lock(unread_mutex);
    if (!unread_paths.contains(path)) return {};
    if (const Result<void> kept = keep_unreadable_file(path, access); !kept) {
        return fail("no se pudo apartar el anterior ({})", kept.error().text);
    }
    unread_paths.erase(path);
    return {};
}

}  // namespace quilora
