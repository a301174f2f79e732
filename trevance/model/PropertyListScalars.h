#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

#include <cstdint>
#include <optional>

// Scalars of documents and pasteboards. The XML form gives them typed; the old text form gives
// every number and flag as a string.
namespace trevance {

// A whole decimal number, white space around it and a sign allowed; values beyond 64 bits
// saturate. Nothing for any other text.
std::optional<std::int64_t> scanDecimalInteger(QStringView text);

// An integer value: any integer type, a finite real (truncated) or a decimal string; values
// beyond 64 bits saturate. Nothing for booleans and everything else.
std::optional<std::int64_t> integerValue(const QVariant& value);

// An unsigned 32-bit value as integerValue reads it; nothing when it is out of range.
std::optional<std::uint32_t> unsigned32Value(const QVariant& value);

// The truth of a string as the platform's strings tell it: after white space, a sign and zeros,
// one of Y, y, T, t or a digit 1 to 9.
bool stringBoolValue(QStringView text);

// A flag: a boolean, a number (non-zero) or a string as stringBoolValue reads it. Nothing for
// everything else.
std::optional<bool> flagValue(const QVariant& value);

// A flag of the old text form: a decimal string whose low byte is the flag; a boolean or a
// number as flagValue reads it. Nothing for everything else.
std::optional<bool> scannedFlagValue(const QVariant& value);

// The name of the value's kind for error messages: "a string", "a number", "data"...
QString kindOfValue(const QVariant& value);
// kindOfValue, with the value itself for a real number ("the real number nan"), which may be
// refused where an integer is wanted.
QString foundValue(const QVariant& value);

} // namespace trevance
