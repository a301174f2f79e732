/*
 * Checks that calendarDay converts a CFixedDate to the QDate of the same calendar day. The first
 * test compares chosen dates, including ones whose fields need carrying. The second walks through
 * four decades of days in several time zones, inside a child process, and compares each day with
 * the local date of its first instant.
 */
#include "kelmora_kit/cocoa/dates/CalendarDay.h"

#include "kelmora_kit/cocoa/dates/CFixedDate.h"

#include <QStringList>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

TEST(CalendarDay, DaysOfFixedDates)
{
    struct Case {
        CFixedDate day;
        // Fields out of range carry over: month 13 of 2007 is January 2008, and day 0 of January
        // is December 31 of the year before. QDate has no year 0, so year 0 of CFixedDate
        // corresponds to -1.
        QDate expected;
    };
    const Case cases[] = {
        {CFixedDate(2007, 1, 10), QDate(2007, 1, 10)}, {CFixedDate(1858, 11, 17), QDate(1858, 11, 17)},
        {CFixedDate(2000, 2, 29), QDate(2000, 2, 29)}, {CFixedDate(1900, 3, 1), QDate(1900, 3, 1)},
        {CFixedDate(2007, 13, 1), QDate(2008, 1, 1)},  {CFixedDate(2007, 2, 29), QDate(2007, 3, 1)},
        {CFixedDate(2007, 1, 0), QDate(2006, 12, 31)}, {CFixedDate(1, 1, 1), QDate(1, 1, 1)},
        {CFixedDate(0, 12, 31), QDate(-1, 12, 31)},    {CFixedDate(4001, 1, 1), QDate(4001, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.description().toStdString());
        EXPECT_EQ(kelmora::calendarDay(c.day), c.expected);
        // Qt numbers the days from Monday as 1 to Sunday as 7, while weekday() runs from Sunday as
        // 1 to Saturday as 7. Wednesday, 2007-01-10, is 3 in Qt and becomes 3 % 7 + 1 = 4.
        EXPECT_EQ(kelmora::calendarDay(c.day).dayOfWeek() % 7 + 1, c.day.weekday());
    }
}

// The day does not depend on the zone: the local day of the day's first instant, also across
// changes of daylight saving time, and the days that zones skipped, which have no instant.
TEST(CalendarDay, SameDayInEveryZone)
{
    const auto check = [] {
        int failures = 0;
        QStringList skipped;
        for (const char* zone : {"America/New_York", "Europe/Berlin", "Asia/Tokyo", "America/Sao_Paulo",
                                 "Pacific/Kiritimati", "Pacific/Pago_Pago", "Australia/Lord_Howe", "Pacific/Apia"}) {
            ::setenv("TZ", zone, 1);
            ::tzset();
            for (CFixedDate day(1990, 1, 1); day.isEarlierThanDate(CFixedDate(2031, 1, 1)); day = day.addDays(1)) {
                const QDate expected(day.year(), day.month(), day.day());
                const QDateTime first = CFixedDate(day.year(), day.month(), day.day()).date();
                // A day that the zone skipped has no first instant, so it is recorded here, and
                // the comparison below leaves out its local date.
                if (!first.isValid())
                    skipped.append(QString::fromUtf8(zone) + QLatin1Char(' ') + expected.toString(Qt::ISODate));
                if (kelmora::calendarDay(day) != expected
                    || (first.isValid() && first.toLocalTime().date() != expected)) {
                    std::fprintf(stderr, "%s %s\n", zone, qPrintable(day.description()));
                    ++failures;
                }
            }
        }
        // The list must match exactly, in the order of the zones above. An extra gap counts as a
        // failure just as a missing one does.
        if (skipped != QStringList{"Pacific/Kiritimati 1994-12-31", "Pacific/Apia 2011-12-30"}) {
            std::fprintf(stderr, "skipped days: %s\n", qPrintable(skipped.join(QStringLiteral(", "))));
            ++failures;
        }
        // _exit ends the child without flushing stdio or running exit handlers, so the messages
        // are flushed by hand first.
        std::fflush(stderr);
        ::_exit(failures == 0 ? 0 : 1);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

} // namespace
