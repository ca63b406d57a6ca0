#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

// A stored record is described once, whatever the format, by a table in its own namespace:
//
//     constexpr auto fields_of(Tag<Grupo>) {
//         return record("Grupo", required("nombre", &Grupo::nombre),
//                       optional("tiendas", &Grupo::tiendas));
//     }
//
// The rows give the order of the written keys, and of the values when a record comes as an array.
// An enumeration lists its names, in the order of its values, in `variants_of(Tag<T>)`.
namespace quilora {

template <class T>
struct Tag {};

struct AsInitialised {};

template <class Owner, class Member, class Missing = AsInitialised>
struct Field {
    std::string_view key;
    Member Owner::*member;
    bool is_required = false;
    Missing missing = {};
};

template <class Owner, class Member>
constexpr Field<Owner, Member> required(std::string_view key, Member Owner::*member) {
    return {key, member, true};
}

// A missing key leaves the member as its initialiser made it.
template <class Owner, class Member>
constexpr Field<Owner, Member> optional(std::string_view key, Member Owner::*member) {
    return {key, member};
}

// A missing key reads as `missing`.
template <class Owner, class Member, class Missing>
constexpr Field<Owner, Member, Missing> optional(std::string_view key, Member Owner::*member,
                                                 Missing missing) {
    return {key, member, false, missing};
}

template <class... Fields>
struct RecordTable {
    static constexpr std::size_t SIZE = sizeof...(Fields);

    std::string_view name;
    std::array<std::string_view, SIZE> keys;
    std::array<bool, SIZE> is_required;
    std::tuple<Fields...> fields;

    // SIZE for a key that names no field.
    constexpr std::size_t index_of(std::string_view key) const {
        std::size_t index = 0;
        while (index < SIZE && keys[index] != key) ++index;
        return index;
    }

    // The first required field that was not met, or SIZE.
    constexpr std::size_t first_missing(const std::array<bool, SIZE>& met) const {
        std::size_t index = 0;
        while (index < SIZE && (met[index] || !is_required[index])) ++index;
        return index;
    }

    template <class Visit>
    void for_each_field(Visit visit) const {
        std::apply([&](const auto&... field) { (visit(field), ...); }, fields);
    }

    template <class Visit>
    void visit_field(std::size_t index, Visit visit) const {
        std::size_t position = 0;
        for_each_field([&](const auto& field) {
            if (position++ == index) visit(field);
        });
    }
};

template <class... Fields>
constexpr RecordTable<Fields...> record(std::string_view name, Fields... fields) {
    return {name, {fields.key...}, {fields.is_required...}, {fields...}};
}

template <class T>
concept Record = requires {
    fields_of(Tag<T>());
};

template <Record T>
inline constexpr auto TABLE_OF = fields_of(Tag<T>());

// The record as it reads when every key is missing; a reader starts from it.
template <Record T>
T record_of_missing_keys() {
    T value;
    TABLE_OF<T>.for_each_field([&](const auto& field) {
        if constexpr (!std::is_same_v<decltype(field.missing), AsInitialised>) {
            value.*field.member = field.missing;
        }
    });
    return value;
}

// The reading errors that every format words alike.
std::string invalid_type_text(std::string_view found, std::string_view expected);
std::string invalid_value_text(std::string_view found, std::string_view expected);
std::string missing_field_text(std::string_view key);
// For an array of `length` values that ends before a required field of the record `name`.
std::string short_record_text(std::size_t length, std::string_view name, std::size_t field_count);

}  // namespace quilora
