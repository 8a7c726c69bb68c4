#pragma once

#include <optional>
#include <utility>
#include <variant>

namespace holecraft {

/// What a step of the core gives: its value, or why it gave none, as a value that the edge
/// words. Every reader and command reports so, instead of an optional error beside a value
/// or a variant the caller has to take apart.
template <typename T, typename E> class [[nodiscard]] Result {
public:
    Result(T value) : held_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : held_(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return held_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & { return std::get<0>(held_); }
    const T& Value() const& { return std::get<0>(held_); }
    T&& Value() && { return std::get<0>(std::move(held_)); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    E& Error() & { return std::get<1>(held_); }
    const E& Error() const& { return std::get<1>(held_); }
    E&& Error() && { return std::get<1>(std::move(held_)); }

private:
    std::variant<T, E> held_;
};

/// A step that gives nothing but may fail.
template <typename E> class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(E error) : error_(std::move(error)) {}

    bool Ok() const { return !error_.has_value(); }
    explicit operator bool() const { return Ok(); }

    E& Error() & { return *error_; }
    const E& Error() const& { return *error_; }
    E&& Error() && { return *std::move(error_); }

private:
    std::optional<E> error_;
};

} // namespace holecraft
