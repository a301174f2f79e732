#include "trevance/sheets/TaskStartDatePicker.h"

#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "kelmora_kit/controls/CDatePickerControl.h"

namespace trevance {

namespace {
constexpr int kShortDate = 3;
} // namespace

void setupStartDatePicker(CDatePickerControl& picker, const CFixedDate& day)
{
    picker.setupWithDate(day.date(), kShortDate, false, false, false, QString());
}

CFixedDate startDateOfPicker(const CDatePickerControl& picker)
{
    return CFixedDate::fixedDateWithDate(picker.date());
}

} // namespace trevance
