#include "settings/toml_report.h"

#include <fmt/core.h>

#include <algorithm>

#include "base/regex.h"
#include "base/text.h"

namespace quilora {
namespace {

// One asterisk for each character, so that the columns stay true.
std::string hide_matches(std::string_view text, const Regex& pattern) {
    std::string shown;
    std::size_t done = 0;
    for (const RegexMatch& match : pattern.find_all(text)) {
        shown += text.substr(done, match.begin - done);
        shown.append(char_count(match[0]), '*');
        done = match.end;
    }
    return shown += text.substr(done);
}

// The line is faulty, so its syntax cannot be trusted: this hides all that follows the name of a
// secret (or opens the unnamed values of `ia`), and whatever looks like a key pasted on its own.
std::string hide_secrets(std::string_view line) {
    static const Regex secrets(R"((?xi)
        (?: (?: token | key | clave ) [a-z]{0,2} ["']? \s* [=:]? | ^ \s* ia \s* = \s* \[ ) \s* \K .+
      | (?<! [\w-] ) (?= [\w-]*? [0-9] ) [\w-]{20,})");
    return hide_matches(line, secrets);
}

// The parser quotes what it saw.
std::string hide_quotations(std::string_view reason) {
    static const Regex quotations(
        R"('.'(*SKIP)(*FAIL)|(?<!\w)'\K[^']+(?=')|(?<=`)[\w-]{20,}(?=`))");
    return hide_matches(reason, quotations);
}

}  // namespace

std::string toml_error_report(std::string_view document, const TomlFault& fault) {
    if (fault.line == 0) return fault.reason + "\n";
    const std::vector<std::string_view> lines = split_lines(document);
    const std::string_view line = fault.line <= lines.size() ? lines[fault.line - 1] : "";
    const std::string shown = hide_secrets(line);

    const std::size_t length = char_count(line);
    const std::size_t indent = std::clamp<std::size_t>(fault.column, 1, length + 1) - 1;
    const std::size_t carets = std::max<std::size_t>(std::min(fault.width, length - indent), 1);
    const std::string margin(std::to_string(fault.line).size() + 1, ' ');
    return fmt::format(
        "TOML parse error at line {0}, column {1}\n{2}|\n{0} | {3}\n{2}| {4}{5}\n{6}\n", fault.line,
        fault.column, margin, shown, std::string(indent, ' '), std::string(carets, '^'),
        shown == line ? fault.reason : hide_quotations(fault.reason));
}

}  // namespace quilora
