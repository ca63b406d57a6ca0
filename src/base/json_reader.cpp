/*
 * Pulls typed values out of a JSON text in a single pass. The caller opens an array or object,
 * then loops on next_element or next_key and reads one value each turn. The first failure is
 * stored and moves the position to the end of the text, so the loops stop and later failures are
 * ignored. What is read after that is meaningless, so finish has to be asked before the values are
 * used. A view of a string or key lasts only until the next string is scanned.
 */
#include "base/json_reader.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "base/numbers.h"
#include "base/record.h"
#include "base/text.h"

namespace quilora {
namespace {

// Bounds the recursion of read(Json&): the 128th nested bracket is refused.
constexpr int MAX_DEPTH = 127;

constexpr std::string_view EOF_IN_VALUE = "EOF while parsing a value";
constexpr std::string_view EOF_IN_STRING = "EOF while parsing a string";
constexpr std::string_view EOF_IN_LIST = "EOF while parsing a list";
constexpr std::string_view EOF_IN_OBJECT = "EOF while parsing an object";

constexpr bool is_digit(int byte) {
    return byte >= '0' && byte <= '9';
}

constexpr bool starts_number(int byte) {
    return byte == '-' || is_digit(byte);
}

constexpr bool is_low_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

template <class Integer>
std::optional<Integer> parse_integer(std::string_view text) {
    Integer value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string describe_scalar(const Json& value) {
    const std::string text = to_json_text(value);
    if (value.is_null()) return text;
    if (value.string()) return "string " + text;
    if (value.boolean()) return fmt::format("boolean `{}`", text);
    const bool is_real = std::holds_alternative<double>(value.value());
    return fmt::format("{} `{}`", is_real ? "floating point" : "integer", text);
}

}  // namespace

void JsonReader::read(std::string& value) {
    if (!take('"')) return fail_type("a string");
    value = scan_string();
}

void JsonReader::read(bool& value) {
    if (peek() != 't' && peek() != 'f') return fail_type("a boolean");
    value = peek() == 't';
    take_word(value ? "true" : "false");
}

void JsonReader::read(std::uint32_t& value) {
    value = static_cast<std::uint32_t>(read_unsigned(UINT32_MAX, "u32"));
}

void JsonReader::read(std::uint64_t& value) {
    value = read_unsigned(UINT64_MAX, "usize");
}

void JsonReader::read(double& value) {
    value = read_real("f64");
}

void JsonReader::read(float& value) {
    value = static_cast<float>(read_real("f32"));
}

void JsonReader::read(Json& value) {
    if (open_array()) {
        Json::Array elements;
        while (next_element()) read(elements.emplace_back());
        value = std::move(elements);
    } else if (open_object()) {
        // Each key is copied before its value is read, because reading a string overwrites the
        // buffer that the key may point into. Of members with the same key the last one wins.
        Json::Object members;
        while (const auto key = next_key()) read(members[std::string(*key)]);
        value = std::move(members);
    } else {
        value = scan_scalar();
    }
}

// A variant is either its bare name or an object with that name as its one key and null as the
// value, so "a" and {"a":null} give the same index.
std::size_t JsonReader::read_variant(std::span<const std::string_view> names) {
    if (take('"')) return scan_variant_name(names);
    if (!open_object()) fail_here("expected value", EOF_IN_VALUE);
    if (!take('"')) {
        fail_here(peek() == '}' ? "expected value" : "key must be a string", EOF_IN_OBJECT);
    }
    const std::size_t index = scan_variant_name(names);
    take_colon();
    if (!take_null()) fail_type("unit");
    if (peek() != '}') fail_here("expected value", EOF_IN_OBJECT);
    // Takes the brace that was just seen, which also lowers the depth and clears just_opened_.
    next_item('}');
    return index;
}

void JsonReader::skip_value() {
    Json skipped;
    read(skipped);
}

bool JsonReader::take_null() {
    if (peek() != 'n') return false;
    take_word("null");
    return true;
}

bool JsonReader::open_array() {
    return open('[');
}

bool JsonReader::open_object() {
    return open('{');
}

bool JsonReader::next_element() {
    return next_item(']');
}

std::optional<std::string_view> JsonReader::next_key() {
    if (!next_item('}')) return std::nullopt;
    if (!take('"')) fail_here("key must be a string", EOF_IN_OBJECT);
    const std::string_view key = scan_string();
    take_colon();
    return key;
}

void JsonReader::fail(std::string_view message) {
    fail_at(message, 0);
}

void JsonReader::fail_type(std::string_view expected) {
    if (peek() == '[') return fail_at(invalid_type_text("sequence", expected), 1);
    if (peek() == '{') return fail_at(invalid_type_text("map", expected), 1);
    // The scalar is scanned so that the message can quote it and the column points to its end. If
    // it is malformed, the error from scanning it came first and stays.
    fail(invalid_type_text(describe_scalar(scan_scalar()), expected));
}

void JsonReader::fail_extra_element(std::size_t length) {
    // In a text the first surplus element is refused at once; otherwise the rest are counted for
    // the message. next_element must already have returned true: with 2 read out of 4, the loop
    // takes length from 2 to 4.
    if (origin_ == Origin::Text) return fail_at("trailing characters", 1);
    do {
        skip_value();
        ++length;
    } while (next_element());
    fail(fmt::format("invalid length {}, expected fewer elements in array", length));
}

Result<void> JsonReader::finish() {
    // Only whitespace may follow the value. After an earlier failure the position is already at
    // the end, so this adds nothing.
    if (peek() != END) fail_at("trailing characters", 1);
    if (error_) return *error_;
    return {};
}

// Unlike peek, this skips no whitespace, which the insides of numbers, words and strings depend
// on.
int JsonReader::current() const {
    return position_ < text_.size() ? static_cast<unsigned char>(text_[position_]) : END;
}

int JsonReader::peek() {
    for (;; ++position_) {
        const int byte = current();
        if (byte != ' ' && byte != '\n' && byte != '\t' && byte != '\r') return byte;
    }
}

bool JsonReader::take(char byte) {
    if (peek() != byte) return false;
    ++position_;
    return true;
}

bool JsonReader::open(char bracket) {
    if (!take(bracket)) return false;
    // The bracket still counts as opened; the following next_item finds the end of the text and
    // stops the caller's loop.
    if (++depth_ > MAX_DEPTH) fail("recursion limit exceeded");
    just_opened_ = true;
    return true;
}

bool JsonReader::next_item(char closing) {
    // One flag serves all levels as long as callers ask for an item, which clears it, before they
    // open an inner bracket.
    const bool first = std::exchange(just_opened_, false);
    if (take(closing)) {
        --depth_;
        return false;
    }
    // No comma is due before the first item. "[,1]" passes here and fails when the value is read.
    if (first && peek() != END) return true;
    if (take(',')) {
        if (peek() != closing && peek() != END) return true;
        fail_here("trailing comma", EOF_IN_VALUE);
    } else if (closing == ']') {
        fail_here("expected `,` or `]`", EOF_IN_LIST);
    } else {
        fail_here("expected `,` or `}`", EOF_IN_OBJECT);
    }
    return false;
}

void JsonReader::take_word(std::string_view word) {
    for (const char letter : word) {
        if (current() != letter) return fail_here("expected ident", EOF_IN_VALUE);
        ++position_;
    }
}

void JsonReader::take_colon() {
    if (!take(':')) fail_here("expected `:`", EOF_IN_OBJECT);
}

Json JsonReader::scan_scalar() {
    if (take('"')) return scan_string();
    if (starts_number(peek())) return scan_number();
    if (peek() == 't' || peek() == 'f') {
        bool value = false;
        read(value);
        return value;
    }
    if (!take_null()) fail_here("expected value", EOF_IN_VALUE);
    return nullptr;
}

Json JsonReader::scan_number() {
    const std::size_t start = position_;
    if (current() == '-') ++position_;
    if (current() == '0') {
        ++position_;
        // JSON allows no leading zeros: 0 and 0.5 pass, 01 does not.
        if (is_digit(current())) fail_at("invalid number", 1);
    } else {
        scan_digits();
    }
    const std::size_t integer_end = position_;
    if (current() == '.') {
        ++position_;
        scan_digits();
    }
    if (current() == 'e' || current() == 'E') {
        ++position_;
        if (current() == '+' || current() == '-') ++position_;
        scan_digits();
    }
    // After a failure position_ is the end of the text, and the slice below would take in
    // everything left.
    if (error_) return nullptr;

    const std::string_view number = text_.substr(start, position_ - start);
    // "-0" is read as a real because an integer would lose its sign. An integer that fits neither
    // 64-bit type also goes on to parse_real, and 1.0 is never held as an integer.
    if (position_ == integer_end && number != "-0") {
        if (const auto whole = parse_integer<std::uint64_t>(number)) return *whole;
        if (const auto negative = parse_integer<std::int64_t>(number)) return *negative;
    }
    if (const std::optional<double> real = parse_real(number)) return *real;
    fail("number out of range");
    return nullptr;
}

void JsonReader::scan_digits() {
    if (!is_digit(current())) fail_here("invalid number", EOF_IN_VALUE);
    while (is_digit(current())) ++position_;
}

// From behind the opening quote. A string without escapes is not copied.
std::string_view JsonReader::scan_string() {
    unescaped_.clear();
    for (;;) {
        std::size_t end = position_;
        unsigned seen_bits = 0;
        for (; end < text_.size(); ++end) {
            const auto byte = static_cast<unsigned char>(text_[end]);
            if (byte == '"' || byte == '\\' || byte < ' ') break;
            seen_bits |= byte;
        }
        const std::string_view run = text_.substr(position_, end - position_);
        position_ = end;
        // The check is skipped for pure ASCII. A run can be checked alone because it stops at an
        // ASCII byte, which never lies inside a longer UTF-8 sequence.
        if (seen_bits >= 0x80 && !is_valid_utf8(run)) fail("invalid unicode code point");

        if (current() == '"') {
            ++position_;
            return unescaped_.empty() ? run : unescaped_.append(run);
        }
        if (current() != '\\') break;
        ++position_;
        unescaped_ += run;
        scan_escape();
    }
    fail_here("control character (\\u0000-\\u001F) found while parsing a string", EOF_IN_STRING);
    return {};
}

void JsonReader::scan_escape() {
    constexpr std::string_view LETTERS = "\"\\/bfnrt";
    constexpr std::string_view MEANINGS = "\"\\/\b\f\n\r\t";
    if (current() == 'u') {
        ++position_;
        return append_char(unescaped_, scan_unicode_escape());
    }
    // The two lists run in parallel: the letter n and the line feed it means are both at index 5.
    const std::size_t index = LETTERS.find(static_cast<char>(current()));
    if (index == LETTERS.npos) return fail_here("invalid escape", EOF_IN_STRING);
    ++position_;
    unescaped_ += MEANINGS[index];
}

char32_t JsonReader::scan_unicode_escape() {
    constexpr std::string_view LONE_SURROGATE = "lone leading surrogate in hex escape";
    const char32_t first = scan_hex();
    if (first < 0xD800 || first > 0xDFFF) return first;
    if (is_low_surrogate(first)) fail(LONE_SURROGATE);
    for (const char expected : {'\\', 'u'}) {
        if (current() == expected) {
            ++position_;
        } else {
            fail_here("unexpected end of hex escape", EOF_IN_STRING);
        }
    }
    const char32_t second = scan_hex();
    if (!is_low_surrogate(second)) fail(LONE_SURROGATE);
    // Each half carries ten bits: D83D and DE00 give 0x3D and 0x200, so 0x10000 + 0xF400 + 0x200 =
    // 0x1F600.
    return 0x10000 + ((first & 0x3FF) << 10 | (second & 0x3FF));
}

char32_t JsonReader::scan_hex() {
    const std::string_view digits = text_.substr(position_, 4);
    unsigned unit = 0;
    const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16).ptr;
    // Moves only past the hex digits found, so that the error points to the first byte that is
    // none.
    position_ += end - digits.data();
    if (end - digits.data() < 4) fail_here("invalid escape", EOF_IN_STRING);
    return unit;
}

std::uint64_t JsonReader::read_unsigned(std::uint64_t highest, std::string_view expected) {
    if (!starts_number(peek())) {
        fail_type(expected);
        return 0;
    }
    const Json number = scan_number();
    const std::optional<std::uint64_t> value = number.unsigned_integer();
    // A negative number or one with a fraction or exponent has no unsigned value, so -1, 1.0 and
    // 1e2 are refused along with those above highest.
    if (value && *value <= highest) return *value;
    const bool is_real = std::holds_alternative<double>(number.value());
    fail((is_real ? invalid_type_text : invalid_value_text)(describe_scalar(number), expected));
    return 0;
}

double JsonReader::read_real(std::string_view expected) {
    if (starts_number(peek())) return scan_number().number().value_or(0);
    fail_type(expected);
    return 0;
}

std::size_t JsonReader::scan_variant_name(std::span<const std::string_view> names) {
    const std::string_view name = scan_string();
    const auto found = std::ranges::find(names, name);
    if (found != names.end()) return found - names.begin();
    fail(fmt::format("unknown variant `{}`, expected `{}`", name, join(names, "` or `")));
    // The same as the index of the first name; only the stored error tells them apart.
    return 0;
}

void JsonReader::fail_here(std::string_view message, std::string_view at_end) {
    if (current() == END) return fail(at_end);
    fail_at(message, 1);
}

void JsonReader::fail_at(std::string_view message, std::size_t bytes_ahead) {
    if (error_) return;
    const std::string_view behind = text_.substr(0, std::exchange(position_, text_.size()));
    error_ = Error{std::string(message)};
    if (origin_ == Origin::ParsedValue) return;
    const std::size_t line_start = behind.rfind('\n') + 1;
    error_->text += fmt::format(" at line {} column {}", std::ranges::count(behind, '\n') + 1,
                                behind.size() - line_start + bytes_ahead);
}

}  // namespace quilora
