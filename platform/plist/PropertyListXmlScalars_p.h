#pragma once

// Pieces the two XML property-list readers share: XML white space, quoting for messages and the
// scalar texts of <integer>, <real> and <date>.
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace platform::plistxml {

bool isXmlSpace(char16_t c);
// The text without leading and trailing XML white space.
QStringView trimmed(QStringView text);
// The text in quotes for a message, shortened when long.
QString quoted(QStringView text);

// [+-] digits, or [+-] 0x hex digits; from -2^63 up to 2^64 - 1.
std::optional<QVariant> parseInteger(QStringView text);
std::optional<double> parseReal(QStringView text);
// YYYY-MM-DDTHH:MM:SSZ, in UTC.
std::optional<QDateTime> parseDate(QStringView text);

} // namespace platform::plistxml
