#include "base/numbers.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/text.h"

namespace quilora {
namespace {

std::string_view without_plus(std::string_view text) {
    return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

// Whether a decimal that no double can hold is too close to zero, rather than too large.
bool is_tiny(std::string_view decimal) {
    const std::string_view digits = decimal.substr(0, decimal.find_first_of("eE"));
    const auto point = static_cast<double>(std::min(digits.find('.'), digits.size()));
    const double places = point - static_cast<double>(digits.find_first_of("123456789"));
    if (digits.size() == decimal.size()) return places < 0;
    const std::string_view exponent = decimal.substr(digits.size() + 1);
    const std::optional<double> power = parse_real(exponent);
    return power ? places + *power < 0 : exponent.starts_with('-');
}

}  // namespace

std::optional<double> parse_real(std::string_view text) {
    const std::optional<double> value = parse_decimal(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<double> parse_decimal(std::string_view text) {
    text = without_plus(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        const double past = is_tiny(text) ? 0.0 : std::numeric_limits<double>::infinity();
        return text.starts_with('-') ? -past : past;
    }
    // "inf" and "nan" are words, not decimals.
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::uint32_t> parse_u32(std::string_view text) {
    const std::optional<std::uint64_t> value = parse_u64(text);
    if (!value || *value > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::optional<std::uint64_t> parse_u64(std::string_view text) {
    text = without_plus(text);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> parse_typed_amount(std::string_view text) {
    const std::optional<double> amount = parse_real(remove_chars(trim(text), "$, "));
    return amount ? to_amount(*amount) : std::nullopt;
}

bool is_amount(double value) {
    return std::abs(value) <= std::numeric_limits<double>::max() / UINT32_MAX;
}

std::optional<double> to_amount(double value) {
    if (!is_amount(value)) return std::nullopt;
    return value == 0 ? 0.0 : value;
}

constexpr int SIGNIFICANT_DIGITS = 15;

std::string format_decimal(double value, int places) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // The value to 15 significant digits, all that a double holds of a decimal, so that a sum or a
    // product that lands a hair below a half reads as it does on paper: 5 × 0.045 is 0.225. Where
    // those leave no digit past the places shown (from 10^13 on for cents), they would round the
    // shown digits themselves, by the binary value: the fewest digits that read back as the value
    // are its decimal then. Either needs fewer than 400 characters.
    std::array<char, 400> buffer{};
    const double magnitude = std::abs(value);
    const int decimals = magnitude == 0 ? 0
                                        : SIGNIFICANT_DIGITS - 1 -
                                              static_cast<int>(std::floor(std::log10(magnitude)));
    char* const first = buffer.data();
    char* const past = first + buffer.size();
    const char* end =
        (decimals > places
             ? std::to_chars(first, past, magnitude, std::chars_format::fixed, decimals)
             : std::to_chars(first, past, magnitude, std::chars_format::fixed))
            .ptr;
    const std::string_view shortest(first, end);
    const std::size_t point = std::min(shortest.find('.'), shortest.size());
    const std::string_view fraction = shortest.substr(std::min(point + 1, shortest.size()));
    const auto kept = static_cast<std::size_t>(places);

    std::string digits(shortest.substr(0, point));
    digits += fraction.substr(0, kept);
    digits.append(kept - std::min(kept, fraction.size()), '0');
    if (fraction.size() > kept && fraction[kept] >= '5') {
        std::size_t last = digits.size();
        while (last > 0 && digits[last - 1] == '9') digits[--last] = '0';
        if (last == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[last - 1];
        }
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (kept > 0) digits.insert(digits.size() - kept, ".");
    return (value < 0 && !zero ? "-" : "") + digits;
}

double round_decimal(double value, int places) {
    return parse_real(format_decimal(value, places)).value_or(value);
}

std::optional<std::uint32_t> parse_typed_count(std::string_view text) {
    return parse_u32(remove_chars(trim(text), ","));
}

}  // namespace quilora
