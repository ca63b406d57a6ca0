#include "base/text.h"
#include "platform/environment.h"
#include "platform/native.h"
#include "platform/system_windows.h"

namespace quilora {

using windows::widen;

namespace {

// In UTF-16 units.
constexpr DWORD LONGEST_PATH = 32'768;

}  // namespace

System current_system() {
    return System::Windows;
}

std::optional<std::string> get_env(std::string_view name) {
    const std::wstring wide_name = widen(name);
    const DWORD size = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(wide_name.c_str(), value.data(), size));
    return windows::narrow(value);
}

void set_env(std::string_view name, std::optional<std::string_view> value) {
    SetEnvironmentVariableW(widen(name).c_str(), value ? widen(*value).c_str() : nullptr);
}

Path executable_path() {
    std::wstring path(LONGEST_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), LONGEST_PATH));
    return path;
}

bool is_running_as_root() {
    return false;
}

std::string native::executable_name(std::string_view program) {
    return std::string(program) + (to_ascii_lower(program).ends_with(".exe") ? "" : ".exe");
}

bool native::is_executable_file(const Path& path) {
    return find_existing_file({path}).has_value();
}

}  // namespace quilora
