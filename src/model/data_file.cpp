/*
 * Reads and replaces data files, keeping track of those that did not read. Reading notes such a
 * file, and replacing first has keep_unread_file deal with it, so a file has to be read before it
 * is replaced.
 */
#include "model/data_file.h"

#include "platform/unread_files.h"

namespace quilora {
namespace {

// A file that can't even be looked at is not missing.
bool is_missing(const Path& path) {
    std::error_code error;
    return std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found;
}

}  // namespace

Error save_error(const Path& path, const Error& cause) {
    return fail("No se pudo guardar {}: {}", path_text(path.filename()), cause.text);
}

Result<void> read_data_text(const Path& path, const std::function<bool(std::string_view)>& read) {
    if (is_missing(path)) return {};
    const Result<std::string> text = read_file(path);
    // Both bytes that can't be had and a text that `read` refuses are noted, but only the first is
    // an error for the caller.
    if (!text || !read(*text)) note_unread_file(path);
    if (!text) return save_error(path, text.error());
    return {};
}

Result<void> replace_data_text(const Path& path, const Result<std::string>& text) {
    if (!text) return save_error(path, text.error());
    // This comes before the write, and its failure leaves the file unwritten.
    if (const Result<void> kept = keep_unread_file(path); !kept) {
        return save_error(path, kept.error());
    }
    if (const Result<void> written = write_file(path, *text); !written) {
        return save_error(path, written.error());
    }
    return {};
}

}  // namespace quilora
