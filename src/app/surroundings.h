#pragma once

#include <functional>
#include <string_view>

#include "net/services.h"
#include "platform/desktop.h"
#include "platform/environment.h"

namespace quilora {

// What the window's state reaches the world through; tests pass their own.
struct Surroundings {
    Services services;
    System system = current_system();
    // Asks for a frame, from any thread.
    std::function<void()> wake = [] {};
    std::function<Result<void>(std::string_view)> open_address = quilora::open_address;
    std::function<Result<void>(const Path&)> open_in_shell = quilora::open_in_shell;
};

}  // namespace quilora
