/*
 * Tests a calendar day stored as year, month and day fields, with a day number derived from them
 * for counting, ordering and weekdays. The fields are kept as given, even month 13 or day 0, while
 * arithmetic gives normal dates, so the tests compare fields and day numbers separately.
 * Conversions to and from instants depend on the process's time zone; they run in child processes
 * that set TZ, gather failures and report through their exit code. Qt's own calendar serves as the
 * independent reference.
 */
#include "kelmora_kit/cocoa/dates/CFixedDate.h"

#include "platform/services/AssertionHandler.h"
#include "tests/support/CaseNames.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <ostream>
#include <set>

namespace {

// Added to a day number it gives the Julian day that QDate uses: day 0 becomes 2400001, which is
// 1858-11-17.
constexpr qint64 kJulianDayOfDayZero = 2400001;

::testing::AssertionResult sameFields(const CFixedDate& day, int year, int month, int dayOfMonth)
{
    // Compares the stored fields, not the day, so 2007-13-1 and 2008-1-1 count as different here
    // although they are the same day.
    if (day.year() == year && day.month() == month && day.day() == dayOfMonth)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << day.description().toStdString() << " is not " << year << "-" << month << "-"
                                         << dayOfMonth;
}

TEST(CFixedDate, DayNumbersOfKnownDays)
{
    struct Case {
        int year, month, day, dayNumber;
    };
    // The table is read in both directions, fields to number and back. It crosses zero, and it
    // crosses from year 1 to year 0, where the number just goes down by one, from -678575 to
    // -678576.
    const Case cases[] = {
        {1858, 11, 17, 0},   {1858, 11, 16, -1},  {2007, 1, 1, 54101}, {2006, 12, 25, 54094},
        {1970, 1, 1, 40587}, {2000, 3, 1, 51604}, {1, 1, 1, -678575},  {0, 12, 31, -678576},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(CFixedDate(c.year, c.month, c.day).dayNumber(), c.dayNumber);
        const FD_DateInfo info = CFixedDate::dateFromDayNumber(c.dayNumber);
        EXPECT_EQ(info.year, c.year);
        EXPECT_EQ(info.month, c.month);
        EXPECT_EQ(info.day, c.day);
    }
}

// Every day of four millennia against Qt's proleptic Gregorian calendar (which has no year 0).
TEST(CFixedDate, DayNumbersAndWeekdaysAgreeWithTheCalendarEveryDay)
{
    const int first = CFixedDate(1, 1, 1).dayNumber();
    // 4000 years are ten Gregorian cycles of 146097 days, so the loop runs from -678575 to 782395
    // and meets every leap rule several times.
    const int last = CFixedDate(4001, 1, 1).dayNumber();
    int mismatches = 0;
    // Stops after five mismatches, because one wrong rule could otherwise report hundreds of
    // thousands of days.
    for (int n = first; n <= last && mismatches < 5; ++n) {
        const QDate reference = QDate::fromJulianDay(n + kJulianDayOfDayZero);
        const FD_DateInfo info = CFixedDate::dateFromDayNumber(n);
        const CFixedDate day(info.year, info.month, info.day);
        // Qt counts Monday as 1 and Sunday as 7, this class Sunday as 1. The remainder by 7 turns
        // Sunday into 0, and adding 1 gives 1; Monday becomes 2 and Saturday 7.
        const bool ok = info.year == reference.year() && info.month == reference.month() && info.day == reference.day()
            && day.dayNumber() == n && day.weekday() == reference.dayOfWeek() % 7 + 1;
        if (!ok) {
            ++mismatches;
            ADD_FAILURE() << "day number " << n << " gives " << day.description().toStdString() << ", calendar says "
                          << reference.toString(Qt::ISODate).toStdString();
        }
    }
}

TEST(CFixedDate, WeekdaysCountFromSunday)
{
    EXPECT_EQ(CFixedDate(2007, 1, 1).weekday(), 2);   // Monday
    EXPECT_EQ(CFixedDate(2007, 1, 6).weekday(), 7);   // Saturday
    EXPECT_EQ(CFixedDate(2007, 1, 7).weekday(), 1);   // Sunday
    EXPECT_EQ(CFixedDate(1858, 11, 17).weekday(), 4); // Wednesday
    // The day number is -3. In C++ the remainder of a negative number is zero or negative, so days
    // before day 0 need a check of their own.
    EXPECT_EQ(CFixedDate(1858, 11, 14).weekday(), 1); // a Sunday before day 0
}

TEST(CFixedDate, AddDaysStepsOverMonthYearAndLeapDays)
{
    struct Case {
        CFixedDate from;
        int days;
        int year, month, day;
    };
    // 1900 has no 29 February while 2000 has one, and 365 days cross all of 2007 but 2008 needs
    // 366. Adding 0 to 2007-13-1 still gives 2008-1-1, so the result is rebuilt from the day
    // number rather than copied.
    const Case cases[] = {
        {CFixedDate(1900, 2, 28), 1, 1900, 3, 1},  {CFixedDate(2000, 2, 28), 1, 2000, 2, 29},
        {CFixedDate(2000, 2, 29), 1, 2000, 3, 1},  {CFixedDate(2004, 12, 31), 1, 2005, 1, 1},
        {CFixedDate(2005, 3, 1), -1, 2005, 2, 28}, {CFixedDate(2004, 3, 1), -1, 2004, 2, 29},
        {CFixedDate(2007, 1, 1), 0, 2007, 1, 1},   {CFixedDate(2007, 1, 1), 365, 2008, 1, 1},
        {CFixedDate(2008, 1, 1), 366, 2009, 1, 1}, {CFixedDate(1858, 11, 17), -1, 1858, 11, 16},
        {CFixedDate(2007, 13, 1), 0, 2008, 1, 1},  {CFixedDate(2007, 3, 0), 1, 2007, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.description().toStdString() << " + " << c.days);
        const CFixedDate result = c.from.addDays(c.days);
        EXPECT_TRUE(sameFields(result, c.year, c.month, c.day));
        // The inverse of the addition, and it must also hold when the starting day has fields out
        // of range.
        EXPECT_EQ(c.from.daysUntilDate(result), c.days);
    }
}

TEST(CFixedDate, DaysUntilDateIsPositiveTowardsLaterDays)
{
    EXPECT_EQ(CFixedDate(2007, 1, 1).daysUntilDate(CFixedDate(2006, 12, 25)), -7);
    EXPECT_EQ(CFixedDate(2006, 12, 25).daysUntilDate(CFixedDate(2007, 1, 1)), 7);
    // Month 13 of 2006 is January 2007, so the distance is 0 although the fields differ.
    EXPECT_EQ(CFixedDate(2007, 1, 1).daysUntilDate(CFixedDate(2006, 13, 1)), 0);
}

TEST(CFixedDate, ComparisonsAndPredicatesFollowTheDayNumber)
{
    struct Case {
        CFixedDate a, b;
        // The expected result of a.compare(b), which must be exactly -1, 0 or 1.
        int order;
    };
    const Case cases[] = {
        {CFixedDate(2007, 1, 1), CFixedDate(2007, 1, 2), -1},
        {CFixedDate(2007, 1, 2), CFixedDate(2007, 1, 1), 1},
        {CFixedDate(2007, 1, 1), CFixedDate(2007, 1, 1), 0},
        {CFixedDate(2007, 13, 1), CFixedDate(2008, 1, 1), 0},
        {CFixedDate(1858, 11, 16), CFixedDate(1858, 11, 17), -1},
        {CFixedDate::distantPast(), CFixedDate::distantFuture(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.a.description().toStdString() << " vs " << c.b.description().toStdString());
        EXPECT_EQ(c.a.compare(c.b), c.order);
        // Swapping the two sides has to negate the result; otherwise sorting could depend on the
        // order of the arguments.
        EXPECT_EQ(c.b.compare(c.a), -c.order);
        EXPECT_EQ(c.a.isEqualToDate(c.b), c.order == 0);
        EXPECT_EQ(c.a.isEarlierThanDate(c.b), c.order < 0);
        // Older means earlier and younger means later, so these predicates must agree with their
        // counterparts in every case.
        EXPECT_EQ(c.a.isOlderThanDate(c.b), c.order < 0);
        EXPECT_EQ(c.a.isLaterThanDate(c.b), c.order > 0);
        EXPECT_EQ(c.a.isYoungerThanDate(c.b), c.order > 0);
        EXPECT_EQ(c.a.isEarlierThanOrEqualToDate(c.b), c.order <= 0);
        EXPECT_EQ(c.a.isOlderThanOrEqualToDate(c.b), c.order <= 0);
        EXPECT_EQ(c.a.isLaterThanOrEqualToDate(c.b), c.order >= 0);
        EXPECT_EQ(c.a.isYoungerThanOrEqualToDate(c.b), c.order >= 0);
        EXPECT_EQ(c.a == c.b, c.order == 0);
        EXPECT_EQ(c.a < c.b, c.order < 0);
        EXPECT_EQ(c.a > c.b, c.order > 0);
    }
}

TEST(CFixedDate, LaterAndEarlierDateGiveTheArgumentOnTheSameDay)
{
    // Same day number, told apart by their fields.
    const CFixedDate unnormalised(2007, 13, 1);
    const CFixedDate normal(2008, 1, 1);
    EXPECT_TRUE(sameFields(unnormalised.laterDate(normal), 2008, 1, 1));
    EXPECT_TRUE(sameFields(normal.laterDate(unnormalised), 2007, 13, 1));
    EXPECT_TRUE(sameFields(unnormalised.earlierDate(normal), 2008, 1, 1));
    EXPECT_TRUE(sameFields(normal.earlierDate(unnormalised), 2007, 13, 1));

    // With different days there is no tie, and asking both ways round shows that the day decides,
    // not which object is the receiver.
    const CFixedDate early(2007, 1, 1);
    const CFixedDate late(2007, 1, 2);
    EXPECT_TRUE(sameFields(early.laterDate(late), 2007, 1, 2));
    EXPECT_TRUE(sameFields(late.laterDate(early), 2007, 1, 2));
    EXPECT_TRUE(sameFields(early.earlierDate(late), 2007, 1, 1));
    EXPECT_TRUE(sameFields(late.earlierDate(early), 2007, 1, 1));
}

TEST(CFixedDate, KeepsUnvalidatedFieldsAndCountsThemOn)
{
    const CFixedDate month13 = CFixedDate::fixedDateWithYear(2007, 13, 1);
    EXPECT_TRUE(sameFields(month13, 2007, 13, 1));
    EXPECT_EQ(month13.dayNumber(), CFixedDate(2008, 1, 1).dayNumber());
    // The instants follow the day number too: both objects stand for the same midnight, although
    // their fields differ.
    EXPECT_EQ(month13.date(), CFixedDate(2008, 1, 1).date());
    EXPECT_EQ(month13.GMTDate(), CFixedDate(2008, 1, 1).GMTDate());
    EXPECT_EQ(month13.weekday(), CFixedDate(2008, 1, 1).weekday());

    const CFixedDate day0(2007, 3, 0);
    EXPECT_TRUE(sameFields(day0, 2007, 3, 0));
    // Day 0 of a month is the last day of the month before, here 28 February as 2007 is no leap
    // year.
    EXPECT_EQ(day0.dayNumber(), CFixedDate(2007, 2, 28).dayNumber());
    // The description prints the fields as stored, which makes an unnormalised date recognisable
    // in failure messages.
    EXPECT_EQ(day0.description(), QStringLiteral("CFixedDate [2007 3 0]"));
}

TEST(CFixedDate, Description)
{
    EXPECT_EQ(CFixedDate(2007, 1, 10).description(), QStringLiteral("CFixedDate [2007 1 10]"));
    EXPECT_EQ(CFixedDate(-3, 12, 31).description(), QStringLiteral("CFixedDate [-3 12 31]"));
}

TEST(CFixedDate, DistantDaysAreLocalDaysOfTheExtremeInstantsMadeOnce)
{
    // The test binaries run in America/New_York, west of GMT: both instants fall on the day before.
    EXPECT_TRUE(sameFields(CFixedDate::distantPast(), 0, 12, 31));
    EXPECT_TRUE(sameFields(CFixedDate::distantFuture(), 4000, 12, 31));
    // Equal addresses mean one shared object per extreme. Since the day depends on the time zone,
    // it is fixed by the zone in force when that object is made.
    EXPECT_EQ(&CFixedDate::distantPast(), &CFixedDate::distantPast());
    EXPECT_EQ(&CFixedDate::distantFuture(), &CFixedDate::distantFuture());
    EXPECT_TRUE(CFixedDate::distantPast().isEarlierThanDate(CFixedDate(1, 1, 1)));
    EXPECT_TRUE(CFixedDate::distantFuture().isLaterThanDate(CFixedDate(3000, 1, 1)));
}

TEST(CFixedDate, TodayIsTheLocalDayOfTheCurrentInstant)
{
    // Today is bracketed by two readings of the clock, so the test still holds if midnight passes
    // while it runs.
    const CFixedDate before = CFixedDate::fixedDateWithDate(QDateTime::currentDateTimeUtc());
    const CFixedDate today = CFixedDate::fixedDate();
    const CFixedDate after = CFixedDate::fixedDateWithDate(QDateTime::currentDateTimeUtc());
    EXPECT_TRUE(today.isLaterThanOrEqualToDate(before));
    EXPECT_TRUE(today.isEarlierThanOrEqualToDate(after));
    EXPECT_EQ(today.year(), QDate::currentDate().year() + (today.month() == 1 && QDate::currentDate().month() == 12));
}

TEST(CFixedDate, CopiesAreTheSameDayAndWorkInContainers)
{
    const CFixedDate day(2007, 1, 10);
    // Read before the copy is made, so the copy is compared with an instant the original has
    // already given out.
    const QDateTime midnight = day.date();
    const CFixedDate copy = day;
    EXPECT_TRUE(sameFields(copy, 2007, 1, 10));
    EXPECT_EQ(copy.date(), midnight);

    // The set uses operator<, which goes by day number, so the third entry equals the second and
    // is not inserted. The entry that came first stays, which is why begin() has the fields 2007 1
    // 1.
    std::set<CFixedDate> days{CFixedDate(2007, 1, 2), CFixedDate(2007, 1, 1), CFixedDate(2006, 13, 1)};
    EXPECT_EQ(days.size(), 2u); // 2006-13-01 is 2007-01-01
    EXPECT_TRUE(sameFields(*days.begin(), 2007, 1, 1));
}

TEST(CFixedDate, InvalidInstantsAreProgrammingErrors)
{
    // Caught by hand because the exception's source is checked as well, which EXPECT_THROW alone
    // cannot do.
    try {
        CFixedDate::fixedDateWithDate(QDateTime());
        FAIL() << "no assertion";
    } catch (const platform::InternalInconsistency& e) {
        EXPECT_EQ(e.source(), QStringLiteral("CFixedDate"));
    }
    EXPECT_THROW(CFixedDate::fixedDateWithGMTDate(QDateTime()), platform::InternalInconsistency);
}

// Conversions to and from instants, each time zone in its own process.

struct Day {
    // Plain expected fields, so the tables state their dates without using the class under test.
    int year, month, day;
};

// One time zone with its expected results. The values are written out rather than computed, so
// they do not depend on the conversions being tested.
struct ZoneCase {
    const char* zone;
    int januaryOffset;          // seconds east of GMT at local midnight, 2007-01-15
    int julyOffset;             // 2007-07-15
    Day localDayOfEarlyInstant; // the local day of 2007-01-01T03:00Z
    Day localDayOfLateInstant;  // the local day of 2007-01-01T23:30Z
    Day distantPast;
    Day distantFuture;
};

// googletest finds this overload by argument lookup and shows the zone's name for a parameter
// instead of its raw bytes.
void PrintTo(const ZoneCase& zc, std::ostream* out)
{
    *out << zc.zone;
}

// Collects failures inside a child process. A googletest expectation that failed there would be
// recorded only in the child's memory, so the results have to leave through stderr and the exit
// code.
class ChildChecks {
public:
    void expect(bool ok, const QString& what)
    {
        if (!ok)
            mFailures << what;
    }
    void expectDay(const CFixedDate& actual, const Day& expected, const QString& what)
    {
        expect(actual.year() == expected.year && actual.month() == expected.month && actual.day() == expected.day,
               what + QStringLiteral(": ") + actual.description());
    }
    // Ends the child process, with code 0 only if no check failed. It has to be the last call of a
    // check function, since without it the failures would never be reported.
    [[noreturn]] void finish()
    {
        for (const QString& failure : mFailures)
            std::fprintf(stderr, "%s\n", qPrintable(failure));
        // _exit neither flushes the C streams nor runs exit handlers or static destructors, so the
        // messages have to be pushed out first.
        std::fflush(stderr);
        ::_exit(mFailures.isEmpty() ? 0 : 1);
    }

private:
    QStringList mFailures;
};

// Changes the zone of the whole process, so it is called only in code that runs in a child. tzset
// must follow setenv for the C library to take up the new value.
void useTimeZone(const char* zone)
{
    ::setenv("TZ", zone, 1);
    ::tzset();
}

QString text(const QDateTime& instant)
{
    return instant.toString(Qt::ISODate);
}

// Runs in the child for one zone and never returns. The zone has to be set before the first date
// is made, because local midnights and the two distant days depend on it.
[[noreturn]] void checkConversionsIn(const ZoneCase& zc)
{
    useTimeZone(zc.zone);
    ChildChecks checks;
    const QString zone = QString::fromUtf8(zc.zone);

    // The zone is really in use: the offset of local midnight in winter and in summer.
    checks.expect(CFixedDate(2007, 1, 15).date().secsTo(CFixedDate(2007, 1, 15).GMTDate()) == zc.januaryOffset,
                  zone + QStringLiteral(": January offset of ") + text(CFixedDate(2007, 1, 15).date()));
    // The sign follows from secsTo: in New York local midnight in July is 04:00 GMT, and from
    // there to midnight GMT is -14400 seconds.
    checks.expect(CFixedDate(2007, 7, 15).date().secsTo(CFixedDate(2007, 7, 15).GMTDate()) == zc.julyOffset,
                  zone + QStringLiteral(": July offset of ") + text(CFixedDate(2007, 7, 15).date()));

    // The days include clock changes in New York, Berlin and Sao Paulo, a leap day, day 0 and a
    // day beyond the range of a 32-bit time_t. Every zone gets all of them, so a day that is
    // ordinary in one zone is a clock change in another.
    const Day days[] = {
        {2007, 1, 1},  {2007, 3, 11}, {2007, 3, 25}, {2007, 10, 28}, {2007, 11, 4}, {2000, 2, 29},
        {2018, 11, 4}, {2019, 2, 16}, {2019, 2, 17}, {1858, 11, 17}, {1900, 3, 1},  {2038, 1, 20},
    };
    for (const Day& d : days) {
        const CFixedDate day(d.year, d.month, d.day);
        const QDate calendarDay(d.year, d.month, d.day);
        const QString name = zone + QStringLiteral(" ") + day.description();
        const QDateTime local = day.date();
        const QDateTime gmt = day.GMTDate();
        checks.expect(local.isValid() && gmt.isValid(), name + QStringLiteral(": invalid instant"));
        checks.expect(gmt == QDateTime(calendarDay, QTime(0, 0), Qt::UTC), name + QStringLiteral(": GMT ") + text(gmt));
        checks.expect(local.toLocalTime().date() == calendarDay, name + QStringLiteral(": local ") + text(local));
        // One second earlier must be the day before. This pins the start of the day without
        // assuming that it is 00:00, which fails where midnight is skipped.
        checks.expect(local.addSecs(-1).toLocalTime().date() == calendarDay.addDays(-1),
                      name + QStringLiteral(": not the first instant of the day: ") + text(local));
        checks.expectDay(CFixedDate::fixedDateWithDate(local), d, name + QStringLiteral(": from date()"));
        checks.expectDay(CFixedDate::fixedDateWithGMTDate(gmt), d, name + QStringLiteral(": from GMTDate()"));
        // 86399 - 3600 is 82799 seconds, the last second of a day of 23 hours, so even the
        // shortest day in the table is not left.
        checks.expectDay(CFixedDate::fixedDateWithDate(local.addSecs(86399 - 3600)), d,
                         name + QStringLiteral(": late in the day"));
    }

    // Chosen to fall on different local days: 03:00 GMT is still 31 December in New York, and
    // 23:30 GMT is already 2 January in Tokyo.
    const QDateTime early(QDate(2007, 1, 1), QTime(3, 0), Qt::UTC);
    const QDateTime late(QDate(2007, 1, 1), QTime(23, 30), Qt::UTC);
    checks.expectDay(CFixedDate::fixedDateWithDate(early), zc.localDayOfEarlyInstant, zone + QStringLiteral(": early"));
    checks.expectDay(CFixedDate::fixedDateWithDate(late), zc.localDayOfLateInstant, zone + QStringLiteral(": late"));
    // The GMT variant has to ignore the zone, so both instants give 1 January everywhere.
    checks.expectDay(CFixedDate::fixedDateWithGMTDate(early), {2007, 1, 1}, zone + QStringLiteral(": early GMT"));
    checks.expectDay(CFixedDate::fixedDateWithGMTDate(late), {2007, 1, 1}, zone + QStringLiteral(": late GMT"));
    // The same instant written in local time. The result must come from the instant, not from the
    // date fields the QDateTime happens to show.
    checks.expectDay(CFixedDate::fixedDateWithDate(early.toLocalTime()), zc.localDayOfEarlyInstant,
                     zone + QStringLiteral(": early, given in local time"));
    checks.expectDay(CFixedDate::fixedDateWithGMTDate(early.toLocalTime()), {2007, 1, 1},
                     zone + QStringLiteral(": early GMT, given in local time"));
    checks.expectDay(CFixedDate::distantPast(), zc.distantPast, zone + QStringLiteral(": distant past"));
    checks.expectDay(CFixedDate::distantFuture(), zc.distantFuture, zone + QStringLiteral(": distant future"));

    // The instants are kept: a later change of the zone does not move them.
    const CFixedDate kept(2007, 7, 15);
    // Taken while the zone under test is still in use, as the reference for the comparison after
    // the switch.
    const QDateTime keptMidnight = kept.date();
    useTimeZone("UTC");
    checks.expect(kept.date() == keptMidnight, zone + QStringLiteral(": kept midnight moved"));
    // A date made after the switch has to use UTC, where local midnight and GMT midnight are the
    // same instant.
    checks.expect(CFixedDate(2007, 7, 15).date() == CFixedDate(2007, 7, 15).GMTDate(),
                  zone + QStringLiteral(": a new day does not use the new zone"));
    checks.finish();
}

class CFixedDateInTimeZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(CFixedDateInTimeZone, ConvertsToAndFromInstants)
{
    // The statement runs in a separate process, so its TZ change and its exit do not touch the
    // test runner.
    EXPECT_EXIT(checkConversionsIn(GetParam()), ::testing::ExitedWithCode(0), "");
}

// Midnight of 2018-11-04 does not exist in Sao Paulo: the day begins at 01:00.
TEST(CFixedDateInTimeZoneGap, DayBeginsAfterAMidnightGap)
{
    // Wrapped in a lambda so that EXPECT_EXIT gets a single statement; like the function for the
    // zones, it ends the child through finish().
    const auto check = [] {
        useTimeZone("America/Sao_Paulo");
        ChildChecks checks;
        const QDateTime start = CFixedDate(2018, 11, 4).date();
        // The clocks go from 00:00 straight to 01:00, two hours behind GMT from then on, so the
        // first instant of the day is 03:00 GMT.
        checks.expect(start == QDateTime(QDate(2018, 11, 4), QTime(3, 0), Qt::UTC),
                      QStringLiteral("gap day begins at ") + text(start));
        checks.expect(start.toLocalTime().time() == QTime(1, 0), QStringLiteral("local ") + text(start.toLocalTime()));
        // Checks the premise: if the zone data had no gap on this day, the other checks would
        // prove nothing about one.
        checks.expect(!QDateTime(QDate(2018, 11, 4), QTime(0, 0)).isValid(), QStringLiteral("midnight exists"));
        // The next day begins at 02:00 GMT, 23 hours after 03:00 GMT.
        checks.expect(start.secsTo(CFixedDate(2018, 11, 5).date()) == 23 * 3600,
                      QStringLiteral("the day lasts 23 hours"));
        checks.expectDay(CFixedDate::fixedDateWithDate(start), {2018, 11, 4}, QStringLiteral("back from the instant"));
        // One second before the start is 23:59:59 on the 3rd, so the gap belongs to neither day.
        checks.expectDay(CFixedDate::fixedDateWithDate(start.addSecs(-1)), {2018, 11, 3},
                         QStringLiteral("a second before"));
        // 2019-02-16 lasts 25 hours: midnight of the 17th comes twice, the day starts at the first.
        const QDateTime repeated = CFixedDate(2019, 2, 17).date();
        // From 02:00 GMT on the 16th to 03:00 GMT on the 17th are 25 hours, as the offset goes
        // from two to three hours behind GMT.
        checks.expect(CFixedDate(2019, 2, 16).date().secsTo(repeated) == 25 * 3600,
                      QStringLiteral("repeated midnight ") + text(repeated));
        checks.finish();
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

// Offsets of both signs, with and without summer time. Tokyo is 32400 seconds or 9 hours ahead, so
// 23:30 GMT is 08:30 on 2 January; Pago Pago is 11 hours behind, so 03:00 GMT is 16:00 on 31
// December. For the two Pacific zones the distant days lie on opposite sides of GMT midnight,
// because their early local time was on the other side of the date line; one offset cannot be used
// for both. The last argument names the tests after their zones.
INSTANTIATE_TEST_SUITE_P(
    Zones, CFixedDateInTimeZone,
    ::testing::Values(
        ZoneCase{"America/New_York", -18000, -14400, {2006, 12, 31}, {2007, 1, 1}, {0, 12, 31}, {4000, 12, 31}},
        ZoneCase{"Asia/Tokyo", 32400, 32400, {2007, 1, 1}, {2007, 1, 2}, {1, 1, 1}, {4001, 1, 1}},
        ZoneCase{"Europe/Berlin", 3600, 7200, {2007, 1, 1}, {2007, 1, 2}, {1, 1, 1}, {4001, 1, 1}},
        ZoneCase{"America/Sao_Paulo", -7200, -10800, {2007, 1, 1}, {2007, 1, 1}, {0, 12, 31}, {4000, 12, 31}},
        ZoneCase{"Pacific/Kiritimati", 50400, 50400, {2007, 1, 1}, {2007, 1, 2}, {0, 12, 31}, {4001, 1, 1}},
        ZoneCase{"Pacific/Pago_Pago", -39600, -39600, {2006, 12, 31}, {2007, 1, 1}, {1, 1, 1}, {4000, 12, 31}}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) { return testsupport::caseName(info.param.zone); });

} // namespace
