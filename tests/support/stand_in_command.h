#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/sandbox.h"

namespace quilora::test {

// A shell script that is first on PATH under that name until the end of the scope. It notes its
// arguments and then runs `script`. POSIX only.
class StandInCommand {
public:
    StandInCommand(const Sandbox& sandbox, std::string_view name, std::string_view script = "");

    const Path& path() const { return path_; }
    // The arguments of each run so far.
    std::vector<std::vector<std::string>> calls() const;

private:
    Path path_;
    ScopedEnv search_path_;
};

}  // namespace quilora::test
