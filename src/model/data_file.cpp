#include "model/data_file.h"

#include <mutex>
#include <set>

namespace quilora {
namespace {

// A file that can't even be looked at is not missing.
bool is_missing(const Path& path) {
    std::error_code error;
    return std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found;
}

// The files that did not read. One stays here even if it reads later, because whoever got nothing
// from it is about to save a value that lacks what it holds.
class UnreadFiles {
public:
    void add(const Path& path) {
        const std::lock_guard lock(mutex_);
        paths_.insert(path);
    }

    Result<void> keep_aside(const Path& path) {
        const std::lock_guard lock(mutex_);
        if (!paths_.contains(path)) return {};
        const Result<void> kept = is_missing(path) ? Result<void>() : keep_unreadable_file(path);
        if (kept) paths_.erase(path);
        return kept;
    }

private:
    std::mutex mutex_;
    std::set<Path> paths_;
};

UnreadFiles& unread_files() {
    static UnreadFiles files;
    return files;
}

}  // namespace

Error save_error(const Path& path, const Error& cause) {
    return fail("No se pudo guardar {}: {}", path_text(path.filename()), cause.text);
}

Result<void> read_data_text(const Path& path, const std::function<bool(std::string_view)>& read) {
    if (is_missing(path)) return {};
    const Result<std::string> text = read_file(path);
    if (!text || !read(*text)) unread_files().add(path);
    if (!text) return save_error(path, text.error());
    return {};
}

Result<void> replace_data_text(const Path& path, const Result<std::string>& text) {
    if (!text) return save_error(path, text.error());
    if (const Result<void> kept = unread_files().keep_aside(path); !kept) {
        return save_error(path, fail("no se pudo apartar el anterior ({})", kept.error().text));
    }
    if (const Result<void> written = write_file(path, *text); !written) {
        return save_error(path, written.error());
    }
    return {};
}

}  // namespace quilora
