/*
 * Builds a format string from the locale's date and time formats and the caller's choice of parts,
 * then has the date formatted with it. The time format is adjusted on the way: a 12-hour clock
 * gets its AM/PM mark and seconds can be taken out. Both adjustments work on parsed pieces rather
 * than raw text, where a piece without a conversion is literal text.
 */
#include "kelmora_kit/cocoa/dates/CFormatDate.h"

#include "kelmora_kit/cocoa/dates/CLocalStrings.h"
#include "kelmora_kit/cocoa/dates/CalendarFormat.h"
#include "kelmora_kit/cocoa/dates/LocaleDefaults.h"

#include <QTimeZone>

namespace {

QString defaultString(const char* key)
{
    return kelmora::localeDefault(QString::fromLatin1(key)).toString();
}

QString withoutSeconds(const QString& format)
{
    QList<kelmora::CalendarFormatPiece> pieces = kelmora::calendarFormatPieces(format);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (pieces[i].conversion != u'S')
            continue;
        // The literal before the seconds goes with them, so "%H:%M:%S" becomes "%H:%M" without a
        // trailing colon. Text after them stays: "%I:%M:%S %p" becomes "%I:%M %p".
        const bool separatorBefore = i > 0 && pieces[i - 1].conversion.isNull();
        pieces.remove(separatorBefore ? i - 1 : i, separatorBefore ? 2 : 1);
        // Stops at the first seconds piece; the removal has also shifted the indexes.
        break;
    }
    QString out;
    for (const auto& piece : pieces)
        out += piece.text;
    return out;
}

} // namespace

QString TimeSeparatorString()
{
    const QString format = defaultString(kelmora::kTimeFormatStringKey);
    const qsizetype minutes = format.indexOf(QStringLiteral("%M"));
    const qsizetype seconds = format.indexOf(QStringLiteral("%S"));
    // One test covers both a missing %S, found at -1, and a %S that comes before %M.
    if (minutes < 0 || seconds < minutes + 2)
        return QStringLiteral(":");
    // In "%H.%M.%S" the minutes are at 3 and the seconds at 6, so one character from 5 is taken,
    // the second dot.
    return format.mid(minutes + 2, seconds - minutes - 2);
}

namespace kelmora {

QString formatDateCalendarFormat(const QString& dateFormat, const QString& timeFormat, bool showDate, bool showTime,
                                 bool showSeconds)
{
    QString format;
    if (showDate) {
        format += dateFormat;
        if (showTime)
            format += u' ';
    }
    if (showTime) {
        QString time = timeFormat;
        bool twelveHour = false;
        bool hasDesignation = false;
        for (const auto& piece : calendarFormatPieces(time)) {
            twelveHour = twelveHour || piece.conversion == u'I';
            hasDesignation = hasDesignation || piece.conversion == u'p';
        }
        // Without the mark 9 in the morning and 9 in the evening would read the same; "%I:%M"
        // becomes "%I:%M %p".
        if (twelveHour && !hasDesignation)
            time += QStringLiteral(" %p");
        if (!showSeconds)
            time = withoutSeconds(time);
        format += time;
    }
    // Empty when neither part is wanted.
    return format;
}

} // namespace kelmora

QString FormatDate(const QDateTime& date, bool showDate, bool showTime, bool showSeconds, bool shortDate)
{
    // The formats and the names come from the same locale map, so they belong together.
    const QVariantMap locale = CurrentLocale();
    const kelmora::CalendarNames names = kelmora::CalendarNames::fromLocale(locale);
    const QString format = kelmora::formatDateCalendarFormat(shortDate ? names.shortDateFormat : names.dateFormat,
                                                             names.timeFormat, showDate, showTime, showSeconds);
    return kelmora::formatCalendarDate(date, format, QTimeZone::systemTimeZone(), names);
}
