#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/files.h"
#include "settings/config.h"

namespace quilora {

struct LoadedConfig {
    Config config;
    // Why the built-in settings are in use instead of the file's.
    std::optional<std::string> warning;
};

// An error is a report of several lines, with the faulty one, that shows no API key or token.
Result<Config> parse_config_toml(std::string_view text);
std::string serialize_config(const Config& config);

Path config_path();
// Always gives usable settings: creates a missing file and migrates an old one.
LoadedConfig load_config(const Path& path);
// Keeps a file that does not read aside before replacing it.
Result<void> write_config(const Config& config, const Path& path);

}  // namespace quilora
