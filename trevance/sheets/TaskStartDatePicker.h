#pragma once

class CDatePickerControl;
class CFixedDate;

namespace trevance {

// The start-day picker of the task sheets: the day's local midnight in the user's short date
// format, without century, time or label.
void setupStartDatePicker(CDatePickerControl& picker, const CFixedDate& day);
// The day the picker shows, in the user's calendar.
CFixedDate startDateOfPicker(const CDatePickerControl& picker);

} // namespace trevance
