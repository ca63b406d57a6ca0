#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quilora {

// The whole text as a plain decimal (sign, fraction and exponent allowed). Only finite values are
// numbers: "inf", "nan" and "1e999" are not.
std::optional<double> parse_real(std::string_view text);
// The same, except that a decimal too large for any double reads as an infinity of its sign, so
// that it can be told from a text that is no number at all.
std::optional<double> parse_decimal(std::string_view text);
// The whole text as digits, after an optional "+".
std::optional<std::uint32_t> parse_u32(std::string_view text);
std::optional<std::uint64_t> parse_u64(std::string_view text);

// An amount as people type it: trimmed, with every "$", "," and space dropped. Only amounts are
// read: "1e308" is none.
std::optional<double> parse_typed_amount(std::string_view text);
// Whether a price can be bought in any count of packs and still cost a finite sum: it is multiplied
// by counts of up to UINT32_MAX. False for what is not finite.
bool is_amount(double value);
// The value as an amount is kept: none past what `is_amount` allows, and a zero without its sign,
// so that no "-0" is ever stored or shown.
std::optional<double> to_amount(double value);

// The value with that many decimals, rounded half away from zero as its shortest decimal reads:
// 1.505 gives "1.51", although its binary value is a hair below. A zero has no sign. Every amount
// that is shown or rounded is rounded so, so that an amount reads the same wherever it is shown.
std::string format_decimal(double value, int places);
// The value of that text.
double round_decimal(double value, int places);

// A count as people type it: trimmed, with every "," dropped.
std::optional<std::uint32_t> parse_typed_count(std::string_view text);

// Counts are computed wide and stored at most at the largest 32-bit value.
constexpr std::uint32_t saturate_u32(std::uint64_t count) {
    return count > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(count);
}

}  // namespace quilora
