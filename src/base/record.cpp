/*
 * Words the errors for reading records, so that each format reports them in the same way.
 */
#include "base/record.h"

#include <fmt/core.h>

namespace quilora {

std::string invalid_type_text(std::string_view found, std::string_view expected) {
    return fmt::format("invalid type: {}, expected {}", found, expected);
}

std::string invalid_value_text(std::string_view found, std::string_view expected) {
    return fmt::format("invalid value: {}, expected {}", found, expected);
}

std::string missing_field_text(std::string_view key) {
    return fmt::format("missing field `{}`", key);
}

// `length` is what the array held: 1 of 3 fields gives `invalid length 1, expected struct Grupo
// with 3 elements`.
std::string short_record_text(std::size_t length, std::string_view name, std::size_t field_count) {
    return fmt::format("invalid length {}, expected struct {} with {} element{}", length, name,
                       field_count, field_count == 1 ? "" : "s");
}

}  // namespace quilora
