#pragma once

#include <string_view>

namespace quilora {

// How the desktop and other programs know this one.
inline constexpr std::string_view APP_ID = "morvane-quilora";

}  // namespace quilora
