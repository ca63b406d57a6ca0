/*
 * Runs PCRE2 patterns over UTF-8 text. The constructor compiles a pattern once through compile and
 * keeps it in Compiled; find does the matching, and matches and find_all are built on it. A match
 * holds views made from PCRE2's offsets, so the subject must outlive the result.
 */
#include "base/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <fmt/core.h>
#include <pcre2.h>

#include <cstdlib>

#include "base/text.h"

namespace quilora {
namespace {

using MatchData = std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)>;

// PCRE2 refuses a null text, even an empty one.
PCRE2_SPTR code_units(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.data() ? text.data() : "");
}

pcre2_code* compile(std::string_view pattern) {
    constexpr auto OPTIONS = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_DOLLAR_ENDONLY;
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code =
        pcre2_compile(code_units(pattern), pattern.size(), OPTIONS, &error, &offset, nullptr);
    if (!code) {
        fmt::print(stderr, "expresión inválida en la posición {}: {}\n", offset, pattern);
        std::abort();
    }
    // Where this fails the pattern is interpreted.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    return code;
}

// Where the search goes on after a match; an empty one steps over a character.
std::size_t resume_position(std::string_view subject, const RegexMatch& match) {
    if (match.end > match.begin) return match.end;
    // One past the end is an offset that PCRE2 refuses, so the next find gives nothing and the
    // loop in find_all ends. The end itself would yield the same empty match for ever.
    if (match.end == subject.size()) return match.end + 1;
    // Before "ñ" this adds 2 bytes, so the next search does not start inside a character.
    return match.end + first_chars(subject.substr(match.end), 1).size();
}

}  // namespace

struct Regex::Compiled {
    std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code;
};

Regex::Regex(std::string_view pattern)
    : compiled_(new Compiled{{compile(pattern), pcre2_code_free}}) {}

Regex::~Regex() = default;

bool Regex::matches(std::string_view subject) const {
    return find(subject).has_value();
}

// The whole subject goes in with `from` as a start offset, so a lookbehind or "^" still sees the
// text before it.
std::optional<RegexMatch> Regex::find(std::string_view subject, std::size_t from) const {
    const pcre2_code* code = compiled_->code.get();
    const MatchData data(pcre2_match_data_create_from_pattern(code, nullptr),
                         pcre2_match_data_free);
    const auto run = [&](std::uint32_t options) {
        return pcre2_match(code, code_units(subject), subject.size(), from, options, data.get(),
                           nullptr);
    };
    int outcome = run(0);
    // Compiled code backtracks on a small stack; the interpreter has the heap.
    if (outcome == PCRE2_ERROR_JIT_STACKLIMIT) outcome = run(PCRE2_NO_JIT);
    // No match and a failed match are both negative.
    if (outcome < 0) return std::nullopt;

    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data.get());
    RegexMatch match{.begin = offsets[0], .end = offsets[1]};
    // Sized by the pattern, not by this match: "(a)|(b)" on "a" gives an outcome of 2 but 3
    // groups, and groups[2] stays an empty view instead of being out of range.
    match.groups.resize(pcre2_get_ovector_count(data.get()));
    for (int group = 0; group < outcome; ++group) {
        const PCRE2_SIZE begin = offsets[2 * group];
        const PCRE2_SIZE end = offsets[2 * group + 1];
        if (begin != PCRE2_UNSET) match.groups[group] = subject.substr(begin, end - begin);
    }
    return match;
}

std::vector<RegexMatch> Regex::find_all(std::string_view subject) const {
    std::vector<RegexMatch> found;
    std::size_t from = 0;
    while (std::optional<RegexMatch> match = find(subject, from)) {
        from = resume_position(subject, *match);
        found.push_back(std::move(*match));
    }
    return found;
}

}  // namespace quilora
