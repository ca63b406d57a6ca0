/*
 * Checks the text helpers on UTF-8 input, with Spanish letters, Unicode blanks and malformed bytes
 * as the hard cases. Expected values are written out in full, so each row also documents the
 * behaviour that callers get.
 */
#include "base/text.h"

#include <gmock/gmock.h>

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Row = std::pair<std::string_view, std::string_view>;

TEST(Text, FoldsOnlyPlainLettersAndSpanishAccents) {
    EXPECT_EQ(fold_accents_lower("ÀÁÂÄÈÉÊËÌÍÎÏÑÒÓÔÖÙÚÛÜ"), "aaaaeeeeiiiinoooouuuu");
    EXPECT_EQ(fold_accents_lower("àáâäèéêëìíîïñòóôöùúûü"), "aaaaeeeeiiiinoooouuuu");
    // Letters outside the folded set keep even their case: Ç stays Ç here, although to_lower turns
    // it into ç.
    EXPECT_EQ(fold_accents_lower(" AZ ÃÅÇÕØÝ ãç ×½ Ω "), " az ÃÅÇÕØÝ ãç ×½ Ω ");
}

TEST(Text, ChangesCaseAndTellsLettersBeyondAscii) {
    EXPECT_EQ(to_lower("ÑANDÚ Ç"), "ñandú ç");
    EXPECT_EQ(to_upper("ñandú"), "ÑANDÚ");
    EXPECT_EQ(to_ascii_lower("ÑANDÚ"), "ÑandÚ");
    for (const char32_t character : {U'ñ', U'7', U'½'}) EXPECT_TRUE(is_alphanumeric(character));
    for (const char32_t character : {U'_', U'×', U'°'}) EXPECT_FALSE(is_alphanumeric(character));
}

TEST(Text, RepairsEachMalformedSequenceOnce) {
    const Row rows[] = {
        {"caf\xE9 solo", "caf� solo"}, {"\xE2\x82", "�"},       {"\xC0\xAF", "��"},
        {"\xE0\x80\xAF", "���"},       {"\xED\xA0\x80", "���"}, {"\xF4\x90\x80\x80", "����"},
        {"\xF0\x9F\x98ñ", "�ñ"},
    };
    for (const auto& [bytes, repaired] : rows) {
        // A sequence cut short, such as E2 82, becomes one mark, while bytes that can't begin or
        // continue a valid one get a mark each: C0 AF gives two. The ñ after a cut sequence must
        // survive.
        EXPECT_FALSE(is_valid_utf8(bytes)) << repaired;
        EXPECT_EQ(repair_utf8(bytes), repaired);
    }
    EXPECT_TRUE(is_valid_utf8("ñ€😀\U0010FFFF"));
}

TEST(Text, TruncatesByCharactersWithoutTrailingBlanks) {
    EXPECT_EQ(truncate_text("año", 3), "año");
    // The first four characters are "año " with its blank, which is dropped before the ellipsis.
    EXPECT_EQ(truncate_text("año nuevo", 4), "año…");
    EXPECT_EQ(truncate_text("año", 0), "…");
    EXPECT_EQ(char_count("año😀"), 4u);
}

TEST(Text, TakesAnyUnicodeWhiteSpaceForABlank) {
    EXPECT_EQ(trim("\u00A0\t a b\u2003\r\n"), "a b");
    // The last byte of "à" is A0, so trimming by bytes instead of characters would cut the letter
    // in half.
    EXPECT_EQ(trim("voilà"), "voilà");
    EXPECT_EQ(trim_end("a \xA0"), "a \xA0");
    EXPECT_TRUE(is_blank(" \u3000\u0085"));
    EXPECT_FALSE(is_blank("\u200B"));
    EXPECT_EQ(collapse_whitespace(" a\u00A0\n b "), "a b");
    EXPECT_EQ(first_words(" uno  dos tres", 2), "uno dos");
    EXPECT_EQ(first_words("uno", 7), "uno");
}

TEST(Text, SplitsJoinsAndFilters) {
    EXPECT_THAT(split(",a,", ','), ElementsAre("", "a", ""));
    EXPECT_THAT(split_lines("a\r\n\nb\n"), ElementsAre("a", "", "b"));
    EXPECT_THAT(split_lines(""), IsEmpty());
    EXPECT_EQ(join_non_empty({"", "a", "", "b"}, " · "), "a · b");
    // The replacement contains the pattern, so replaced text must not be searched again.
    EXPECT_EQ(replace_all("{q}/{q}", "{q}", "{q}{q}"), "{q}{q}/{q}{q}");
    EXPECT_EQ(digits_only("+52 (55) 1"), "52551");
    EXPECT_EQ(phone_digits("+52 (55) 1"), "+52551");
    // Stops at the first character that is not a digit, where digits_only skips it.
    EXPECT_EQ(collect_digits("12x3"), "12");
}

}  // namespace
}  // namespace quilora::test
