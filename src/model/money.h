#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quilora {

// Prices no further apart than this, in pesos, are the same.
inline constexpr double SAME_PRICE = 0.004;

// Further apart than the tolerance, so that 100.004 against 100 is the same price although its
// binary difference is a hair more.
bool prices_differ(double a, double b, double tolerance = SAME_PRICE);

// "1,234"
std::string format_integer(std::uint64_t count);
// "$1,234.50"
std::string format_currency(double pesos);
// The same, but with three decimals below 10 pesos, for the price of one small piece.
std::string format_money(double pesos);
// "+$3.50" for a rise, else "-$2.00".
std::string format_currency_change(double pesos);

// The amounts in pesos that a page's text states, in order. Zero, dollars and digits that could
// be read two ways are left out.
std::vector<double> parse_prices(std::string_view text);

}  // namespace quilora
