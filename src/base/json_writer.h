#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/json.h"

namespace quilora {

// Builds one JSON text, always well-formed: malformed UTF-8 is written as U+FFFD, and a number that
// is not finite as null.
class JsonWriter {
public:
    explicit JsonWriter(JsonForm form) : form_(form) {}

    void write(std::nullptr_t);
    void write(bool value);
    void write(std::uint32_t value) { write(std::uint64_t{value}); }
    void write(std::uint64_t value);
    void write(std::int64_t value);
    void write(double value);
    void write(float value);
    void write(std::string_view value);
    void write(const std::string& value) { write(std::string_view(value)); }
    void write(const Json& value);

    void open(char bracket);
    // One of these comes before each element or member's value.
    void next_element();
    void next_key(std::string_view key);
    void close(char bracket);

    // Whether a number had to be written as null.
    bool lost_a_number() const { return lost_a_number_; }
    std::string text() && { return std::move(text_); }

private:
    void break_line();
    template <class Real>
    void write_real(Real value, int lowest_plain, int highest_plain);

    JsonForm form_;
    std::string text_;
    std::size_t depth_ = 0;
    bool just_opened_ = false;
    bool lost_a_number_ = false;
};

}  // namespace quilora
