#pragma once

// Arithmetic on time intervals: a time interval is a double number of seconds.

double TimeIntervalMinutes(double t);
double TimeIntervalHours(double t);
double TimeIntervalDays(double t);
// The fraction of the second, with t's sign.
double TimeIntervalMomentOfSecond(double t);
// The second, minute and hour of t truncated toward zero; negative for a negative t.
int TimeIntervalSecondOfMinute(double t);
int TimeIntervalMinuteOfHour(double t);
int TimeIntervalHourOfDay(double t);
// d*86400 + h*3600 + m*60 + s; the products are formed in 64 bits, so no count overflows.
double TimeIntervalFromDaysHoursMinutesSeconds(int d, int h, int m, int s);
