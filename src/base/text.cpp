/*
 * Decodes, cleans, cuts and splits UTF-8 text. decode reads the character at the front and gives
 * U+FFFD for malformed bytes; pop_char builds on it, and counting, cutting and mapping go through
 * pop_char, so bad input still moves them on by at least one byte. map_chars pops, changes and
 * re-encodes characters through append_char. Searches for ASCII separators work on plain bytes,
 * since no byte of a longer character is below 0x80.
 */
#include "base/text.h"

#include <utf8proc.h>

#include <algorithm>
#include <iterator>

namespace quilora {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// The defaults describe one malformed byte, so a failing decode sets no more than the length.
struct Decoded {
    char32_t character = REPLACEMENT;
    std::size_t length = 1;
    bool valid = false;
};

constexpr bool is_continuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

// A malformed sequence takes the bytes that could still have begun a character, and at least one.
Decoded decode(std::string_view text) {
    // The text must not be empty; callers check that first.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1, true};
    // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only begin overlong forms, and
    // above 0xF4 lies past U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return {};

    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The range of the second byte rules out overlong forms, surrogates and what is past U+10FFFF.
    unsigned lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    // Keeps the payload bits of the lead byte: 5, 4 or 3 for a length of 2, 3 or 4. For "ñ", C3
    // B1, that leaves 3, and 3 << 6 | 0x31 is 0xF1.
    char32_t character = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        // A byte past the end counts as 0, which is below any range, so a sequence cut short ends
        // as malformed with the bytes it has.
        const unsigned byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        if (byte < lowest || byte > highest) return {.length = i};
        character = character << 6 | (byte & 0x3F);
        // Only the second byte has a narrowed range; later ones may be any continuation byte.
        lowest = 0x80;
        highest = 0xBF;
    }
    return {character, length, true};
}

template <class Change>
std::string map_chars(std::string_view text, Change change) {
    std::string changed;
    changed.reserve(text.size());
    while (!text.empty()) append_char(changed, change(pop_char(text)));
    return changed;
}

template <class Test>
std::string keep_bytes(std::string_view text, Test test) {
    std::string kept;
    std::ranges::copy_if(text, std::back_inserter(kept), test);
    return kept;
}

// The length of the leading run of blanks, or of what is not blank.
std::size_t run_length(std::string_view text, bool blank) {
    std::size_t length = 0;
    while (length < text.size()) {
        const Decoded next = decode(text.substr(length));
        if (is_white_space(next.character) != blank) break;
        length += next.length;
    }
    return length;
}

constexpr char32_t ascii_lower(char32_t character) {
    return character >= 'A' && character <= 'Z' ? character + ('a' - 'A') : character;
}

char32_t fold_char(char32_t character) {
    // From U+00C0 on; the lower-case letters repeat the row from U+00E0.
    constexpr std::string_view PLAIN = "aaa.a...eeeeiiii.nooo.o..uuuu...";
    if (character < 0xC0 || character > 0xFF) return ascii_lower(character);
    // Both rows are 32 long, so the remainder serves upper and lower case alike: "Ñ" is 0xD1 and
    // "ñ" 0xF1, both 17 modulo 32, where PLAIN has "n". A dot keeps the character as it is.
    const char plain = PLAIN[character % PLAIN.size()];
    return plain == '.' ? character : plain;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const Decoded next = decode(text.substr(i));
        if (!next.valid) return false;
        i += next.length;
    }
    return true;
}

std::string repair_utf8(std::string_view bytes) {
    if (is_valid_utf8(bytes)) return std::string(bytes);
    return map_chars(bytes, [](char32_t character) { return character; });
}

char32_t pop_char(std::string_view& text) {
    const Decoded first = decode(text);
    text.remove_prefix(first.length);
    return first.character;
}

void append_char(std::string& text, char32_t character) {
    if (character < 0x80) {
        text += static_cast<char>(character);
        return;
    }
    // Surrogates and numbers past U+10FFFF have no UTF-8 form; replacing them keeps the text
    // valid.
    if (!utf8proc_codepoint_valid(character)) character = REPLACEMENT;
    utf8proc_uint8_t bytes[4];
    text.append(bytes, bytes + utf8proc_encode_char(character, bytes));
}

std::size_t char_count(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count) pop_char(text);
    return count;
}

// Counts characters but cuts by bytes: what pop_char leaves over tells how long the prefix is. A
// count past the end gives the whole text.
std::string_view first_chars(std::string_view text, std::size_t count) {
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count) pop_char(rest);
    return text.substr(0, text.size() - rest.size());
}

