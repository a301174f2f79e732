/*
 * Bounds a start day on both sides of today, using 64-bit day differences.
 */
#include "trevance/sheets/StartDayLimits.h"

#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "trevance/model/DocumentLimits.h"

#include <cstdint>

namespace trevance {

bool isStartDayWithinLimits(const CFixedDate& startDay, const CFixedDate& today)
{
    const std::int64_t daysBeforeToday = std::int64_t{today.dayNumber()} - startDay.dayNumber();
    // Past starts also count the days grown after today; future ones do not.
    return daysBeforeToday + kDaysAfterToday <= std::int64_t{kMaximumTaskDayCount}
    && -daysBeforeToday <= std::int64_t{kMaximumTaskDayCount};
}

} // namespace trevance
