#pragma once

#include <QString>

#include <string>

// Conversions between QString and the foundation library's UTF-8 std::string. Byte sequences
// that are not UTF-8 become U+FFFD.
QString ToCocoa(const std::string& string);
// The same for a non-null pointer; `fallback` for null.
QString ToCocoa(const std::string* string, const QString& fallback);
std::string ToStd(const QString& string);
