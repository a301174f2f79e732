/*
 * Checks the arithmetic that splits an interval in seconds into hour, minute, second and fraction,
 * converts it to whole units, and composes it from days, hours, minutes and seconds. The cases
 * concentrate on negative intervals, on NaN and on values beyond the range of int.
 */
#include "kelmora_kit/cocoa/dates/CTimeIntervals.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct IntervalCase {
    double t;
    int hour, minute, second;
    double moment;
};

TEST(CTimeIntervalsTest, PartsOfAnIntervalTruncateTowardZero)
{
    const IntervalCase cases[] = {
        {90061.5, 1, 1, 1, 0.5}, // one day, one hour, one minute, one second and a half
        {-90061.5, -1, -1, -1, -0.5}, {3599.0, 0, 59, 59, 0.0},
        {-59.25, 0, 0, -59, -0.25},   {86400.0 * 3 + 7200.0, 2, 0, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        // The hour is what remains after whole days: three days and 7200 seconds give hour 2. The
        // parts carry the interval's sign, so -59.25 splits into second -59 and moment -0.25
        // rather than rounding down to -60.
        EXPECT_EQ(TimeIntervalHourOfDay(c.t), c.hour);
        EXPECT_EQ(TimeIntervalMinuteOfHour(c.t), c.minute);
        EXPECT_EQ(TimeIntervalSecondOfMinute(c.t), c.second);
        EXPECT_DOUBLE_EQ(TimeIntervalMomentOfSecond(c.t), c.moment);
    }
}

TEST(CTimeIntervalsTest, UnitsAndUndefinedInputs)
{
    EXPECT_DOUBLE_EQ(TimeIntervalMinutes(90.0), 1.5);
    EXPECT_DOUBLE_EQ(TimeIntervalHours(-5400.0), -1.5);
    EXPECT_DOUBLE_EQ(TimeIntervalDays(129600.0), 1.5);
    // Values no int holds are defined, not undefined behaviour.
    EXPECT_EQ(TimeIntervalSecondOfMinute(std::numeric_limits<double>::quiet_NaN()), 0);
    // The seconds are held at the largest int before they are divided: 2147483647 / 3600 is
    // 596523, and modulo 24 that gives hour 3.
    EXPECT_EQ(TimeIntervalHourOfDay(1e300), (2147483647 / 3600) % 24);
}

TEST(CTimeIntervalsTest, ComposedIntervalsDoNotOverflow)
{
    EXPECT_DOUBLE_EQ(TimeIntervalFromDaysHoursMinutesSeconds(1, 1, 1, 1), 90061.0);
    EXPECT_DOUBLE_EQ(TimeIntervalFromDaysHoursMinutesSeconds(-1, 0, 0, 0), -86400.0);
    // 30000 days is more seconds than 32 bits hold.
    EXPECT_DOUBLE_EQ(TimeIntervalFromDaysHoursMinutesSeconds(30000, 0, 0, 0), 2592000000.0);
    EXPECT_DOUBLE_EQ(TimeIntervalFromDaysHoursMinutesSeconds(std::numeric_limits<int>::max(), 0, 0, 0),
                     86400.0 * std::numeric_limits<int>::max());
}

} // namespace
