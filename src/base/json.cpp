/*
 * Gives access to what a Json holds and converts it from and to text. The accessors ask the
 * variant for one alternative and answer with nothing, or with a shared empty value, when it holds
 * another, which lets lookups be chained through absent members.
 */
#include "base/json.h"

#include "base/json_record.h"

namespace quilora {
namespace {

template <class Held, class Given = Held>
std::optional<Given> held(const Json::Value& value) {
    const Held* found = std::get_if<Held>(&value);
    return found ? std::optional<Given>(*found) : std::nullopt;
}

template <class T>
const T& or_empty(const T* found) {
    // One per type, living until the program ends, so the references that array(), object() and
    // operator[] return are valid even when nothing was found.
    static const T empty;
    return found ? *found : empty;
}

}  // namespace

std::optional<bool> Json::boolean() const {
    return held<bool>(value_);
}

std::optional<double> Json::number() const {
    // Integers are converted on the way, so one above 2^53 may lose its last digits.
    if (const auto whole = held<std::uint64_t, double>(value_)) return whole;
    if (const auto negative = held<std::int64_t, double>(value_)) return negative;
    return held<double>(value_);
}

std::optional<std::uint64_t> Json::unsigned_integer() const {
    return held<std::uint64_t>(value_);
}

std::optional<std::string_view> Json::string() const {
    // The view points into this value's own string, so it must not outlive it or a change to it.
    return held<std::string, std::string_view>(value_);
}

std::string Json::text() const {
    return std::string(string().value_or(""));
}

const Json::Array& Json::array() const {
    return or_empty(std::get_if<Array>(&value_));
}

const Json::Object& Json::object() const {
    return or_empty(std::get_if<Object>(&value_));
}

const Json* Json::find(std::string_view key) const {
    const Object& members = object();
    const auto found = members.find(key);
    return found == members.end() ? nullptr : &found->second;
}

const Json& Json::operator[](std::string_view key) const {
    return or_empty(find(key));
}

const Json& Json::operator[](std::size_t index) const {
    const Array& elements = array();
    return or_empty(index < elements.size() ? &elements[index] : nullptr);
}

void Json::set(std::string key, Json member) {
    // Whatever was held before is dropped. Below, a member with the same key is replaced.
    if (!is_object()) value_.emplace<Object>();
    std::get<Object>(value_).insert_or_assign(std::move(key), std::move(member));
}

// The kinds are compared first, so 1 and 1.0 are not equal.
bool Json::operator==(const Json&) const = default;

Result<Json> parse_json_value(std::string_view text) {
    return parse_json<Json>(text);
}

Result<Json::Array> parse_json_array(std::string_view text) {
    return parse_json<Json::Array>(text);
}

std::string to_json_text(const Json& value, JsonForm form) {
    JsonWriter writer(form);
    writer.write(value);
    return std::move(writer).text();
}

}  // namespace quilora
