/*
 * Carries success or an error message back to the caller as an ordinary return value. Callers test
 * Ok first, then read either the value or Error.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace base {

// A value or a message a person can act on.
template <typename T>
class Result {
public:
    // Being implicit, it lets a function returning Result<T> simply return a T.
    Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
    static Result Failure(std::string message) { return Result(std::nullopt, std::move(message)); }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    // Needs Ok: dereferencing an empty optional is undefined behaviour, and the same holds for the
    // operators below.
    T& Value() { return *value_; }
    const T& Value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const std::string& Error() const { return error_; }

private:
    Result(std::nullopt_t, std::string message) : error_(std::move(message)) {}
    std::optional<T> value_;
    std::string error_;
};

// Success, or the reason for failure.
class Status {
public:
    Status() = default;
    static Status Failure(std::string message) { Status s; s.error_ = std::move(message); s.failed_ = true; return s; }
    bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return error_; }

private:
    std::string error_;
    // Kept apart from the message, so a failure with an empty text still counts as one.
    bool failed_ = false;
};

}  // namespace base
