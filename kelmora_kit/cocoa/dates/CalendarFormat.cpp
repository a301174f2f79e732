/*
 * Expands calendar formats into text using names taken from a locale dictionary.
 * CalendarNames::fromLocale fills each name list and format, formatCalendarDate moves the date
 * into the requested zone, and format joins the pieces that calendarFormatPieces cuts. convert
 * turns one conversion into text and, for the composite ones, calls format again with nested set,
 * which limits the recursion to one level.
 */
#include "kelmora_kit/cocoa/dates/CalendarFormat.h"

#include "kelmora_kit/cocoa/dates/LocaleDefaults.h"

#include <cstdlib>

namespace kelmora {
namespace {

QStringList listOr(const QVariantMap& locale, const char* key, qsizetype count, const QStringList& fallback)
{
    // A missing key yields an empty list, which is too short and so selects the fallback.
    const QStringList list = locale.value(QString::fromLatin1(key)).toStringList();
    return list.size() >= count ? list : fallback;
}

QString stringOr(const QVariantMap& locale, const char* key, const QString& fallback)
{
    const QString value = locale.value(QString::fromLatin1(key)).toString();
    return value.isEmpty() ? fallback : value;
}

// width is a minimum: 7 in width 2 gives "07", while 2026 in width 2 stays "2026".
QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString offsetText(int seconds)
{
    // The sign is taken off before dividing, so it appears once: -12600 seconds are 210 minutes,
    // printed as "-0330".
    const int minutes = std::abs(seconds) / 60;
    return (seconds < 0 ? QStringLiteral("-") : QStringLiteral("+")) + padded(minutes / 60, 2)
        + padded(minutes % 60, 2);
}

QString format(const QDateTime& local, const QString& calendarFormat, const CalendarNames& names, bool nested);

QString convert(const QDateTime& local, const CalendarFormatPiece& piece, const CalendarNames& names, bool nested)
{
    const QDate day = local.date();
    const QTime time = local.time();
    // Drops the "%" and the letter: "%02I" leaves "02", hence width 2. "%I" leaves nothing, and -1
    // then selects the conversion's default width.
    const QString widthText = piece.text.mid(1, piece.text.size() - 2);
    const int width = widthText.isEmpty() ? -1 : widthText.toInt();
    const auto number = [&](int value, int defaultWidth) { return padded(value, width < 0 ? defaultWidth : width); };
    // QDate counts Monday 1 to Sunday 7; the remainder turns 7 into 0 to match the Sunday-first
    // lists.
    const int weekday = day.dayOfWeek() % 7; // Sunday 0
    switch (piece.conversion.unicode()) {
    case u'%':
        return QStringLiteral("%");
    case u'a':
        return names.shortWeekdays.value(weekday);
    case u'A':
        return names.weekdays.value(weekday);
    case u'b':
        return names.shortMonths.value(day.month() - 1);
    case u'B':
        return names.months.value(day.month() - 1);
    case u'd':
        return number(day.day(), 2);
    case u'e':
        return number(day.day(), 1);
    case u'F':
        return number(time.msec(), 3);
    case u'H':
        return number(time.hour(), 2);
    case u'I':
        // Hours 0 and 12 both print as 12; 15 prints as 3.
        return number(time.hour() % 12 == 0 ? 12 : time.hour() % 12, 2);
    case u'j':
        return number(day.dayOfYear(), 3);
    case u'm':
        return number(day.month(), 2);
    case u'M':
        return number(time.minute(), 2);
    case u'p':
        return names.ampm.value(time.hour() < 12 ? 0 : 1);
    case u'S':
        return number(time.second(), 2);
    case u'w':
        return number(weekday, 1);
    case u'y':
        return number(day.year() % 100, 2);
    case u'Y':
        return number(day.year(), 1);
    case u'Z':
        return local.timeZoneAbbreviation();
    case u'z':
        return offsetText(local.offsetFromUtc());
    case u'x':
        // Returning nothing when nested keeps a short date format that itself contains "%x" from
        // recursing without end.
        return nested ? QString() : format(local, names.shortDateFormat, names, true);
    case u'X':
        return nested ? QString() : format(local, names.timeFormat, names, true);
    case u'c':
        return nested
            ? QString()
            : format(local, names.shortDateFormat, names, true) + u' ' + format(local, names.timeFormat, names, true);
    default:
        return piece.text;
    }
}

QString format(const QDateTime& local, const QString& calendarFormat, const CalendarNames& names, bool nested)
{
    QString out;
    for (const CalendarFormatPiece& piece : calendarFormatPieces(calendarFormat))
        out += piece.conversion.isNull() ? piece.text : convert(local, piece, names, nested);
    return out;
}

} // namespace

CalendarNames CalendarNames::fromLocale(const QVariantMap& locale)
{
    // Built on the first call and kept, so the fallback names are independent of the locale passed
    // in.
    static const QVariantMap english = localeDefaultsFromCLibrary(QStringLiteral("C"));
    const auto englishList = [](const char* key) { return english.value(QString::fromLatin1(key)).toStringList(); };
    CalendarNames names;
    names.months = listOr(locale, kMonthNameArrayKey, 12, englishList(kMonthNameArrayKey));
    names.shortMonths = listOr(locale, kShortMonthNameArrayKey, 12, englishList(kShortMonthNameArrayKey));
    names.weekdays = listOr(locale, kWeekDayNameArrayKey, 7, englishList(kWeekDayNameArrayKey));
    names.shortWeekdays = listOr(locale, kShortWeekDayNameArrayKey, 7, englishList(kShortWeekDayNameArrayKey));
    names.ampm = listOr(locale, kAMPMDesignationKey, 2, {QStringLiteral("AM"), QStringLiteral("PM")});
    names.shortDateFormat = stringOr(locale, kShortDateFormatStringKey, QStringLiteral("%m/%d/%y"));
    names.dateFormat = stringOr(locale, kDateFormatStringKey, QStringLiteral("%A, %B %e, %Y"));
    names.timeFormat = stringOr(locale, kTimeFormatStringKey, QStringLiteral("%H:%M:%S"));
    return names;
}

QString formatCalendarDate(const QDateTime& date, const QString& calendarFormat, const QTimeZone& zone,
                           const CalendarNames& names)
{
    // Every field, the zone abbreviation and the offset are read from this converted value, so
    // they agree with each other.
    return format(date.toTimeZone(zone), calendarFormat, names, false);
}

// Splits from left to right, merging neighbouring plain characters: "%H:%M" becomes "%H", ":" and
// "%M".
QList<CalendarFormatPiece> calendarFormatPieces(const QString& format)
{
    QList<CalendarFormatPiece> pieces;
    QString literal;
    for (qsizetype i = 0; i < format.size(); ++i) {
        qsizetype j = i + 1;
        // For a "%", j passes the width digits and stops at the conversion letter; for other
        // characters it stays at i + 1.
        while (format[i] == u'%' && j < format.size() && format[j].isDigit())
            ++j;
        // A "%" with no letter before the end is plain text. In "50%2" the "%" is added here and
        // the "2" follows on the next round.
        if (format[i] != u'%' || j >= format.size()) {
            literal += format[i];
            continue;
        }
        // Text gathered so far goes out before the conversion to keep the order; exchange also
        // empties it for the next run.
        if (!literal.isEmpty())
            pieces.append({std::exchange(literal, QString()), QChar()});
        pieces.append({format.mid(i, j - i + 1), format[j]});
        // The loop's own increment then steps past the letter.
        i = j;
    }
    if (!literal.isEmpty())
        pieces.append({literal, QChar()});
    return pieces;
}

} // namespace kelmora
