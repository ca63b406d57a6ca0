#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace quilora {

enum class System { Windows, Posix };

// Code that differs by system takes this as a value, so that both ways are tested everywhere.
System current_system();

// A variable that is defined but empty is the empty text.
std::optional<std::string> get_env(std::string_view name);
// No value removes the variable.
void set_env(std::string_view name, std::optional<std::string_view> value);

Path executable_path();
// The first executable file of that name in the folders of PATH; ".exe" is added on Windows.
std::optional<Path> find_on_path(std::string_view program);
bool is_running_as_root();

// Only names the folder; whoever writes there creates it.
Path get_data_dir();

}  // namespace quilora
