/*
 * Shifts the fixed day number onto the Julian Day scale, in 64 bits.
 */
#include "kelmora_kit/cocoa/dates/CalendarDay.h"

#include "kelmora_kit/cocoa/dates/CFixedDate.h"

namespace kelmora {

QDate calendarDay(const CFixedDate& day)
{
    return QDate::fromJulianDay(day.dayNumber() + kJulianDayOfDayZero);
}

} // namespace kelmora
