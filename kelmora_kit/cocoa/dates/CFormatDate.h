#pragma once

#include <QDateTime>
#include <QString>

// The user's time format's separator between minutes and seconds: the text between the end of
// "%M" and the start of "%S"; ":" when the format lacks either or has them the other way round.
QString TimeSeparatorString();

// date in the system time zone with the user's formats: the long (or short) date, a space and
// the time. A 12-hour time format without "%p" gets " %p"; without seconds, "%S" goes together
// with the separator before it ("%H.%M.%S" gives "%H.%M").
QString FormatDate(const QDateTime& date, bool showDate, bool showTime, bool showSeconds, bool shortDate);

namespace kelmora {

// The calendar format FormatDate uses for the given formats.
QString formatDateCalendarFormat(const QString& dateFormat, const QString& timeFormat, bool showDate, bool showTime,
                                 bool showSeconds);

} // namespace kelmora
