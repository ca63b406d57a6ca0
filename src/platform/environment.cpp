#include "platform/environment.h"

#include "base/text.h"
#include "platform/native.h"

namespace quilora {
namespace {

Path get_settings_root() {
    if (const auto app_data = get_env("APPDATA")) return to_path(*app_data);
    if (const auto home = get_env("HOME")) return to_path(*home) / ".config";
    return ".";
}

}  // namespace

std::optional<Path> find_on_path(std::string_view program) {
    const std::string folders = get_env("PATH").value_or("");
    const Path name = to_path(native::executable_name(program));
    for (const auto folder : split(folders, current_system() == System::Windows ? ';' : ':')) {
        const Path candidate = to_path(folder) / name;
        if (!folder.empty() && native::is_executable_file(candidate)) return candidate;
    }
    return std::nullopt;
}

Path get_data_dir() {
    return get_settings_root() / "Morvane" / "Quilora";
}

}  // namespace quilora
