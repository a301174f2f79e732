#pragma once

#include <QDateTime>
#include <QTimeZone>

// Day arithmetic and comparisons on instants (the date-and-time category), as free functions on
// QDateTime.

// (other - date) in days, truncated toward zero: 47 hours give 1, minus 47 hours give -1.
int daysUntilDate(const QDateTime& date, const QDateTime& other);
// date plus n * 86400 seconds, without calendar or daylight-saving correction.
[[nodiscard]] QDateTime addDays(const QDateTime& date, int n);
// date plus (to's offset from GMT at date minus from's).
[[nodiscard]] QDateTime convertFromTimeZone(const QDateTime& date, const QTimeZone& from, const QTimeZone& to);
// From the system time zone to GMT.
[[nodiscard]] QDateTime convertToGMT(const QDateTime& date);

bool isLaterThanDate(const QDateTime& date, const QDateTime& other);
bool isEarlierThanDate(const QDateTime& date, const QDateTime& other);
bool isLaterThanOrEqualToDate(const QDateTime& date, const QDateTime& other);
bool isEarlierThanOrEqualToDate(const QDateTime& date, const QDateTime& other);
// Synonyms of later, earlier, later-or-equal and earlier-or-equal.
bool isYoungerThanDate(const QDateTime& date, const QDateTime& other);
bool isOlderThanDate(const QDateTime& date, const QDateTime& other);
bool isYoungerThanOrEqualToDate(const QDateTime& date, const QDateTime& other);
bool isOlderThanOrEqualToDate(const QDateTime& date, const QDateTime& other);
