#pragma once

class CFixedDate;

namespace trevance {

// Whether a task may start on `startDay` when today is `today`: the document reader refuses a
// task whose records would reach past kMaximumTaskDayCount (its records are grown up to 120 days
// after today) or whose start lies more than that many days after today, so a sheet must never
// make one: the document would save a file that never opens again.
bool isStartDayWithinLimits(const CFixedDate& startDay, const CFixedDate& today);

} // namespace trevance
