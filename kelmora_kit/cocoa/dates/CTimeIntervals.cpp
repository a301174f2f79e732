/*
 * Converts second counts to larger units and splits them into clock fields. The field functions
 * truncate first and then divide and take remainders: 3725.9 becomes 3725, giving hour 1, minute
 * 2, second 5.
 */
#include "kelmora_kit/cocoa/dates/CTimeIntervals.h"

#include "kelmora_base/foundation/trunc_to_int.h"

#include <cstdint>

double TimeIntervalMinutes(double t)
{
    return t / 60.0;
}

double TimeIntervalHours(double t)
{
    return t / 3600.0;
}

double TimeIntervalDays(double t)
{
    return t / 86400.0;
}

double TimeIntervalMomentOfSecond(double t)
{
    return t - kelmora::TruncToInt(t);
}

int TimeIntervalSecondOfMinute(double t)
{
    return kelmora::TruncToInt(t) % 60;
}

int TimeIntervalMinuteOfHour(double t)
{
    return (kelmora::TruncToInt(t) / 60) % 60;
}

int TimeIntervalHourOfDay(double t)
{
    // Whole days drop out: 90000 seconds are 25 hours, giving 1.
    return (kelmora::TruncToInt(t) / 3600) % 24;
}

double TimeIntervalFromDaysHoursMinutesSeconds(int d, int h, int m, int s)
{
    const std::int64_t seconds = std::int64_t{d} * 86400 + std::int64_t{h} * 3600 + std::int64_t{m} * 60 + s;
    return static_cast<double>(seconds);
}
