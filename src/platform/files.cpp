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

constexpr std::size_t RANDOM_DIGITS = 16;
constexpr std::string_view COPY_SUFFIX = ".tmp";

// Two 32-bit numbers in lower-case hexadecimal.
std::string random_name() {
    std::random_device device;
    return fmt::format("{:08x}{:08x}", device(), device());
}

// The copies of `Replacement` are named so, and nothing else of ours is.
std::string copy_name() {
    return fmt::format(".{}{}", random_name(), COPY_SUFFIX);
}

bool is_copy_name(std::string_view name) {
    if (name.size() != 1 + RANDOM_DIGITS + COPY_SUFFIX.size()) return false;
    const std::string_view digits = name.substr(1, RANDOM_DIGITS);
    return name.starts_with('.') && name.ends_with(COPY_SUFFIX) &&
           digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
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
    Result<Replacement> replacement = Replacement::write(path, bytes, access);
    if (!replacement) return replacement.error();
    return replacement->replace();
}

struct Replacement::Copy {
    ~Copy() {
        if (!in_place) {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
        native::unlock(held);
    }

    Path target;
    Path path;
    native::LockHandle held;
    bool in_place = false;
};

Result<Replacement> Replacement::write(const Path& path, std::string_view bytes,
                                       FileAccess access) {
    Path target = follow_links(path);
    if (auto created = create_parent_dirs(target); !created) return created.error();

    Path copy = target.parent_path() / copy_name();
    native::LockHandle held = 0;
    if (const auto code =
            native::create_file(copy, bytes, narrowest_access(target, access), &held)) {
        return describe_failure(code);
    }
    return Replacement(std::make_unique<Copy>(std::move(target), std::move(copy), held));
}

Result<void> Replacement::replace() {
    if (const auto code = native::replace_file(copy_->path, copy_->target)) {
        return describe_failure(code);
    }
    copy_->in_place = true;
    return {};
}

Replacement::Replacement(std::unique_ptr<Copy> copy) : copy_(std::move(copy)) {}
Replacement::Replacement(Replacement&&) noexcept = default;
Replacement& Replacement::operator=(Replacement&&) noexcept = default;
Replacement::~Replacement() = default;

void remove_abandoned_copies(const Path& folder, std::chrono::seconds settling) {
    std::error_code error;
    std::vector<Path> copies;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (is_copy_name(path_text(entry->path().filename()))) copies.push_back(entry->path());
    }
    for (const Path& copy : copies) native::remove_if_abandoned(copy, settling);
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
