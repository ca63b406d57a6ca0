#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/result.h"

namespace quilora {

using Path = std::filesystem::path;

// Between paths and UTF-8, on every system and without throwing.
Path to_path(std::string_view text);
std::string path_text(const Path& path);

// The cause of a failed system call, in Spanish.
Error describe_failure(std::error_code code);

enum class FileAccess { Usual, OwnerOnly };

// An error's text is the cause alone, in Spanish, without the file's name.
Result<std::string> read_file(const Path& path);
// Creates the folder when missing. A reader, or a crash, finds the old file or the new one. A link
// is followed, and a file that only its owner could read stays so.
Result<void> write_file(const Path& path, std::string_view bytes,
                        FileAccess access = FileAccess::Usual);
// `write_file` in its two steps, for a writer that does something in between. The new bytes wait
// on the disk beside the file, under a hidden name of their own, until `replace` puts them in its
// place; no other process removes them meanwhile, and without `replace` they go with this object.
class Replacement {
public:
    static Result<Replacement> write(const Path& path, std::string_view bytes,
                                     FileAccess access = FileAccess::Usual);
    Result<void> replace();

    Replacement(Replacement&&) noexcept;
    Replacement& operator=(Replacement&&) noexcept;
    ~Replacement();

private:
    struct Copy;
    explicit Replacement(std::unique_ptr<Copy> copy);
    std::unique_ptr<Copy> copy_;
};

// Removes from the folder the copies of writers that ended before putting them in place. One that
// a living writer holds stays, and so does one written within `settling`, which its writer may
// have only just created.
void remove_abandoned_copies(const Path& folder,
                             std::chrono::seconds settling = std::chrono::seconds(10));

// Keeps the bytes of a file that is about to be replaced although it did not read, beside it, as
// "<name>.ilegible" (then ".ilegible.2" and so on). A missing file has nothing to keep.
Result<void> keep_unreadable_file(const Path& path, FileAccess access = FileAccess::Usual);

// Changes whenever the file is written, even twice within one tick of the file system's clock.
struct FileStamp {
    std::int64_t modified = 0;
    std::uint64_t size = 0;
    std::uint64_t identity = 0;

    bool operator==(const FileStamp&) const = default;
};

// Nothing when there is no such file.
std::optional<FileStamp> file_stamp(const Path& path);

// Creates the folder that is to hold the file, and those above it.
Result<void> create_parent_dirs(const Path& file);

std::optional<Path> find_existing_file(const std::vector<Path>& candidates);
// A new folder in the system's temporary folder that only this user can enter.
Result<Path> make_private_temp_dir(std::string_view prefix);

}  // namespace quilora
