/*
 * Checks how typed text becomes numbers and how numbers become text again, mostly through tables
 * walked in a loop. The parsers differ where a decimal is past any double: parse_decimal gives an
 * infinity, while parse_real and parse_typed_amount give nothing. Rounding is checked both as text
 * and as a value, which ties format_decimal and round_decimal to parse_real.
 */
#include "base/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

namespace quilora::test {
namespace {

TEST(Numbers, ReadsAmountsAsPeopleTypeThem) {
    const std::pair<std::string, double> rows[] = {
        {" $1,234.50 ", 1234.5},
        {"$ 25 000", 25000},
        {"+.5", 0.5},
        {"5.", 5},
        {"-3", -3},
        {"1e3", 1000},
        {"1e-999", 0},
        {"0." + std::string(400, '0') + "1", 0},
        {"5e-324", 5e-324},
        // Any count of packs of it is still a finite sum.
        {"-1e298", -1e298},
    };
    // The comparison is exact, without tolerance: 5e-324, the smallest positive double, has to
    // survive, while 1e-999, too small for any double, has to read as zero and not as no number.
    for (const auto& [text, amount] : rows) EXPECT_EQ(parse_typed_amount(text), amount) << text;
}

TEST(Numbers, KeepNoSignOnAZeroAmount) {
    for (const char* text : {"-0", "-0.0", "$-0.00", "-1e-999"}) {
        const std::optional<double> amount = parse_typed_amount(text);
        ASSERT_TRUE(amount) << text;
        // Since -0.0 == 0.0 holds, an equality check would miss the sign. "-1e-999" becomes zero
        // only on conversion, so looking for a typed zero is not enough.
        EXPECT_FALSE(std::signbit(*amount)) << text;
    }
    EXPECT_FALSE(std::signbit(to_amount(-0.0).value()));
    EXPECT_EQ(to_amount(-2.5), -2.5);
    // Finite, yet refused: 4,294,967,295 packs at 1e299 come to about 4.3e308, past the largest
    // double of about 1.8e308. At 1e298 they come to 4.3e307.
    EXPECT_EQ(to_amount(1e299), std::nullopt);
}

TEST(Numbers, TellADecimalPastAnyDoubleFromNoNumber) {
    const double infinity = std::numeric_limits<double>::infinity();
    const std::pair<std::string, std::optional<double>> rows[] = {
        {"1e999", infinity},   {"-1e999", -infinity}, {std::string(400, '9'), infinity},
        {"1e-999", 0},         {"12.5", 12.5},        {"inf", std::nullopt},
        {"nan", std::nullopt}, {"1e", std::nullopt},  {"12 50", std::nullopt},
    };
    for (const auto& [text, value] : rows) EXPECT_EQ(parse_decimal(text), value) << text;
    EXPECT_EQ(parse_real("1e999"), std::nullopt);
}

// As the decimal reads, not as its binary value lies: 1.505 is stored a hair below 1.505, and the
// product of 5 and 0.045 lands a hair below 0.225. From 10^13 on, 15 digits hold no cents, and are
// not what rounds them.
TEST(Numbers, RoundHalfAwayFromZeroAsTheDecimalReads) {
    const std::tuple<double, int, std::string_view> rows[] = {
        {1.505, 2, "1.51"},
        {1.005, 2, "1.01"},
        {2.675, 2, "2.68"},
        {1.505 * 3, 2, "4.52"},
        {0.045 * 5, 2, "0.23"},
        {1.115 * 3, 2, "3.35"},
        {1.504999, 2, "1.50"},
        {0.125, 2, "0.13"},
        {9.995, 2, "10.00"},
        {999.996, 2, "1000.00"},
        {-1.505, 2, "-1.51"},
        {-0.004, 2, "0.00"},
        {-0.0, 2, "0.00"},
        {0.1 + 0.2, 2, "0.30"},
        {5e-324, 2, "0.00"},
        {1234.56, 0, "1235"},
        {1234.5, 0, "1235"},
        {1234.49, 0, "1234"},
        {0.0005, 3, "0.001"},
        {7, 3, "7.000"},
        {0x1p53, 2, "9007199254740992.00"},
        {12345678901234.56, 2, "12345678901234.56"},
        {-100000000000000.5, 0, "-100000000000001"},
        {999999999999999.9, 2, "999999999999999.90"},
    };
    for (const auto& [value, places, text] : rows) {
        EXPECT_EQ(format_decimal(value, places), text) << value;
        // Reading the text back demands the very double nearest to the printed decimal. Where the
        // result is zero, only the text check above would notice a minus sign.
        EXPECT_EQ(round_decimal(value, places), *parse_real(text)) << value;
    }
    // The double nearest to 1e308 is not a round number, so its digits past the fifteenth have to
    // be printed as they are, not as zeros.
    const std::string largest = format_decimal(1e308, 2);
    EXPECT_TRUE(largest.starts_with("100000000000000001097")) << largest;
    EXPECT_TRUE(largest.ends_with(".00")) << largest;
}

TEST(Numbers, RefusesWhatIsNotAFiniteAmount) {
    for (const char* text : {"", "$", "inf", "-infinity", "nan", "1e999", "0.001e999", "1e308",
                             "-1e299", "12 pesos", "0x10", "+-1", "1.2.3"}) {
        EXPECT_EQ(parse_typed_amount(text), std::nullopt) << text;
    }
    // The exponent takes 5 from 400 digits, which leaves about 1e395, still past any double.
    EXPECT_EQ(parse_real(std::string(400, '9') + "e-5"), std::nullopt);
}

TEST(Numbers, ReadsCountsThatFitThirtyTwoBits) {
    EXPECT_EQ(parse_typed_count(" 4,294,967,295 "), UINT32_MAX);
    EXPECT_EQ(parse_typed_count("+7"), 7u);
    // 4294967296 is one past the largest count. "2.0" is refused although it is whole, and so is a
    // blank between digits, though commas pass.
    for (const char* text : {"", "4294967296", "-1", "2.0", "1 2"}) {
        EXPECT_EQ(parse_typed_count(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace quilora::test
