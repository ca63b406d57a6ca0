/*
 * Builds JSON by appending to one string. Between `open` and `close`, `just_opened_` tells whether
 * the bracket is still empty, which decides on commas and line breaks, while `depth_` sets the
 * indentation. Strings are copied in plain runs, with the remaining characters escaped or decoded
 * one by one. Doubles first try a quick path for whole cents, then the general one for shortest
 * digits.
 */
#include "base/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "base/text.h"

namespace quilora {
namespace {

constexpr std::size_t INDENT = 2;

// Control characters, the quote, the backslash, and every byte that has to prove it is UTF-8.
constexpr std::array<bool, 256> NEEDS_CARE = [] {
    std::array<bool, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        table[byte] = byte < ' ' || byte == '"' || byte == '\\' || byte >= 0x80;
    }
    return table;
}();

void append_escaped(std::string& text, char32_t character) {
    // The two constants run in parallel: a tab is at index 3 of the first, and index 3 of the
    // second is `t`. Other control characters take the four-digit form, and the rest are written
    // as themselves.
    constexpr std::u32string_view MEANINGS = U"\"\\\b\t\n\f\r";
    constexpr std::string_view LETTERS = "\"\\btnfr";
    if (const std::size_t index = MEANINGS.find(character); index != MEANINGS.npos) {
        text += {'\\', LETTERS[index]};
    } else if (character < ' ') {
        text += fmt::format("\\u{:04x}", static_cast<unsigned>(character));
    } else {
        append_char(text, character);
    }
}

// The number first.rest × 10^exponent, with at least one digit on each side of the point.
void append_plain(std::string& text, char first, std::string_view rest, int exponent) {
    // For 1.5 × 10^-3, two zeros follow the point, then the digits: 0.0015.
    if (exponent < 0) {
        text.append("0.").append(-exponent - 1, '0').append(1, first).append(rest);
        return;
    }
    const auto whole = static_cast<std::size_t>(exponent);
    text += first;
    text += rest.substr(0, whole);
    // With exponent 2, the digits 1 and 2345 give 123.45, while 1 and 2 are padded to 120.0.
    if (rest.size() > whole) {
        text += '.';
        text += rest.substr(whole);
    } else {
        text.append(whole - rest.size(), '0').append(".0");
    }
}

// Nearly every number written is a price, and whole cents need no search for the shortest digits:
// no two decimals of at most 15 digits are the same double.
bool append_if_cents(std::string& text, double value) {
    // Written as a negation so that NaN, which fails every comparison, is turned away too. Zero
    // and negative values also go to `write_real`.
    if (!(value > 0 && value < 1e13)) return false;
    // The product may land just below a whole number, as 0.29 * 100 does, so half is added before
    // truncating: 29. Dividing back then rejects what is not whole cents: 0.125 gives 13, and 0.13
    // differs.
    const auto cents = static_cast<std::int64_t>(value * 100 + 0.5);
    if (static_cast<double>(cents) / 100 != value) return false;
    char buffer[24];
    char* end = std::to_chars(buffer, buffer + 20, cents / 100).ptr;
    *end++ = '.';
    *end++ = static_cast<char>('0' + cents / 10 % 10);
    // The first decimal is always written, the second only when it is not zero: 150 cents give 1.5
    // and 200 give 2.0.
    if (cents % 10 != 0) *end++ = static_cast<char>('0' + cents % 10);
    text.append(buffer, end - buffer);
    return true;
}

}  // namespace

// The shortest digits that read back, in plain decimal when the exponent is within the bounds.
template <class Real>
void JsonWriter::write_real(Real value, int lowest_plain, int highest_plain) {
    if (!std::isfinite(value)) {
        lost_a_number_ = true;
        return write(nullptr);
    }
    // The sign is written apart from the digits, which also keeps the one of a negative zero.
    if (std::signbit(value)) text_ += '-';
    char buffer[32];
    char* const end =
        std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific).ptr;
    char* const mark = std::find(buffer, end, 'e');
    int exponent = 0;
    // `from_chars` accepts a minus but no plus, so a plus is stepped over.
    std::from_chars(mark + (mark[1] == '+' ? 2 : 1), end, exponent);

    const std::string_view digits(buffer, mark);
    if (exponent < lowest_plain || exponent > highest_plain) {
        text_ += fmt::format("{}e{:+}", digits, exponent);
    } else {
        // `digits` is either one digit or a digit, a point and more; the point is dropped here and
        // placed anew.
        append_plain(text_, digits[0], digits.size() > 1 ? digits.substr(2) : "", exponent);
    }
}

void JsonWriter::write(std::nullptr_t) {
    text_ += "null";
}

void JsonWriter::write(bool value) {
    text_ += value ? "true" : "false";
}

void JsonWriter::write(std::uint64_t value) {
    text_ += std::to_string(value);
}

void JsonWriter::write(std::int64_t value) {
    text_ += std::to_string(value);
}

void JsonWriter::write(double value) {
    // So 1e15 is still written in plain decimal, and 1e16 as `1e+16`.
    if (!append_if_cents(text_, value)) write_real(value, -5, 15);
}

void JsonWriter::write(float value) {
    // Stays a float all the way, as its shortest digits are fewer: 0.1f is written as 0.1, not
    // with the long tail it has as a double.
    write_real(value, -6, 12);
}

void JsonWriter::write(std::string_view value) {
    text_ += '"';
    while (!value.empty()) {
        const auto special = std::ranges::find_if(
            value, [](char byte) { return NEEDS_CARE[static_cast<unsigned char>(byte)]; });
        const std::size_t plain = special - value.begin();
        text_.append(value.data(), plain);
        value.remove_prefix(plain);
        if (!value.empty()) append_escaped(text_, pop_char(value));
    }
    text_ += '"';
}

void JsonWriter::write(const Json& value) {
    if (value.is_array()) {
        open('[');
        for (const Json& element : value.array()) {
            next_element();
            write(element);
        }
        close(']');
    } else if (value.is_object()) {
        open('{');
        for (const auto& [key, member] : value.object()) {
            next_key(key);
            write(member);
        }
        close('}');
    } else {
        std::visit(
            [this]<class T>(const T& scalar) {
                // `visit` instantiates the lambda for each alternative, so the two handled above
                // are left out at compile time.
                if constexpr (!std::is_same_v<T, Json::Array> && !std::is_same_v<T, Json::Object>) {
                    write(scalar);
                }
            },
            value.value());
    }
}

void JsonWriter::open(char bracket) {
    text_ += bracket;
    ++depth_;
    just_opened_ = true;
}

void JsonWriter::next_element() {
    // Only the first item after `open` goes without a comma.
    if (!std::exchange(just_opened_, false)) text_ += ',';
    break_line();
}

void JsonWriter::next_key(std::string_view key) {
    next_element();
    write(key);
    text_ += ':';
    if (form_ == JsonForm::Indented) text_ += ' ';
}

void JsonWriter::close(char bracket) {
    // Lowered before the line break, so that the bracket lines up with the line that opened it. An
    // empty pair stays together, and clearing the flag gives the next item of the enclosing list
    // its comma.
    --depth_;
    if (!std::exchange(just_opened_, false)) break_line();
    text_ += bracket;
}

void JsonWriter::break_line() {
    if (form_ == JsonForm::Indented) text_.append(1, '\n').append(depth_ * INDENT, ' ');
}

}  // namespace quilora
