#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "platform/files.h"

namespace quilora::test {

// Sets an environment variable, or removes it, until the end of the scope.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string_view> value);
    ~ScopedEnv();

private:
    std::string name_;
    std::optional<std::string> before_;
};

// A private world for one test: a temporary folder, named with blanks and accents, that is the
// home and holds the data folder; a clock that stands at 2025-03-10 09:30 local time; and pauses
// that are noted instead of slept.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();

    const Path& root() const;
    // A file of the data folder.
    Path data(std::string_view name) const;

    void write(const Path& path, std::string_view bytes) const;
    // The empty text when there is no such file.
    std::string read(const Path& path) const;

    void advance_days(int days);
    std::vector<Milliseconds> pauses() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace quilora::test
