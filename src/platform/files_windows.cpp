#include "platform/system_windows.h"

#include <sddl.h>

#include <chrono>
#include <thread>

#include "platform/file_rights.h"
#include "platform/files.h"
#include "platform/native.h"

namespace quilora {

using windows::last_error;
using windows::OwnedHandle;

namespace {

constexpr std::chrono::milliseconds PATIENCE{2000};
constexpr std::chrono::milliseconds RETRY_INTERVAL{2};

// Lets only this process's user into a file or folder, whatever its parent allows.
class OwnerOnlySecurity {
public:
    OwnerOnlySecurity() {
        alignas(TOKEN_USER) char user[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
        HANDLE opened = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened)) return;
        const OwnedHandle token(opened);
        DWORD size = 0;
        wchar_t* sid = nullptr;
        if (!GetTokenInformation(token.get(), TokenUser, user, sizeof user, &size) ||
            !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user)->User.Sid, &sid)) {
            return;
        }
        const std::wstring rules = L"D:P(A;OICI;FA;;;" + std::wstring(sid) + L")";
        LocalFree(sid);
        ConvertStringSecurityDescriptorToSecurityDescriptorW(
            rules.c_str(), SDDL_REVISION_1, &attributes_.lpSecurityDescriptor, nullptr);
    }
    OwnerOnlySecurity(const OwnerOnlySecurity&) = delete;
    ~OwnerOnlySecurity() { LocalFree(attributes_.lpSecurityDescriptor); }

    // Null when the rules could not be made.
    SECURITY_ATTRIBUTES* get() { return attributes_.lpSecurityDescriptor ? &attributes_ : nullptr; }

private:
    SECURITY_ATTRIBUTES attributes_{.nLength = sizeof(SECURITY_ATTRIBUTES)};
};

bool is_folder(const Path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A file that a reader, an indexer or a virus scanner has open cannot be replaced, nor can one be
// opened while it is being replaced. Both pass in a moment, and may show as "access denied".
template <class Attempt>
std::error_code retry_while_in_use(const Path& path, Attempt attempt) {
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (!attempt()) {
        const std::error_code code = last_error();
        if (is_folder(path)) return std::make_error_code(std::errc::is_a_directory);
        const bool may_pass =
            code == std::errc::device_or_resource_busy || code == std::errc::permission_denied;
        if (!may_pass || std::chrono::steady_clock::now() >= deadline) return code;
        std::this_thread::sleep_for(RETRY_INTERVAL);
    }
    return {};
}

OwnedHandle open_shared(const Path& path, DWORD access, DWORD flags) {
    constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    return OwnedHandle(
        CreateFileW(path.c_str(), access, SHARE_ALL, nullptr, OPEN_EXISTING, flags, nullptr));
}

std::uint64_t join_halves(DWORD high, DWORD low) {
    return std::uint64_t{high} << 32 | low;
}

// The file system's own clock is coarse, so two quick writes could otherwise get the same stamp.
void set_precise_time(const OwnedHandle& file) {
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    SetFileTime(file.get(), nullptr, nullptr, &now);
}

}  // namespace

Path to_path(std::string_view text) {
    return windows::widen(text);
}

std::string path_text(const Path& path) {
    return windows::narrow(path.native());
}

std::optional<FileStamp> file_stamp(const Path& path) {
    const OwnedHandle file = open_shared(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
    BY_HANDLE_FILE_INFORMATION info;
    if (!file || !GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
    const FILETIME& time = info.ftLastWriteTime;
    return FileStamp{
        .modified = static_cast<std::int64_t>(join_halves(time.dwHighDateTime, time.dwLowDateTime)),
        .size = join_halves(info.nFileSizeHigh, info.nFileSizeLow),
        .identity = join_halves(info.nFileIndexHigh, info.nFileIndexLow)};
}

void restrict_to_owner(const Path& path) {
    OwnerOnlySecurity owner_only;
    if (const SECURITY_ATTRIBUTES* rules = owner_only.get()) {
        SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, rules->lpSecurityDescriptor);
    }
}

std::error_code native::read_whole_file(const Path& path, std::string& bytes) {
    OwnedHandle file;
    const std::error_code code = retry_while_in_use(path, [&] {
        file = open_shared(path, GENERIC_READ, FILE_FLAG_SEQUENTIAL_SCAN);
        return static_cast<bool>(file);
    });
    return code ? code : windows::read_all(file.get(), bytes);
}

// A held file is held by being open: `remove_if_abandoned` opens only what nobody has open. Its
// sharing lets it be read, renamed or removed meanwhile, and it is still open for a moment after
// it has taken another file's place.
std::error_code native::create_file(const Path& path, std::string_view bytes, FileAccess access,
                                    LockHandle* held) {
    OwnerOnlySecurity owner_only;
    const bool restricted = access == FileAccess::OwnerOnly;
    if (restricted && !owner_only.get()) return std::make_error_code(std::errc::permission_denied);
    OwnedHandle file(CreateFileW(
        path.c_str(), GENERIC_WRITE, held ? FILE_SHARE_READ | FILE_SHARE_DELETE : 0,
        restricted ? owner_only.get() : nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return last_error();
    std::error_code code = windows::write_all(file.get(), bytes);
    set_precise_time(file);
    if (!code && !FlushFileBuffers(file.get())) code = last_error();
    if (code) {
        file = {};
        DeleteFileW(path.c_str());
        return code;
    }
    if (held) *held = reinterpret_cast<LockHandle>(file.release());
    return {};
}

bool native::remove_if_abandoned(const Path& path, std::chrono::seconds settling) {
    // Shared with nobody, so it opens only once no writer has the file open.
    const OwnedHandle file(CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    FILE_BASIC_INFO info;
    if (!file || !GetFileInformationByHandleEx(file.get(), FileBasicInfo, &info, sizeof info) ||
        (info.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        return false;
    }
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    // In steps of 100 ns.
    const auto age = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(
        static_cast<std::int64_t>(join_halves(now.dwHighDateTime, now.dwLowDateTime)) -
        info.LastWriteTime.QuadPart);
    FILE_DISPOSITION_INFO gone{TRUE};
    return age >= settling &&
           SetFileInformationByHandle(file.get(), FileDispositionInfo, &gone, sizeof gone);
}

std::error_code native::replace_file(const Path& from, const Path& to) {
    return retry_while_in_use(to, [&] {
        return MoveFileExW(from.c_str(), to.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    });
}

std::error_code native::create_private_dir(const Path& path) {
    OwnerOnlySecurity owner_only;
    if (!owner_only.get()) return std::make_error_code(std::errc::permission_denied);
    return CreateDirectoryW(path.c_str(), owner_only.get()) ? std::error_code() : last_error();
}

// The lock is the file, open and shared with nobody.
std::error_code native::try_lock(const Path& path, LockHandle& lock) {
    OwnedHandle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return last_error();
    lock = reinterpret_cast<LockHandle>(file.release());
    return {};
}

void native::unlock(LockHandle lock) {
    CloseHandle(reinterpret_cast<HANDLE>(lock));
}

}  // namespace quilora
