#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace platform {

// What kind of failure an Error reports, for callers that act on more than the message.
enum class ErrorKind : unsigned char {
    Failed,        // no more specific kind
    Missing,       // what was asked for does not exist
    WrongType,     // a type the code does not handle
    VersionTooNew, // a format more recent than the code reads
    Unreadable,    // data that is malformed or holds no valid value
};

// Why an operation failed: a message for the user or the log, its kind, and whether the user has
// already been told (an alert was shown), so that no second alert follows.
struct Error {
    QString message;
    ErrorKind kind = ErrorKind::Failed;
    bool alreadyShown = false;
};

// The outcome of an operation that can fail: its value, or the Error that tells why there is
// none. A failure never carries a partial value. Reading the value of a failure throws
// std::bad_optional_access; the error of a success is an empty Error.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : mValue(std::move(value)) {}
    Result(Error error) : mError(std::move(error)) {}

    static Result success(T value) { return Result(std::move(value)); }
    static Result failure(QString message, ErrorKind kind = ErrorKind::Failed)
    {
        return Result(Error{std::move(message), kind, false});
    }

    bool ok() const { return mValue.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return mValue.value(); }
    T& value() & { return mValue.value(); }
    T value() && { return std::move(mValue.value()); }

    // The error of a failure; an empty Error for a success.
    const Error& error() const { return mError; }
    // The message of a failure; empty for a success.
    const QString& errorString() const { return mError.message; }
    ErrorKind kind() const { return mError.kind; }
    bool alreadyShown() const { return mError.alreadyShown; }

private:
    std::optional<T> mValue;
    Error mError;
};

// The outcome of an operation that has no value: success, or the Error.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : mFailed(true), mError(std::move(error)) {}

    static Result success() { return Result(); }
    static Result failure(QString message, ErrorKind kind = ErrorKind::Failed)
    {
        return Result(Error{std::move(message), kind, false});
    }

    bool ok() const { return !mFailed; }
    explicit operator bool() const { return ok(); }

    const Error& error() const { return mError; }
    const QString& errorString() const { return mError.message; }
    ErrorKind kind() const { return mError.kind; }
    bool alreadyShown() const { return mError.alreadyShown; }

private:
    bool mFailed = false;
    Error mError;
};

} // namespace platform
