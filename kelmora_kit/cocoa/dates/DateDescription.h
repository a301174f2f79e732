#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace kelmora {

// The platform's description of an instant, in the system time zone to the second:
// "2026-12-21 14:30:00 +0100".
QString dateDescription(const QDateTime& date);
// The instant of a description (any offset); nothing when the whole string is not one.
std::optional<QDateTime> dateWithString(const QString& description);

} // namespace kelmora
