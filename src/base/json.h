#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/result.h"

namespace quilora {

// A JSON value. Looking into one never fails: what is missing or of another kind reads as null,
// as nothing or as empty, so `answer["choices"][0]["text"].string()` needs no checks on the way.
class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::map<std::string, Json, std::less<>>;
    // Only negative integers are held as std::int64_t.
    using Value = std::variant<std::nullptr_t, bool, std::uint64_t, std::int64_t, double,
                               std::string, Array, Object>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value) : value_(value) {}
    template <std::integral Integer>
    Json(Integer value) : value_(static_cast<std::uint64_t>(value)) {
        if constexpr (std::is_signed_v<Integer>) {
            if (value < 0) value_ = static_cast<std::int64_t>(value);
        }
    }
    Json(double value) : value_(value) {}
    Json(const char* value) : value_(std::string(value)) {}
    Json(std::string_view value) : value_(std::string(value)) {}
    Json(std::string value) : value_(std::move(value)) {}
    Json(Array value) : value_(std::move(value)) {}
    Json(Object value) : value_(std::move(value)) {}
    template <class T>
    Json(const std::optional<T>& value) : Json(value ? Json(*value) : Json()) {}

    const Value& value() const { return value_; }
    bool is_null() const { return std::holds_alternative<std::nullptr_t>(value_); }
    bool is_array() const { return std::holds_alternative<Array>(value_); }
    bool is_object() const { return std::holds_alternative<Object>(value_); }

    std::optional<bool> boolean() const;
    // Any number.
    std::optional<double> number() const;
    // Only a number written as an integer that is not negative.
    std::optional<std::uint64_t> unsigned_integer() const;
    std::optional<std::string_view> string() const;
    // The string, or the empty text.
    std::string text() const;
    const Array& array() const;
    const Object& object() const;

    // Null, unlike `operator[]`, tells a missing member from one that is null.
    const Json* find(std::string_view key) const;
    const Json& operator[](std::string_view key) const;
    const Json& operator[](std::size_t index) const;
    // Makes this an object first when it is not one.
    void set(std::string key, Json member);

    bool operator==(const Json&) const;

private:
    Value value_;
};

// What `convert` makes of each element, or else the elements themselves.
template <class Range, class Convert = std::identity>
Json::Array to_json_array(const Range& range, Convert convert = {}) {
    Json::Array array;
    for (const auto& element : range) array.emplace_back(std::invoke(convert, element));
    return array;
}

enum class JsonForm { Compact, Indented };

Result<Json> parse_json_value(std::string_view text);
Result<Json::Array> parse_json_array(std::string_view text);
std::string to_json_text(const Json& value, JsonForm form = JsonForm::Compact);

}  // namespace quilora
