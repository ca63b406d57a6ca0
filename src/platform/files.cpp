#include "platform/files.h"

#include <random>

#include "platform/native.h"

namespace quilora {
namespace {

namespace fs = std::filesystem;

constexpr int MAX_LINK_DEPTH = 40;

constexpr std::pair<std::errc, std::string_view> FAILURE_TEXTS[] = {
    {std::errc::no_such_file_or_directory, "no existe el archivo o la carpeta"},
    {std::errc::permission_denied, "permiso denegado"},
    {std::errc::operation_not_permitted, "permiso denegado"},
    {std::errc::no_space_on_device, "no queda espacio en el disco"},
    {std::errc::read_only_file_system, "el disco es de solo lectura"},
    {std::errc::is_a_directory, "es una carpeta"},
    {std::errc::not_a_directory, "hay un archivo en lugar de una carpeta"},
    {std::errc::file_exists, "ya hay un archivo con ese nombre"},
    {std::errc::filename_too_long, "el nombre es demasiado largo"},
    {std::errc::file_too_large, "el archivo es demasiado grande"},
    {std::errc::device_or_resource_busy, "otro programa está usando el archivo"},
    {std::errc::io_error, "falló el disco"},
};

std::string random_name() {
    std::random_device device;
    return fmt::format("{:08x}{:08x}", device(), device());
}

// Renaming over a link would replace the link and leave its target as it was.
Path follow_links(Path path) {
    for (int depth = 0; depth < MAX_LINK_DEPTH; ++depth) {
        std::error_code not_a_link;
        const Path target = fs::read_symlink(path, not_a_link);
        if (not_a_link) break;
        path = path.parent_path() / target;
    }
    return path;
}

// The access asked for, unless the file already has a narrower one.
FileAccess narrowest_access(const Path& path, FileAccess access) {
    std::error_code missing;
    const fs::perms rights = fs::status(path, missing).permissions();
    const bool shared =
        (rights & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none;
    return missing || shared ? access : FileAccess::OwnerOnly;
}

}  // namespace

Error describe_failure(std::error_code code) {
    for (const auto& [condition, text] : FAILURE_TEXTS) {
        if (code == condition) return {std::string(text)};
    }
    return fail("error {} del sistema", code.value());
}

Result<std::string> read_file(const Path& path) {
    std::string bytes;
    if (const auto code = native::read_whole_file(path, bytes)) return describe_failure(code);
    return bytes;
}

Result<void> write_file(const Path& path, std::string_view bytes, FileAccess access) {
    const Path target = follow_links(path);
    if (auto created = create_parent_dirs(target); !created) return created;

    const Path temporary = target.parent_path() / fmt::format(".{}.tmp", random_name());
    if (const auto code = native::create_file(temporary, bytes, narrowest_access(target, access))) {
        return describe_failure(code);
    }
    if (const auto code = native::replace_file(temporary, target)) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return describe_failure(code);
    }
    return {};
}

Result<void> keep_unreadable_file(const Path& path, FileAccess access) {
    std::string bytes;
    std::error_code code = native::read_whole_file(path, bytes);
    if (code == std::errc::no_such_file_or_directory) return {};
    if (code) return describe_failure(code);

    for (int number = 1;; ++number) {
        Path copy = path;
        copy += number == 1 ? ".ilegible" : fmt::format(".ilegible.{}", number);
        code = native::create_file(copy, bytes, narrowest_access(path, access));
        if (!code) return {};
        if (code != std::errc::file_exists) return describe_failure(code);
    }
}

Result<void> create_parent_dirs(const Path& file) {
    std::error_code code;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), code);
    if (code) return describe_failure(code);
    return {};
}

std::optional<Path> find_existing_file(const std::vector<Path>& candidates) {
    for (const Path& candidate : candidates) {
        std::error_code unreadable;
        if (fs::is_regular_file(candidate, unreadable)) return candidate;
    }
    return std::nullopt;
}

Result<Path> make_private_temp_dir(std::string_view prefix) {
    std::error_code code;
    const Path folder =
        fs::temp_directory_path(code) / to_path(std::string(prefix) + random_name());
    if (!code) code = native::create_private_dir(folder);
    if (code) return describe_failure(code);
    return folder;
}

}  // namespace quilora
