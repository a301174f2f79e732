#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace platform {

// The outcome of a property-list conversion: either a value or the message that tells why there
// is none. A failure never carries a partial value.
template <typename T> class PropertyListResult {
public:
    static PropertyListResult success(T value) { return PropertyListResult(std::move(value), QString()); }
    static PropertyListResult failure(QString message) { return PropertyListResult(std::nullopt, std::move(message)); }

    bool ok() const { return mValue.has_value(); }
    explicit operator bool() const { return ok(); }

    // The value of a success; throws std::bad_optional_access for a failure.
    const T& value() const& { return mValue.value(); }
    T value() && { return std::move(mValue.value()); }

    // The message of a failure; empty for a success.
    const QString& errorString() const { return mError; }

private:
    PropertyListResult(std::optional<T> value, QString error) : mValue(std::move(value)), mError(std::move(error)) {}

    std::optional<T> mValue;
    QString mError;
};

} // namespace platform
