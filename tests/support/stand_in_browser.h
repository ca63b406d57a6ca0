#pragma once

#include "support/stand_in_command.h"

namespace quilora::test {

// A shell script as the browser that the program finds first.
inline StandInCommand stand_in_browser(const Sandbox& sandbox, std::string_view script) {
    return StandInCommand(sandbox, "microsoft-edge", script);
}

// The real Chromium, kept from reaching anything but loopback.
inline StandInCommand offline_chromium(const Sandbox& sandbox) {
    return stand_in_browser(sandbox,
                            "exec chromium --no-proxy-server "
                            R"(--host-resolver-rules="MAP * ~NOTFOUND, EXCLUDE 127.0.0.1" "$@")");
}

}  // namespace quilora::test
