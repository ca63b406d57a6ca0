#pragma once

#include <string>

namespace quilora::test {

// Asks a window of the X server that DISPLAY names to close, as its title bar's button would.
// False when there is no such server.
bool ask_window_to_close(const std::string& window_id);

}  // namespace quilora::test
