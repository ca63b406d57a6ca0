#pragma once

#include <string_view>

#include "base/result.h"
#include "platform/files.h"

namespace quilora {

// Whether an address from outside may be handed to the desktop: only http, https and tel.
bool is_openable_address(std::string_view address);

// Opens an address with its default program, when it is openable.
Result<void> open_address(std::string_view address);
// Opens a file or folder with its default program. Only for paths the program made itself.
Result<void> open_in_shell(const Path& path);

}  // namespace quilora
