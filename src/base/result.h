/*
 * Carries a value or an error back to the caller: a function returns either one directly, and the
 * caller tests the result as a bool before reading the value or error(). The void form has only an
 * error to hold.
 */
#pragma once

#include <fmt/core.h>

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace quilora {

// A failure, as the short text the user will read.
struct Error {
    std::string text;
};

template <class... Args>
Error fail(fmt::format_string<Args...> format, Args&&... args) {
    return {fmt::format(format, std::forward<Args>(args)...)};
}

// A value or the reason there is none. Any error type has a `text`.
template <class T, class E = Error>
class [[nodiscard]] Result {
public:
    // E and Result itself are kept out, so that an error reaches the constructor below even when T
    // could be made from it.
    template <class U = T>
    requires(std::is_convertible_v<U, T> && !std::is_same_v<std::remove_cvref_t<U>, Result> &&
             !std::is_same_v<std::remove_cvref_t<U>, E>)  //
        Result(U&& value)
        : state_(std::in_place_index<0>, std::forward<U>(value)) {}
    Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

    explicit operator bool() const { return state_.index() == 0; }

    // Reading the side that is not held throws std::bad_variant_access, here as in error().
    T& operator*() & { return std::get<0>(state_); }
    const T& operator*() const& { return std::get<0>(state_); }
    T&& operator*() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }

    T value_or(T fallback) const& { return *this ? **this : std::move(fallback); }
    T value_or(T fallback) && { return *this ? *std::move(*this) : std::move(fallback); }

    const E& error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(E error) : error_(std::move(error)) {}

    explicit operator bool() const { return !error_; }
    const E& error() const { return error_.value(); }

private:
    // Empty means success, which is what a default-made Result stands for.
    std::optional<E> error_;
};

}  // namespace quilora
