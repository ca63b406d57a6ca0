/*
 * Feeds 20,000 made-up JSON texts to parse_json_value and to nlohmann::json and stops at the first
 * disagreement. TextMaker builds a text by recursion and may then damage it. Both readers must
 * accept or refuse alike, and what they accept is written out and read back by both.
 */
#include <gtest/gtest.h>

#include <bit>
#include <nlohmann/json.hpp>
#include <random>

#include "base/json.h"

namespace quilora::test {
namespace {

// Makes JSON texts, and damages them, the same way on every run.
class TextMaker {
public:
    std::string value(int depth = 0) {
        const std::string blank(pick({"", "", "", " ", "\r\n\t"}));
        // From depth 4 on only the four scalar cases remain, which ends the recursion. Above that,
        // cases 5 and 6 both fall to the object, making it twice as likely as a list.
        switch (below(depth < 4 ? 7 : 4)) {
            case 0:
                return blank + pick({"true", "false", "null"});
            case 1:
                return string() + blank;
            case 2:
                return number() + blank;
            case 3:
                // Random bits can form a NaN or an infinity, which nlohmann writes as null, so the
                // text stays valid.
                return nlohmann::json(std::bit_cast<double>(random_())).dump();
            case 4:
                return "[" + items([&] { return value(depth + 1); }) + blank + "]";
            default:
                return "{" + blank +
                       items([&] { return string() + blank + ":" + value(depth + 1); }) + "}";
        }
    }

    std::string mutated(std::string text) {
        constexpr std::string_view BYTES =
            "{}[],:\"\\/u-+.eE019dDfnt \n\f\x1F\x7F\x80\xC3\xED\xF4\xFF";
        for (std::size_t changes = 1 + below(2); changes > 0; --changes) {
            // The position may be the very end, which appends. One time in ten everything after it
            // goes, since replace stops at the end of the text; otherwise at most one byte is
            // removed and at most one put in.
            const std::size_t at = below(text.size() + 1);
            const std::size_t removed = below(10) == 0 ? text.size() : below(2);
            text.replace(at, removed, below(2), BYTES[below(BYTES.size())]);
        }
        return text;
    }

private:
    // The limit must not be zero. Results run from 0 to limit - 1.
    std::size_t below(std::size_t limit) { return random_() % limit; }

    std::string pick(std::initializer_list<const char*> choices) {
        return choices.begin()[below(choices.size())];
    }

    template <class Make>
    std::string items(Make make) {
        std::string text;
        // Makes up to three items with commas between them and none after the last.
        for (std::size_t left = below(4); left > 0; --left) text += make() + (left > 1 ? "," : "");
        return text;
    }

    std::string string() {
        std::string text = "\"";
        for (std::size_t left = below(4); left > 0; --left) {
            // Surrogate escapes come in whole pairs; broken ones arise through mutated.
            text += pick({"a", "b", "ñ", "€", "😀", "\\\"", "\\\\", "\\/", "\\n", "\\b", "\\u0000",
                          "\\u00e9", "\\uFFFF", "\\ud83d\\uDE00", "\\uDBFF\\uDFFF"});
        }
        return text + "\"";
    }

    std::string number() {
        std::string text = pick({"", "", "-"});
        // These sit on the edges of 64-bit integers, signed and unsigned. With "e290" the 19 and
        // 20 digit ones go past the largest double, and both readers must refuse them.
        text += pick({"0", "7", "1200", "9223372036854775808", "9223372036854775809",
                      "18446744073709551615", "18446744073709551616"});
        text += pick({"", "", ".0", ".5", ".000123456789012345678901"});
        return text + pick({"", "", "", "e0", "E+2", "e-07", "e290", "e-330"});
    }

    std::mt19937_64 random_{2025};
};

// The makers stay clear of the known differences: a byte-order mark, a NUL taken for the end of the
// text, and our limit on nesting.
TEST(JsonDifferential, AgreesWithAnIndependentReader) {
    constexpr int TEXTS = 20'000;
    TextMaker maker;
    int accepted = 0;
    for (int round = 0; round < TEXTS; ++round) {
        const std::string text = round % 4 == 0 ? maker.value() : maker.mutated(maker.value());
        const Result<Json> ours = parse_json_value(text);
        // The false turns exceptions off: a bad text gives a discarded value instead.
        const auto theirs = nlohmann::json::parse(text, nullptr, false);
        ASSERT_EQ(static_cast<bool>(ours), !theirs.is_discarded()) << text;
        if (!ours) continue;

        ++accepted;
        // Undamaged texts come at rounds divisible by 4, so a cycle of 8 gives each form one of
        // them and three damaged ones.
        const std::string written =
            to_json_text(*ours, round % 8 < 4 ? JsonForm::Compact : JsonForm::Indented);
        ASSERT_TRUE(nlohmann::json::parse(written) == theirs) << text << "\n" << written;
        ASSERT_TRUE(*parse_json_value(written) == *ours) << written;
    }
    // The undamaged quarter can't pass this alone, so some damaged texts must be accepted too; the
    // upper bound makes sure that enough are refused.
    EXPECT_GT(accepted, TEXTS / 4);
    EXPECT_LT(accepted, TEXTS * 3 / 4);
}

}  // namespace
}  // namespace quilora::test
