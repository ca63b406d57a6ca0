#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/json.h"
#include "base/numbers.h"
#include "base/result.h"
#include "base/text.h"

// An AI model writes the arguments, so one of the wrong type counts as absent instead of failing.
namespace quilora {

inline Error missing_argument(std::string_view name) {
    return fail("falta '{}'", name);
}

// The text as sent, which must not be blank.
inline Result<std::string> read_required_text(const Json& arguments, std::string_view name) {
    std::string text = arguments[name].text();
    if (is_blank(text)) return missing_argument(name);
    return text;
}

// At least 1.
inline std::uint32_t read_count(const Json& argument, std::uint32_t when_absent = 1) {
    return std::max(saturate_u32(argument.unsigned_integer().value_or(when_absent)), 1U);
}

// A number is there, even one that the program cannot hold: that one is out of range, not missing.
inline Error out_of_range_argument(std::string_view name) {
    return fail("'{}' fuera de rango", name);
}

// Nothing when it is no number; out of range past what can be summed and shared out as a typed
// amount can.
inline Result<std::optional<double>> read_amount(const Json& arguments, std::string_view name) {
    const std::optional<double> number = arguments[name].number();
    if (!number) return std::optional<double>();
    const std::optional<double> amount = to_amount(*number);
    if (!amount) return out_of_range_argument(name);
    return amount;
}

inline bool read_flag(const Json& argument) {
    return argument.boolean().value_or(false);
}

}  // namespace quilora
