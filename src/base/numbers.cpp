#include "base/numbers.h"

#include <algorithm>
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
    text = without_plus(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range && is_tiny(text)) {
        return text.starts_with('-') ? -0.0 : 0.0;
    }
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
    return amount && is_amount(*amount) ? amount : std::nullopt;
}

bool is_amount(double value) {
    return std::abs(value) <= std::numeric_limits<double>::max() / UINT32_MAX;
}

std::optional<std::uint32_t> parse_typed_count(std::string_view text) {
    return parse_u32(remove_chars(trim(text), ","));
}

}  // namespace quilora
