/*
 * Turns JSON text into typed values and back, with the branch for each type picked at compile
 * time. `read_value` and `write_value` call themselves through records, optionals, lists and maps
 * until they reach something `JsonReader::read` or `JsonWriter::write` takes directly. Reading
 * steps return nothing: an error stays in the reader and ends the text, so the loops run out and
 * `read_whole` asks `finish` once. Writing works alike, with `serialize_json` asking at the end
 * whether a number was lost.
 */
#pragma once

#include <array>
#include <cmath>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"
#include "base/json_reader.h"
#include "base/json_writer.h"
#include "base/record.h"
#include "base/result.h"

// JSON for texts, numbers, flags, enumerations, records with a field table, and for optionals,
// vectors and text-keyed maps of those.
namespace quilora {
namespace json_detail {

// A type with no `value_type`, such as double, just fails the concept. A string has one, but is
// neither an optional nor a vector, so it falls through to the reader's own `read`.
template <class T>
concept Optional = std::same_as<T, std::optional<typename T::value_type>>;
template <class T>
concept List = std::same_as<T, std::vector<typename T::value_type>>;
template <class T>
concept Map = std::same_as<typename T::key_type, std::string>;

// Declared ahead because reading a record and reading a value call each other.
template <class T>
void read_value(JsonReader& reader, T& value);

template <Record T>
using FieldsMet = std::array<bool, TABLE_OF<T>.SIZE>;

// The members differ in type, so a run-time index can't pick one directly: the table walks its
// rows and calls the lambda on the matching one. An index of SIZE would read nothing and leave the
// cursor where it is.
template <Record T>
void read_field(JsonReader& reader, T& value, std::size_t index) {
    TABLE_OF<T>.visit_field(index,
                            [&](const auto& field) { read_value(reader, value.*field.member); });
}

template <Record T>
void read_object_form(JsonReader& reader, T& value) {
    constexpr auto& table = TABLE_OF<T>;
    FieldsMet<T> met{};
    // The key is a view that lasts until the next read, so it is looked up, and quoted in the
    // duplicate error, before anything else is read.
    while (const auto key = reader.next_key()) {
        const std::size_t index = table.index_of(*key);
        if (index == table.SIZE) {
            // The value of an unknown key still has to be consumed, or the next step would start
            // in the middle of the member.
            reader.skip_value();
        } else if (std::exchange(met[index], true)) {
            reader.fail(fmt::format("duplicate field `{}`", *key));
        } else {
            read_field(reader, value, index);
        }
    }
    // This also runs after an earlier failure, when many fields may be unmet. The reader keeps its
    // first error, so the real cause is not replaced.
    const std::size_t missing = table.first_missing(met);
    if (missing < table.SIZE) reader.fail(missing_field_text(table.keys[missing]));
}

template <Record T>
void read_array_form(JsonReader& reader, T& value) {
    constexpr auto& table = TABLE_OF<T>;
    FieldsMet<T> met{};
    std::size_t length = 0;
    for (; reader.next_element(); ++length) {
        // Checked before the read, as no field is left for this element: with two fields, the
        // third element arrives with `length` at 2.
        if (length == table.SIZE) return reader.fail_extra_element(length);
        read_field(reader, value, length);
        met[length] = true;
    }
    // An array may stop early if only optional fields are left. With three fields, the last one
    // optional, two values are enough and one is an error.
    if (table.first_missing(met) < table.SIZE) {
        reader.fail(short_record_text(length, table.name, table.SIZE));
    }
}

template <class T>
void read_value(JsonReader& reader, T& value) {
    if constexpr (Record<T>) {
        // Resets the whole record first, so that keys missing from the text get their defaults and
        // not what `value` held before.
        value = record_of_missing_keys<T>();
        if (reader.open_object()) return read_object_form(reader, value);
        if (reader.open_array()) return read_array_form(reader, value);
        reader.fail_type(fmt::format("struct {}", TABLE_OF<T>.name));
    } else if constexpr (Optional<T>) {
        value.reset();
        if (!reader.take_null()) read_value(reader, value.emplace());
    } else if constexpr (List<T>) {
        value.clear();
        if (!reader.open_array()) return reader.fail_type("a sequence");
        while (reader.next_element()) read_value(reader, value.emplace_back());
    } else if constexpr (Map<T>) {
        value.clear();
        // The key is copied into the map before its value is read, which ends the view. Unlike in
        // a record, a repeated key is no error: the later value is read over the earlier one.
        if (!reader.open_object()) return reader.fail_type("a map");
        while (const auto key = reader.next_key()) read_value(reader, value[std::string(*key)]);
    } else if constexpr (std::is_enum_v<T>) {
        // The index becomes the enumerator, so the enumeration must count up from 0 without gaps,
        // in the order of its names.
        value = static_cast<T>(reader.read_variant(variants_of(Tag<T>())));
    } else {
        reader.read(value);
    }
}

// An optional number that is not finite counts as absent, which is how it would read back.
template <class T>
bool is_present(const std::optional<T>& value) {
    if constexpr (std::floating_point<T>) return value && std::isfinite(*value);
    return value.has_value();
}

template <class T>
void write_value(JsonWriter& writer, const T& value) {
    if constexpr (Record<T>) {
        writer.open('{');
        TABLE_OF<T>.for_each_field([&](const auto& field) {
            writer.next_key(field.key);
            write_value(writer, value.*field.member);
        });
        writer.close('}');
    } else if constexpr (Optional<T>) {
        // An absent value keeps its key and is written as null, which `take_null` reads back as
        // absent.
        is_present(value) ? write_value(writer, *value) : writer.write(nullptr);
    } else if constexpr (List<T>) {
        writer.open('[');
        for (const auto& element : value) {
            writer.next_element();
            write_value(writer, element);
        }
        writer.close(']');
    } else if constexpr (Map<T>) {
        writer.open('{');
        for (const auto& [key, member] : value) {
            writer.next_key(key);
            write_value(writer, member);
        }
        writer.close('}');
    } else if constexpr (std::is_enum_v<T>) {
        writer.write(variants_of(Tag<T>())[static_cast<std::size_t>(value)]);
    } else {
        writer.write(value);
    }
}

template <class T>
Result<T> read_whole(JsonReader reader) {
    T value{};
    read_value(reader, value);
    // After an error `value` may be half filled, so it is returned only once `finish` has
    // succeeded.
    if (const Result<void> finished = reader.finish(); !finished) return finished.error();
    return value;
}

}  // namespace json_detail

template <class T>
Result<T> parse_json(std::string_view text) {
    return json_detail::read_whole<T>(JsonReader(text));
}

// From a value that was already parsed; its errors carry no position.
template <class T>
Result<T> read_json(const Json& value) {
    // Kept in a local because the reader holds only a view of it.
    const std::string text = to_json_text(value);
    return json_detail::read_whole<T>(JsonReader(text, JsonReader::Origin::ParsedValue));
}

// A text that `parse_json<T>` reads back. There is none when a required number is not finite.
template <class T>
Result<std::string> serialize_json(const T& value, JsonForm form) {
    JsonWriter writer(form);
    json_detail::write_value(writer, value);
    // An optional number that is not finite never sets this flag, as `write_value` writes the null
    // itself.
    if (writer.lost_a_number()) return Error{"hay un precio que no es un número válido"};
    return std::move(writer).text();
}

}  // namespace quilora
