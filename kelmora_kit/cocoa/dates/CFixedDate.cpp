/*
 * Turns calendar days into day numbers and back, and instants into days and back. Comparison and
 * arithmetic work on dayNumber(), so a day stored with an out-of-range month takes part as the
 * real day it amounts to. Results of addDays() come back through dateFromDayNumber() and are
 * therefore normalized. Instants are built only when asked for and then kept in the object.
 */
#include "kelmora_kit/cocoa/dates/CFixedDate.h"

#include "kelmora_kit/cocoa/dates/CalendarDay.h"
#include "platform/services/AssertionHandler.h"

#include <QDate>

#include <cstdint>

namespace {

// QDate has no year 0 (1 BC is -1); the day number counts astronomical years.
CFixedDate fixedDateFromCalendarDate(const QDate& date)
{
    const int year = date.year() < 0 ? date.year() + 1 : date.year();
    return CFixedDate(year, date.month(), date.day());
}

// Day numbers are computed in 64 bits and wrapped into an int, so absurd years stay defined.
int wrapToInt(std::int64_t value)
{
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

} // namespace

CFixedDate CFixedDate::fixedDate()
{
    return fixedDateWithDate(QDateTime::currentDateTimeUtc());
}

CFixedDate CFixedDate::fixedDateWithDate(const QDateTime& instant)
{
    PLATFORM_ASSERT(instant.isValid(), "CFixedDate", QStringLiteral("invalid instant"));
    return fixedDateFromCalendarDate(instant.toLocalTime().date());
}

CFixedDate CFixedDate::fixedDateWithGMTDate(const QDateTime& instant)
{
    PLATFORM_ASSERT(instant.isValid(), "CFixedDate", QStringLiteral("invalid instant"));
    return fixedDateFromCalendarDate(instant.toUTC().date());
}

const CFixedDate& CFixedDate::distantPast()
{
    // The instant is midnight UTC but the day is the local one, so west of Greenwich this is the
    // last day of year 0.
    static const CFixedDate past = fixedDateWithDate(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
    return past;
}

const CFixedDate& CFixedDate::distantFuture()
{
    static const CFixedDate future = fixedDateWithDate(QDateTime(QDate(4001, 1, 1), QTime(0, 0), Qt::UTC));
    return future;
}

int CFixedDate::dayNumber() const
{
    std::int64_t y = mYear;
    std::int64_t m = mMonth;
    const std::int64_t d = mDay;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. 2008-01-01 thus enters the formula as month 13 of 2007, just
    // like 2007-13-01.
    if (m <= 2) {
        m += 12;
        y -= 1;
    }
    // For 1858-11-17 the terms are 17 - 678973 + 678170 + 464 - 18 + 4 + 336 = 0.
    return wrapToInt(d - 678973 + 365 * y + y / 4 - y / 100 + y / 400 + (153 * m - 2) / 5);
}

FD_DateInfo CFixedDate::dateFromDayNumber(int dayNumber)
{
    // The steps below work on a Julian day number, so the day number is first shifted to that
    // count.
    const std::int64_t j = dayNumber + kelmora::kJulianDayOfDayZero;
    const std::int64_t f = j + 1401 + (((4 * j + 274277) / 146097) * 3) / 4 - 38;
    const std::int64_t e = 4 * f + 3;
    const std::int64_t g = (e % 1461) / 4;
    const std::int64_t h = 5 * g + 2;
    FD_DateInfo info;
    // Months are counted from March here: an h of 1307 gives day 83 / 5 + 1 = 17 and month 8 + 3 =
    // 11.
    info.day = static_cast<int>((h % 153) / 5 + 1);
    info.month = static_cast<int>(h / 153 + 3);
    info.year = static_cast<int>(e / 1461 - 4716);
    // Months 13 and 14 are January and February of the following year.
    if (info.month > 12) {
        info.month -= 12;
        info.year += 1;
    }
    return info;
}

int CFixedDate::weekday() const
{
    // Day 0 was a Wednesday (4).
    const std::int64_t sinceSunday = (std::int64_t{dayNumber()} + 3) % 7;
    // The remainder of a negative number is negative or zero in C++: day -4 gives -1, corrected to
    // 6, hence 7, Saturday.
    return static_cast<int>(sinceSunday < 0 ? sinceSunday + 7 : sinceSunday) + 1;
}

QDateTime CFixedDate::date() const
{
    // startOfDay() also answers for a day whose midnight falls in a daylight-saving gap.
    if (!mDate)
        mDate = kelmora::calendarDay(*this).startOfDay(Qt::LocalTime).toUTC();
    return *mDate;
}

QDateTime CFixedDate::GMTDate() const
{
    if (!mGMTDate)
        mGMTDate = kelmora::calendarDay(*this).startOfDay(Qt::UTC);
    return *mGMTDate;
}

int CFixedDate::daysUntilDate(const CFixedDate& other) const
{
    return wrapToInt(std::int64_t{other.dayNumber()} - dayNumber());
}

CFixedDate CFixedDate::addDays(int days) const
{
    // Adding 0 days to 2007-13-01 returns 2008-01-01.
    const FD_DateInfo info = dateFromDayNumber(wrapToInt(std::int64_t{dayNumber()} + days));
    return fixedDateWithYear(info.year, info.month, info.day);
}

int CFixedDate::compare(const CFixedDate& other) const
{
    const int mine = dayNumber();
    const int theirs = other.dayNumber();
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

QString CFixedDate::description() const
{
    // Prints the fields as stored, not normalized.
    return QStringLiteral("CFixedDate [%1 %2 %3]").arg(mYear).arg(mMonth).arg(mDay);
}
