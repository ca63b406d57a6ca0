#include "platform/system_windows.h"

#include <algorithm>

namespace quilora::windows {
namespace {

constexpr DWORD BLOCK_SIZE = 1 << 16;

constexpr std::pair<DWORD, std::errc> CONDITIONS[] = {
    {ERROR_FILE_NOT_FOUND, std::errc::no_such_file_or_directory},
    {ERROR_PATH_NOT_FOUND, std::errc::no_such_file_or_directory},
    {ERROR_ACCESS_DENIED, std::errc::permission_denied},
    {ERROR_FILE_EXISTS, std::errc::file_exists},
    {ERROR_ALREADY_EXISTS, std::errc::file_exists},
    {ERROR_SHARING_VIOLATION, std::errc::device_or_resource_busy},
    {ERROR_LOCK_VIOLATION, std::errc::device_or_resource_busy},
    {ERROR_DISK_FULL, std::errc::no_space_on_device},
    {ERROR_HANDLE_DISK_FULL, std::errc::no_space_on_device},
    {ERROR_WRITE_PROTECT, std::errc::read_only_file_system},
    {ERROR_FILENAME_EXCED_RANGE, std::errc::filename_too_long},
    {ERROR_BROKEN_PIPE, std::errc::broken_pipe},
};

}  // namespace

std::wstring widen(std::string_view text) {
    const int size = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size));
    return wide;
}

std::string narrow(std::wstring_view text) {
    const int size = static_cast<int>(text.size());
    std::string bytes(text.size() * 3, '\0');
    bytes.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), size * 3, nullptr,
                                     nullptr));
    return bytes;
}

std::error_code last_error() {
    const DWORD error = GetLastError();
    for (const auto& [known, condition] : CONDITIONS) {
        if (error == known) return std::make_error_code(condition);
    }
    return {static_cast<int>(error), std::system_category()};
}

bool read_some(HANDLE handle, std::string& bytes, std::error_code& code) {
    char buffer[BLOCK_SIZE];
    DWORD count = 0;
    if (!ReadFile(handle, buffer, BLOCK_SIZE, &count, nullptr)) {
        if (GetLastError() != ERROR_BROKEN_PIPE) code = last_error();
        return false;
    }
    bytes.append(buffer, count);
    return count > 0;
}

std::error_code read_all(HANDLE handle, std::string& bytes) {
    std::error_code code;
    while (read_some(handle, bytes, code)) continue;
    return code;
}

std::error_code write_all(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD count = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), BLOCK_SIZE));
        if (!WriteFile(handle, bytes.data(), count, &count, nullptr)) return last_error();
        bytes.remove_prefix(count);
    }
    return {};
}

}  // namespace quilora::windows
