#include "base/numbers.h"

#include <gtest/gtest.h>

#include <string>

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
    for (const auto& [text, amount] : rows) EXPECT_EQ(parse_typed_amount(text), amount) << text;
}

TEST(Numbers, RefusesWhatIsNotAFiniteAmount) {
    for (const char* text : {"", "$", "inf", "-infinity", "nan", "1e999", "0.001e999", "1e308",
                             "-1e299", "12 pesos", "0x10", "+-1", "1.2.3"}) {
        EXPECT_EQ(parse_typed_amount(text), std::nullopt) << text;
    }
    EXPECT_EQ(parse_real(std::string(400, '9') + "e-5"), std::nullopt);
}

TEST(Numbers, ReadsCountsThatFitThirtyTwoBits) {
    EXPECT_EQ(parse_typed_count(" 4,294,967,295 "), UINT32_MAX);
    EXPECT_EQ(parse_typed_count("+7"), 7u);
    for (const char* text : {"", "4294967296", "-1", "2.0", "1 2"}) {
        EXPECT_EQ(parse_typed_count(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace quilora::test
