/*
 * Checks Regex on UTF-8 text: which characters count as letters or blanks, what a match reports,
 * and how a search moves past empty matches and malformed bytes.
 */
#include "base/regex.h"

#include <gmock/gmock.h>

#include <string>

namespace quilora::test {
namespace {

using testing::ElementsAre;

std::vector<std::string_view> all_matches(std::string_view pattern, std::string_view subject) {
    std::vector<std::string_view> texts;
    for (const RegexMatch& match : Regex(pattern).find_all(subject)) texts.push_back(match[0]);
    return texts;
}

TEST(Regex, KnowsLettersAndBlanksBeyondAscii) {
    // The "año" inside "tamaño" follows a letter, so \b must refuse it.
    EXPECT_THAT(all_matches(R"((?i)\bAÑO\w*)", "tamaño años"), ElementsAre("años"));
    EXPECT_THAT(all_matches(R"(\S+)", "ñu\u00A0€5"), ElementsAre("ñu", "€5"));
    EXPECT_THAT(all_matches(R"(\D\W)", "1ñ€"), ElementsAre("ñ€"));
    EXPECT_FALSE(Regex("a$").matches("a\n"));
}

TEST(Regex, GivesEveryGroupAndThePlace) {
    // The search starts at byte 1, past the first digit. Groups that took no part come back empty.
    const auto match = Regex(R"((x)?(\d+)(kg)?)").find("1 y 50 g", 1);
    ASSERT_TRUE(match);
    EXPECT_THAT(match->groups, ElementsAre("50", "", "50", ""));
    EXPECT_EQ(match->begin, 4u);
    EXPECT_EQ(match->end, 6u);
}

TEST(Regex, StepsOverEmptyMatchesAndMalformedBytes) {
    // One empty match per character boundary; stepping through the five bytes would give six.
    EXPECT_THAT(all_matches("x*", "ñ€"), ElementsAre("", "", ""));
    EXPECT_THAT(all_matches("x*", {}), ElementsAre(""));
    EXPECT_THAT(all_matches(R"(\$\d+)", "\xFF$5\xE2\x82$60\xC3"), ElementsAre("$5", "$60"));
}

TEST(Regex, MatchesASubjectThatNeedsDeepBacktracking) {
    EXPECT_TRUE(Regex("^(a|b)*c").matches(std::string(50'000, 'a') + "c"));
}

}  // namespace
}  // namespace quilora::test
