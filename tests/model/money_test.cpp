/*
 * Checks amounts in both directions, from number to text and from page text to numbers, plus what
 * remains under a spending cap. Formatting and the cap share one rounding to cents, so the
 * remainder agrees with the two amounts as displayed. Parsing prefers to return nothing over a
 * price it cannot be sure is in pesos.
 */
#include "model/money.h"

#include <limits>

#include "model/budget.h"

#include <gtest/gtest.h>

namespace quilora::test {
namespace {

TEST(Money, IsWrittenInCentsWithThousandsSeparated) {
    // A negative amount that rounds to zero loses its sign, so -0.004 reads $0.00. The product
    // 1.505 * 3 is 4.515 on paper and has to read $4.52.
    const std::pair<double, std::string_view> cases[] = {
        {0, "$0.00"},
        {0.05, "$0.05"},
        {0.125, "$0.13"},
        {999.994, "$999.99"},
        {999.996, "$1,000.00"},
        {123456.5, "$123,456.50"},
        {-1234.5, "-$1,234.50"},
        {-0.004, "$0.00"},
        {-0.0, "$0.00"},
        {5e12, "$5,000,000,000,000.00"},
        // Half a cent as the amount reads rounds up, whatever its binary value.
        {1.505, "$1.51"},
        {1.505 * 3, "$4.52"},
        {2.675, "$2.68"},
        {-1.005, "-$1.01"},
    };
    for (const auto& [pesos, text] : cases) EXPECT_EQ(format_currency(pesos), text) << pesos;
}

TEST(Money, WhatIsLeftOfACapIsCountedInTheCentsShown) {
    // Both read $2.68.
    EXPECT_EQ(left_of_cap(2.675, 2.68), 0);
    EXPECT_EQ(left_of_cap(1.505, 1.51), 0);
    // 1.504 reads $1.50, which leaves one cent of 1.51 and not the raw 0.006.
    EXPECT_EQ(format_currency(left_of_cap(1.504, 1.51)), "$0.01");
}

TEST(Money, AnAmountPastWhatCentsCanHoldIsStillShownAndLeftOfACap) {
    EXPECT_EQ(format_currency(-0x1p53), "-$9,007,199,254,740,992.00");
    const std::string largest = format_currency(1e308);
    EXPECT_TRUE(largest.starts_with("$100,000,000,000,000,001,097,")) << largest;
    EXPECT_TRUE(largest.ends_with(",336.00")) << largest;
    EXPECT_EQ(format_currency(std::numeric_limits<double>::infinity()), "$—");
    // At this size rounding to cents is impossible, so the plain difference is expected.
    EXPECT_EQ(left_of_cap(1e308, 1000), 1000 - 1e308);
    EXPECT_EQ(left_of_cap(0.1, 1000), 999.9);
}

TEST(Money, ShowsThreeDecimalsForASmallPiece) {
    // Three decimals apply below 10; from 10 on there are two.
    EXPECT_EQ(format_money(0.375), "$0.375");
    EXPECT_EQ(format_money(9.5), "$9.500");
    EXPECT_EQ(format_money(10), "$10.00");
    EXPECT_EQ(format_money(1.0005), "$1.001");
    EXPECT_EQ(format_money(-0.0), "$0.000");
}

TEST(PagePrices, AreTheAmountsInPesos) {
    // A space can join thousands, "$ 1 299", but not when the next digits belong to something
    // else: "$45 500 g" is 45. "$1.299" could be read two ways and gives nothing, while the
    // decimals in "$1.299,00" settle it. A currency mark sticks to its own amount, so "$100 USD
    // $1,800 MXN" leaves 1800, and the "us" in Asus or usado is no mark.
    const std::pair<std::string_view, std::vector<double>> cases[] = {
        {"Antes $1,499.00, ahora $1,299.", {1499, 1299}},
        {"$39.00$45.50", {39, 45.5}},
        {"$ 1 299", {1299}},
        {"$\u00a012\u202f999.50 Agregar", {12999.5}},
        {"$45 500 g", {45}},
        {"$899 120 vendidos", {899}},
        {"$899 1,200.00", {899}},
        {"1,299.50 MXN", {1299.5}},
        {"MXN$ 45, MXN 46, MXN47, MX$48, $MXN 49", {45, 46, 47, 48, 49}},
        {"Desde 85 pesos o 90.00 M.N.", {85, 90}},
        {"$1'250,000.00", {1250000}},
        {"$1.299,00 y $45,5", {1299, 45.5}},
        {"$0.375 c/u", {0.375}},
        {"$1.299", {}},
        {"$12,34,56", {}},
        {"US$ 20, USD 21, USD $22, $23.00 USD, $24 dólares, $25 (USD)", {}},
        {"$100 USD $1,800 MXN", {1800}},
        {"USD $100 MXN $1,800", {1800}},
        {"Asus $9,999 usado", {9999}},
        {"Cemento 50 kg, 12 meses, envío $0.00, $", {}},
    };
    for (const auto& [text, prices] : cases) EXPECT_EQ(parse_prices(text), prices) << text;
}

}  // namespace
}  // namespace quilora::test
