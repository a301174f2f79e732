#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QVariantMap>

namespace kelmora {

// The names a calendar format prints, from a locale dictionary with the keys of
// LocaleDefaults.h; missing or short arrays fall back to the English names.
struct CalendarNames {
    QStringList months, shortMonths, weekdays, shortWeekdays; // weekdays Sunday first
    QStringList ampm;
    QString shortDateFormat, dateFormat, timeFormat;

    static CalendarNames fromLocale(const QVariantMap& locale);
};

// Formats date in zone with a calendar format, the platform's date-description format:
// %% %a %A %b %B %c %d %e %F (milliseconds) %H %I %j %m %M %p %S %w %x %X %y %Y %Z %z.
// A number conversion takes an optional width between "%" and its letter ("%1I" unpadded,
// "%2I" and "%02I" two digits); %x, %X and %c print the short date, the time and both, without
// expanding conversions inside them further. An unknown conversion is printed as it stands.
QString formatCalendarDate(const QDateTime& date, const QString& format, const QTimeZone& zone,
                           const CalendarNames& names);

// A calendar format as pieces: literal text and conversions such as "%M" or "%02I".
struct CalendarFormatPiece {
    QString text;
    QChar conversion; // null for literal text
};
QList<CalendarFormatPiece> calendarFormatPieces(const QString& format);

} // namespace kelmora
