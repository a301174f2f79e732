#include "trevance/sheets/TaskStartDatePicker.h"

#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "kelmora_kit/controls/CDatePickerControl.h"

#include <QDateTime>

namespace trevance {

namespace {
constexpr int kShortDate = 3;
} // namespace

void setupStartDatePicker(CDatePickerControl& picker, const CFixedDate& day)
{
    QDateTime start = day.date();
    // A day the zone skipped has no local instant: the picker starts at the day after it.
    for (int later = 1; !start.isValid() && later <= 7; ++later) {
        const FD_DateInfo next = CFixedDate::dateFromDayNumber(day.dayNumber() + later);
        start = CFixedDate(next.year, next.month, next.day).date();
    }
    picker.setupWithDate(start, kShortDate, false, false, false, QString());
}

CFixedDate startDateOfPicker(const CDatePickerControl& picker)
{
    return CFixedDate::fixedDateWithDate(picker.date());
}

} // namespace trevance
