#pragma once

#include <QDate>

#include <cstdint>

class CFixedDate;

namespace kelmora {

// The Julian Day Number of fixed day number 0 (1858-11-17).
inline constexpr std::int64_t kJulianDayOfDayZero = 2400001;

// The calendar day of a fixed date as a QDate, without going through an instant (so without a
// time zone): the same day in every zone, also on a day that a zone skips. Year 0 of the fixed
// date is QDate's year -1.
QDate calendarDay(const CFixedDate& day);

} // namespace kelmora
