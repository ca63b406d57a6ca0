#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/json.h"
#include "base/result.h"

namespace quilora {

// A cursor over one JSON text. The first error is kept and ends the text, so reads need no checks
// between them: every loop runs out, and `finish` tells how it went.
class JsonReader {
public:
    // The text of a value that was already parsed is not the user's, so its errors name no place.
    enum class Origin { Text, ParsedValue };

    explicit JsonReader(std::string_view text, Origin origin = Origin::Text)
        : text_(text), origin_(origin) {}

    void read(std::string& value);
    void read(bool& value);
    void read(std::uint32_t& value);
    void read(std::uint64_t& value);
    void read(double& value);
    void read(float& value);
    void read(Json& value);
    // The index of the name, given as a string or as the only key of an object.
    std::size_t read_variant(std::span<const std::string_view> names);
    void skip_value();

    // Each takes what it names when that comes next, and otherwise takes nothing.
    bool take_null();
    bool open_array();
    bool open_object();
    // Steps to the next element or member's value, or closes the array or object. The key lasts
    // until the next read.
    bool next_element();
    std::optional<std::string_view> next_key();

    void fail(std::string_view message);
    // The next value is not of the kind `expected`.
    void fail_type(std::string_view expected);
    // The next element is one more than the `length` that a record has fields for.
    void fail_extra_element(std::size_t length);

    // Only blanks may be left.
    Result<void> finish();

private:
    static constexpr int END = -1;

    int current() const;
    // The first byte after the blanks.
    int peek();
    bool take(char byte);
    bool open(char bracket);
    bool next_item(char closing);
    void take_word(std::string_view word);
    void take_colon();

    Json scan_scalar();
    Json scan_number();
    void scan_digits();
    std::string_view scan_string();
    void scan_escape();
    char32_t scan_unicode_escape();
    char32_t scan_hex();
    std::uint64_t read_unsigned(std::uint64_t highest, std::string_view expected);
    double read_real(std::string_view expected);
    std::size_t scan_variant_name(std::span<const std::string_view> names);

    // Blames the byte at the cursor; where the text has ended, the error is `at_end`.
    void fail_here(std::string_view message, std::string_view at_end);
    void fail_at(std::string_view message, std::size_t bytes_ahead);

    std::string_view text_;
    Origin origin_;
    std::size_t position_ = 0;
    int depth_ = 0;
    bool just_opened_ = false;
    // The last string that had escapes.
    std::string unescaped_;
    std::optional<Error> error_;
};

}  // namespace quilora
