#pragma once

#include <optional>

#include "platform/process.h"
#include "support/sandbox.h"

namespace quilora::test {

// An Xvfb of the test's own, on a free display, which DISPLAY names until the end of the scope.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const Sandbox& sandbox);

private:
    std::optional<ChildProcess> server_;
    std::optional<ScopedEnv> display_;
    ScopedEnv no_wayland_{"WAYLAND_DISPLAY", std::nullopt};
};

}  // namespace quilora::test
