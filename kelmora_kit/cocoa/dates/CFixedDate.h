#pragma once

#include <QDateTime>
#include <QString>

#include <compare>
#include <optional>

// A calendar day as three numbers, as returned by CFixedDate::dateFromDayNumber().
struct FD_DateInfo {
    int year;
    int month;
    int day;
};

// A calendar day without a time of day, in the proleptic Gregorian calendar with astronomical
// year numbering (the year before 1 is 0). Ordering and day arithmetic go through the day
// number, the Modified Julian Day (1858-11-17 is day 0).
//
// Year, month and day are stored unvalidated (2007-13-01 is kept as given and counts as
// 2008-01-01). The instants of the day are computed on first use and kept, so a later change of
// the time zone does not change them. Not thread-safe: main thread only.
class CFixedDate {
public:
    CFixedDate(int year, int month, int day) : mYear(year), mMonth(month), mDay(day) {}

    // Today in the local time zone.
    static CFixedDate fixedDate();
    // The local calendar day of an instant.
    static CFixedDate fixedDateWithDate(const QDateTime& instant);
    // The calendar day of an instant in GMT.
    static CFixedDate fixedDateWithGMTDate(const QDateTime& instant);
    static CFixedDate fixedDateWithYear(int year, int month, int day) { return CFixedDate(year, month, day); }
    // The local days of the earliest and latest representable instants, fixed at first use.
    static const CFixedDate& distantPast();
    static const CFixedDate& distantFuture();

    int year() const { return mYear; }
    int month() const { return mMonth; }
    int day() const { return mDay; }

    int dayNumber() const;
    static FD_DateInfo dateFromDayNumber(int dayNumber);
    // 1 = Sunday ... 7 = Saturday.
    int weekday() const;

    // The first instant of the day in local time (in UTC form).
    QDateTime date() const;
    // Midnight GMT of the day (in UTC form).
    QDateTime GMTDate() const;

    // Positive when `other` is later.
    int daysUntilDate(const CFixedDate& other) const;
    CFixedDate addDays(int days) const;
    // -1, 0 or 1 by day number.
    int compare(const CFixedDate& other) const;

    bool isEqualToDate(const CFixedDate& other) const { return dayNumber() == other.dayNumber(); }
    bool isEarlierThanDate(const CFixedDate& other) const { return dayNumber() < other.dayNumber(); }
    bool isOlderThanDate(const CFixedDate& other) const { return isEarlierThanDate(other); }
    bool isLaterThanDate(const CFixedDate& other) const { return dayNumber() > other.dayNumber(); }
    bool isYoungerThanDate(const CFixedDate& other) const { return isLaterThanDate(other); }
    bool isEarlierThanOrEqualToDate(const CFixedDate& other) const { return dayNumber() <= other.dayNumber(); }
    bool isOlderThanOrEqualToDate(const CFixedDate& other) const { return isEarlierThanOrEqualToDate(other); }
    bool isLaterThanOrEqualToDate(const CFixedDate& other) const { return dayNumber() >= other.dayNumber(); }
    bool isYoungerThanOrEqualToDate(const CFixedDate& other) const { return isLaterThanOrEqualToDate(other); }

    // This day when it is strictly later (earlier) than `other`, else `other`.
    CFixedDate laterDate(const CFixedDate& other) const { return isLaterThanDate(other) ? *this : other; }
    CFixedDate earlierDate(const CFixedDate& other) const { return isEarlierThanDate(other) ? *this : other; }

    // "CFixedDate [year month day]"
    QString description() const;

    friend bool operator==(const CFixedDate& a, const CFixedDate& b) { return a.isEqualToDate(b); }
    friend std::strong_ordering operator<=>(const CFixedDate& a, const CFixedDate& b)
    {
        return a.dayNumber() <=> b.dayNumber();
    }

private:
    int mYear;
    int mMonth;
    int mDay;
    mutable std::optional<QDateTime> mDate;
    mutable std::optional<QDateTime> mGMTDate;
};
