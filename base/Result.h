#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace base {

// A value, or why there is none: by default a message a person can act on; a lower layer may
// give a richer reason (base::FileFault) for its caller to put into words.
template <typename T, typename E = std::string>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
    static Result Failure(E error) { return Result(std::nullopt, std::move(error)); }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    T& Value() & { return *value_; }
    const T& Value() const& { return *value_; }
    T&& Value() && { return std::move(*value_); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const E& Error() const { return error_; }

private:
    Result(std::nullopt_t, E error) : error_(std::move(error)) {}
    std::optional<T> value_;
    E error_{};
};

// Success, or why not.
template <typename E>
class Result<void, E> {
public:
    Result() = default;
    static Result Failure(E error) {
        Result r;
        r.error_ = std::move(error);
        r.failed_ = true;
        return r;
    }
    bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }
    const E& Error() const { return error_; }

private:
    E error_{};
    // Kept apart from the message, so a failure with an empty text still counts as one.
    bool failed_ = false;
};

using Status = Result<void>;

// A failure on its way out of a function: becomes whichever Result (or Status) with the same
// kind of reason the function returns. TRY makes one.
template <typename E>
struct Failed {
    E error;
    template <typename T>
    operator Result<T, E>() && {  // NOLINT: implicit by design
        return Result<T, E>::Failure(std::move(error));
    }
};

namespace detail {
// What TRY gives back: a Result's value; nothing for a Status.
template <typename R>
decltype(auto) TriedValue(R&& tried) {
    if constexpr (requires { std::forward<R>(tried).Value(); }) return std::forward<R>(tried).Value();
}
}  // namespace detail

}  // namespace base

// Passes a failure on: evaluates a Result or a Status, and where it failed returns its reason from
// the enclosing function (which returns a Result or a Status with the same kind of reason);
// otherwise it is the Result's value.
//
//     const Date date = TRY(ParseIsoDate(tokens[0]));
//     TRY(reader.Read(line));
#define TRY(expression)                                                                       \
    __extension__({                                                                           \
        auto&& tried_ = (expression);                                                         \
        if (!tried_) return ::base::Failed<std::decay_t<decltype(tried_.Error())>>{tried_.Error()}; \
        ::base::detail::TriedValue(std::move(tried_));                                        \
    })
