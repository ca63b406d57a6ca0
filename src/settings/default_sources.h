#pragma once

#include <string_view>

namespace quilora {

// The fuentes.toml of a fresh installation, with the comments that teach how to edit it.
extern const std::string_view DEFAULT_SOURCES_TOML;

}  // namespace quilora
