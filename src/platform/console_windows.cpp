#include "platform/system_windows.h"

#include <shellapi.h>

#include "platform/console.h"

namespace quilora {
namespace {

struct StandardHandles {
    HANDLE in;
    HANDLE out;
    HANDLE err;
};

HANDLE given_handle(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return GetFileType(handle) == FILE_TYPE_UNKNOWN ? nullptr : handle;
}

HANDLE open_console(const wchar_t* device) {
    return CreateFileW(device, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

// A windowed program has only the handles that were redirected for it. They are noted first,
// because attaching to a console may replace them.
StandardHandles find_standard_handles() {
    const StandardHandles given = {given_handle(STD_INPUT_HANDLE), given_handle(STD_OUTPUT_HANDLE),
                                   given_handle(STD_ERROR_HANDLE)};
    if (given.in && given.out && given.err) return given;
    AttachConsole(ATTACH_PARENT_PROCESS);
    return {.in = given.in ? given.in : open_console(L"CONIN$"),
            .out = given.out ? given.out : open_console(L"CONOUT$"),
            .err = given.err ? given.err : open_console(L"CONOUT$")};
}

const StandardHandles& standard_handles() {
    static const StandardHandles handles = find_standard_handles();
    return handles;
}

// A console speaks UTF-16 whatever its code page; files and pipes take the bytes as they are.
bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode);
}

bool read_more(HANDLE handle, std::string& bytes) {
    if (!is_console(handle)) {
        std::error_code ignored;
        return windows::read_some(handle, bytes, ignored);
    }
    constexpr wchar_t CONTROL_Z = 0x1A;
    wchar_t typed[4096];
    DWORD count = 0;
    if (!ReadConsoleW(handle, typed, std::size(typed), &count, nullptr)) return false;
    if (count == 0 || typed[0] == CONTROL_Z) return false;
    bytes += windows::narrow({typed, count});
    return true;
}

bool write_to(HANDLE handle, std::string_view bytes) {
    if (!is_console(handle)) return !windows::write_all(handle, bytes);
    const std::wstring text = windows::widen(bytes);
    DWORD count = 0;
    return WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &count, nullptr);
}

}  // namespace

// The C runtime's arguments are in the system's code page, which may not be UTF-8.
std::vector<std::string> command_line_arguments(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(windows::narrow(wide[i]));
    LocalFree(wide);
    return arguments;
}

std::optional<std::string> read_input_line() {
    static std::string unread;
    std::size_t end = unread.find('\n');
    while (end == std::string::npos) {
        const std::size_t searched = unread.size();
        if (!read_more(standard_handles().in, unread)) {
            if (unread.empty()) return std::nullopt;
            return std::exchange(unread, {});
        }
        end = unread.find('\n', searched);
    }
    std::string line = unread.substr(0, end);
    unread.erase(0, end + 1);
    return line;
}

bool write_output(std::string_view bytes) {
    return write_to(standard_handles().out, bytes);
}

void write_error_output(std::string_view bytes) {
    write_to(standard_handles().err, bytes);
}

}  // namespace quilora
