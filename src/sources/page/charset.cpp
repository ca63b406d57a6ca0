/*
 * Turns a page's raw bytes into UTF-8 by trying the strongest evidence first. A byte order mark
 * settles the matter, then bytes that are already valid UTF-8 are kept as they are, and only after
 * that does a declared charset count. What remains is read either as windows-1252 or as damaged
 * UTF-8 to be repaired, so a declared charset outside the western list ends up repaired, not
 * converted.
 */
#include "sources/page/charset.h"

#include <algorithm>

#include "base/lists.h"
#include "base/regex.h"
#include "base/text.h"

namespace quilora {
namespace {

// Only this much of the page's start is searched for a meta tag.
constexpr std::size_t META_SEARCH_BYTES = 8192;

// Browsers read all of these as windows-1252.
constexpr std::string_view WESTERN_CHARSETS[] = {"windows-1252", "cp1252",   "iso-8859-1",
                                                 "iso8859-1",    "latin1",   "latin-1",
                                                 "iso-8859-15",  "us-ascii", "ascii"};
// The bytes 0x80 to 0x9F, where windows-1252 departs from Unicode.
constexpr std::u32string_view WINDOWS_1252_SIGNS =
    U"€\uFFFD‚ƒ„…†‡ˆ‰Š‹Œ\uFFFDŽ\uFFFD\uFFFD‘’“”•–—˜™š›œ\uFFFDžŸ";
// The table is indexed by byte - 0x80, so a missing entry would shift the later signs and let the
// last bytes read past the end. Bytes without a sign hold U+FFFD to keep their place: 0x99 is
// entry 25, ™.
static_assert(WINDOWS_1252_SIGNS.size() == 32);

std::string decode_windows_1252(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Where char is signed, 0xE9 would be negative and widen to a huge value, hence the cast.
        // Outside the table a byte equals its code point, so 0xE9 is é.
        const char32_t byte = static_cast<unsigned char>(c);
        append_char(text, byte >= 0x80 && byte < 0xA0 ? WINDOWS_1252_SIGNS[byte - 0x80] : byte);
    }
    return text;
}

std::string decode_utf16(std::string_view bytes, bool big_endian) {
    const auto unit_at = [&](std::size_t at) -> char32_t {
        // Zero past the end is no low surrogate, so a high one in last place stays unpaired.
        if (at + 1 >= bytes.size()) return 0;
        return static_cast<unsigned char>(bytes[at + !big_endian]) << 8 |
               static_cast<unsigned char>(bytes[at + big_endian]);
    };
    std::string text;
    // An odd byte at the end is dropped.
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        char32_t character = unit_at(at);
        if ((character & 0xFC00) == 0xD800 && (unit_at(at + 2) & 0xFC00) == 0xDC00) {
            at += 2;
            // Each half of a pair carries ten bits: D83D DE00 gives 0x10000 + 0xF600, which is
            // U+1F600. A surrogate without its partner becomes U+FFFD below.
            character = 0x10000 + ((character & 0x3FF) << 10 | (unit_at(at) & 0x3FF));
        } else if ((character & 0xF800) == 0xD800) {
            character = 0xFFFD;
        }
        append_char(text, character);
    }
    return text;
}

std::string declared_charset(std::string_view bytes, std::string_view content_type) {
    static const Regex in_header(R"((?i)charset\s*=\s*["']?([\w-]+))");
    static const Regex in_meta(R"((?i)<meta[^>]+charset\s*=\s*["']?([\w-]+))");
    // The bytes that get here are not valid UTF-8, and the cut may also split a character, so the
    // piece is repaired before the search.
    const std::string head = repair_utf8(bytes.substr(0, META_SEARCH_BYTES));
    auto match = in_header.find(content_type);
    // The header wins over the page's own tag. With neither, the result is empty.
    if (!match) match = in_meta.find(head);
    return match ? to_ascii_lower((*match)[1]) : std::string();
}

// One well-formed character beyond ASCII is enough to take the page for UTF-8 with some damage.
bool holds_multibyte_utf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const char32_t character = pop_char(bytes);
        if (character >= 0x80 && character != 0xFFFD) return true;
    }
    return false;
}

}  // namespace

std::string decode_page(std::string_view bytes, std::string_view content_type) {
    if (bytes.starts_with(BYTE_ORDER_MARK)) {
        return repair_utf8(bytes.substr(BYTE_ORDER_MARK.size()));
    }
    if (bytes.starts_with("\xFF\xFE")) return decode_utf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return decode_utf16(bytes.substr(2), true);
    // Western text is never valid UTF-8 by chance, while a stale declaration is common.
    if (is_valid_utf8(bytes)) return std::string(bytes);
    const std::string charset = declared_charset(bytes, content_type);
    // Without a declaration the bytes decide: "caf" followed by 0xE9 has no multibyte character,
    // so it is read as western and gives "café".
    const bool western =
        charset.empty() ? !holds_multibyte_utf8(bytes) : holds(WESTERN_CHARSETS, charset);
    return western ? decode_windows_1252(bytes) : repair_utf8(bytes);
}

}  // namespace quilora
