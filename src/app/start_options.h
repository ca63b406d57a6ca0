#pragma once

#include <optional>
#include <string>

#include "platform/files.h"

namespace quilora {

// The command-line choices that reach the window.
struct StartOptions {
    std::optional<std::string> tab;
    std::optional<Path> screenshot;
    bool claro = false;
    bool demo = false;

    bool operator==(const StartOptions&) const = default;
};

}  // namespace quilora
