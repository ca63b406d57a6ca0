#include <unistd.h>

#include <cstdlib>

#include "platform/environment.h"
#include "platform/native.h"

namespace quilora {

System current_system() {
    return System::Posix;
}

std::optional<std::string> get_env(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return value;
}

void set_env(std::string_view name, std::optional<std::string_view> value) {
    if (value) {
        setenv(std::string(name).c_str(), std::string(*value).c_str(), 1);
    } else {
        unsetenv(std::string(name).c_str());
    }
}

Path executable_path() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

bool is_running_as_root() {
    return geteuid() == 0;
}

std::string native::executable_name(std::string_view program) {
    return std::string(program);
}

bool native::is_executable_file(const Path& path) {
    return find_existing_file({path}) && access(path.c_str(), X_OK) == 0;
}

}  // namespace quilora
