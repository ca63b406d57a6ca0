#include "support/stand_in_command.h"

#include "base/text.h"
#include "platform/environment.h"

namespace quilora::test {
namespace {

// ASCII's unit separator ends each argument, and its record separator each run. One write notes
// them all, so that two runs at once do not mix.
constexpr std::string_view NOTE_ARGUMENTS =
    R"sh(printf '%s\036' "$(for argument; do printf '%s\037' "$argument"; done)" >> "$0.calls")sh";

std::vector<std::string> split_ended(std::string_view text, char ending) {
    const std::vector<std::string_view> pieces = split(text, ending);
    return {pieces.begin(), pieces.end() - 1};
}

}  // namespace

StandInCommand::StandInCommand(const Sandbox& sandbox, std::string_view name,
                               std::string_view script)
    : path_(sandbox.root() / "commands" / to_path(name)),
      search_path_("PATH", path_text(path_.parent_path()) + ":" + get_env("PATH").value_or("")) {
    sandbox.write(path_, fmt::format("#!/bin/sh\n{}\n{}\n", NOTE_ARGUMENTS, script));
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
}

std::vector<std::vector<std::string>> StandInCommand::calls() const {
    const std::string noted = read_file(to_path(path_text(path_) + ".calls")).value_or("");
    std::vector<std::vector<std::string>> runs;
    for (const std::string& run : split_ended(noted, '\036')) {
        runs.push_back(split_ended(run, '\037'));
    }
    return runs;
}

}  // namespace quilora::test
