#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace quilora {

struct RegexMatch {
    std::size_t begin = 0;
    std::size_t end = 0;
    // Views into the subject; group 0 is the whole match, one that took no part is empty.
    std::vector<std::string_view> groups;

    std::string_view operator[](std::size_t group) const { return groups[group]; }
};

// A built-in, Unicode-aware pattern, safe to share between threads. One that does not compile ends
// the program. Malformed UTF-8 in a subject matches nothing and is otherwise harmless.
// "$" is the very end of the subject, never the place before a last line feed.
class Regex {
public:
    explicit Regex(std::string_view pattern);
    ~Regex();

    bool matches(std::string_view subject) const;
    std::optional<RegexMatch> find(std::string_view subject, std::size_t from = 0) const;
    std::vector<RegexMatch> find_all(std::string_view subject) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
};

}  // namespace quilora
