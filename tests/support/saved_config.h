#pragma once

#include <gtest/gtest.h>

#include "settings/config_file.h"

namespace quilora::test {

// Makes these the sandbox's settings, at the current version so that no built-in store joins them.
inline void save_config(Config config) {
    config.version = load_config(config_path()).config.version;
    ASSERT_TRUE(write_config(config, config_path()));
}

}  // namespace quilora::test
