#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Every text is UTF-8. A "blank" is any Unicode white space; a "character" is a code point.
// Views that come back point into the argument.
namespace quilora {

inline constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

bool is_valid_utf8(std::string_view text);
// Each malformed sequence becomes U+FFFD.
std::string repair_utf8(std::string_view bytes);
// Takes the first character off a non-empty text; a malformed byte reads as U+FFFD.
char32_t pop_char(std::string_view& text);
void append_char(std::string& text, char32_t character);
std::size_t char_count(std::string_view text);
std::string_view first_chars(std::string_view text, std::size_t count);
// At most `count` characters, then "…" when something was cut.
std::string truncate_text(std::string_view text, std::size_t count);

bool is_white_space(char32_t character);
bool is_alphanumeric(char32_t character);
constexpr bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trim(std::string_view text);
std::string_view trim_end(std::string_view text);
bool is_blank(std::string_view text);
// The words, joined by single spaces.
std::string collapse_whitespace(std::string_view text);

std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);
std::string to_ascii_lower(std::string_view text);
// The form in which names are compared: A-Z lowered, Spanish accents and ñ folded.
std::string fold_accents_lower(std::string_view text);

constexpr bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);
// Drops every byte that is one of the ASCII `characters`.
std::string remove_chars(std::string_view text, std::string_view characters);

// Keeps empty pieces.
std::vector<std::string_view> split(std::string_view text, char separator);
std::vector<std::string_view> split_words(std::string_view text);
// Lines end in "\n" or "\r\n"; a final line ending starts no further line.
std::vector<std::string_view> split_lines(std::string_view text);
std::string first_words(std::string_view text, std::size_t count);

template <class Texts>
std::string join(const Texts& texts, std::string_view separator) {
    std::string joined;
    bool first = true;
    for (const auto& text : texts) {
        if (!first) joined += separator;
        joined += text;
        first = false;
    }
    return joined;
}
std::string join_non_empty(std::initializer_list<std::string_view> texts,
                           std::string_view separator);

std::string digits_only(std::string_view text);
// The digits the text starts with.
std::string collect_digits(std::string_view text);
// Digits and "+" signs.
std::string phone_digits(std::string_view text);

}  // namespace quilora
