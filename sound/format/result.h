#pragma once

#include <optional>
#include <string>
#include <utility>

namespace rungcorese {

// A value or the error text that explains why there is none. Every reader
// of outside bytes answers with one, so a bad file becomes a message.
template <class T>
class Result {
public:
    static Result success(T value) { return Result(std::move(value), {}); }
    static Result failure(std::string error) { return Result(std::nullopt, std::move(error)); }

    bool ok() const { return value_.has_value(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const std::string& error() const { return error_; }

    // Passes a failure on as a failure of another type.
    template <class U>
    Result<U> failedAs() const {
        return Result<U>::failure(error_);
    }

private:
    Result(std::optional<T> value, std::string error)
        : value_(std::move(value)), error_(std::move(error)) {}
    std::optional<T> value_;
    std::string error_;
};

}  // namespace rungcorese