// Blanks before the cut go too: "hola mundo" cut to 5 is "hola " and becomes "hola…". The sizes
// are compared before that trim, so a text that fits keeps its trailing blanks.
std::string truncate_text(std::string_view text, std::size_t count) {
    const std::string_view kept = first_chars(text, count);
    if (kept.size() == text.size()) return std::string(text);
    return std::string(trim_end(kept)) + "…";
}

bool is_white_space(char32_t character) {
    if (character < 0x80) return character == ' ' || (character >= '\t' && character <= '\r');
    const utf8proc_category_t category = utf8proc_category(character);
    // U+0085 is a control character by category, so the range of separator categories does not
    // cover it.
    return character == 0x85 ||
           (category >= UTF8PROC_CATEGORY_ZS && category <= UTF8PROC_CATEGORY_ZP);
}

bool is_alphanumeric(char32_t character) {
    // The ranges rely on the order of utf8proc's categories. Combining marks lie between letters
    // and numbers and count as neither.
    const utf8proc_category_t category = utf8proc_category(character);
    return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) ||
           (category >= UTF8PROC_CATEGORY_ND && category <= UTF8PROC_CATEGORY_NO);
}

std::string_view trim(std::string_view text) {
    return trim_end(text.substr(run_length(text, true)));
}

std::string_view trim_end(std::string_view text) {
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && is_continuation(text[start])) --start;
        const Decoded last = decode(text.substr(start));
        // The character must reach exactly to the end. In a space followed by a stray 0x80, the
        // walk back stops at the space, whose length of 1 falls short of 2, so the stray byte is
        // kept and trimming ends.
        if (start + last.length != text.size() || !is_white_space(last.character)) break;
        text.remove_suffix(last.length);
    }
    return text;
}

bool is_blank(std::string_view text) {
    return run_length(text, true) == text.size();
}

std::string collapse_whitespace(std::string_view text) {
    return join(split_words(text), " ");
}

std::string to_lower(std::string_view text) {
    return map_chars(text, utf8proc_tolower);
}

std::string to_upper(std::string_view text) {
    return map_chars(text, utf8proc_toupper);
}

std::string to_ascii_lower(std::string_view text) {
    std::string lowered(text);
    // Bytes of longer characters are outside A-Z, whether char is signed or not, and pass
    // unchanged.
    for (char& byte : lowered) byte = static_cast<char>(ascii_lower(byte));
    return lowered;
}

std::string fold_accents_lower(std::string_view text) {
    return map_chars(text, fold_char);
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at 0 for ever.
    if (from.empty()) return std::string(text);
    std::string replaced;
    // Goes on behind each replaced part, so what `to` puts in is not searched again: "aaa" with
    // "aa" made "a" gives "aa".
    for (std::size_t at; (at = text.find(from)) != text.npos;) {
        replaced.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    replaced += text;
    return replaced;
}

std::string remove_chars(std::string_view text, std::string_view characters) {
    // Tests single bytes, so a longer character in the list would also hit other characters that
    // share one of its bytes.
    return keep_bytes(text, [&](char byte) { return characters.find(byte) == characters.npos; });
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t at; (at = text.find(separator)) != text.npos;) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    // The rest is added even when empty, so there is at least one piece and split_lines may call
    // back().
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    for (;;) {
        text.remove_prefix(run_length(text, true));
        if (text.empty()) return words;
        words.push_back(text.substr(0, run_length(text, false)));
        text.remove_prefix(words.back().size());
    }
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines = split(text, '\n');
    // The last piece had no "\n" after it, so its "\r" is no line ending and stays: "a\r\nb\r"
    // gives "a" and "b\r".
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].ends_with('\r')) lines[i].remove_suffix(1);
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

std::string first_words(std::string_view text, std::size_t count) {
    std::vector<std::string_view> words = split_words(text);
    words.resize(std::min(words.size(), count));
    return join(words, " ");
}

std::string join_non_empty(std::initializer_list<std::string_view> texts,
                           std::string_view separator) {
    std::vector<std::string_view> kept(texts);
    std::erase(kept, std::string_view());
    return join(kept, separator);
}

std::string digits_only(std::string_view text) {
    return keep_bytes(text, is_ascii_digit);
}

std::string collect_digits(std::string_view text) {
    // Stops at the first other byte: "12a3" gives "12", where digits_only gives "123".
    return {text.begin(), std::ranges::find_if_not(text, is_ascii_digit)};
}

std::string phone_digits(std::string_view text) {
    return keep_bytes(text, [](char byte) { return is_ascii_digit(byte) || byte == '+'; });
}

}  // namespace quilora
