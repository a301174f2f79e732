/*
 * Shifts and compares instants in plain seconds. convertToGMT goes through convertFromTimeZone,
 * and the younger and older functions forward to later and earlier, so a younger date is the later
 * one.
 */
#include "kelmora_kit/cocoa/dates/DateTimeUtils.h"

#include "kelmora_base/foundation/trunc_to_int.h"

int daysUntilDate(const QDateTime& date, const QDateTime& other)
{
    const double seconds = static_cast<double>(date.msecsTo(other)) / 1000.0;
    return kelmora::TruncToInt(seconds / 86400.0);
}

QDateTime addDays(const QDateTime& date, int n)
{
    // Across a daylight-saving change the local clock time therefore moves by the change. Widening
    // n first keeps the product from overflowing int.
    return date.addSecs(qint64{n} * 86400);
}

QDateTime convertFromTimeZone(const QDateTime& date, const QTimeZone& from, const QTimeZone& to)
{
    // The result is a different instant, not the same one shown in another zone: from UTC+1 to UTC
    // the shift is -3600 seconds. Both offsets are taken at the unshifted date.
    const qint64 shift = qint64{to.offsetFromUtc(date)} - from.offsetFromUtc(date);
    return date.addSecs(shift);
}

QDateTime convertToGMT(const QDateTime& date)
{
    return convertFromTimeZone(date, QTimeZone::systemTimeZone(), QTimeZone::utc());
}

bool isLaterThanDate(const QDateTime& date, const QDateTime& other)
{
    return date > other;
}

bool isEarlierThanDate(const QDateTime& date, const QDateTime& other)
{
    return date < other;
}

bool isLaterThanOrEqualToDate(const QDateTime& date, const QDateTime& other)
{
    return date >= other;
}

bool isEarlierThanOrEqualToDate(const QDateTime& date, const QDateTime& other)
{
    return date <= other;
}

bool isYoungerThanDate(const QDateTime& date, const QDateTime& other)
{
    return isLaterThanDate(date, other);
}

bool isOlderThanDate(const QDateTime& date, const QDateTime& other)
{
    return isEarlierThanDate(date, other);
}

bool isYoungerThanOrEqualToDate(const QDateTime& date, const QDateTime& other)
{
    return isLaterThanOrEqualToDate(date, other);
}

bool isOlderThanOrEqualToDate(const QDateTime& date, const QDateTime& other)
{
    return isEarlierThanOrEqualToDate(date, other);
}
