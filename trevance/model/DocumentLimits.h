#pragma once

#include <cstdint>

namespace trevance {

// Bounds on what a document or a pasteboard may ask the application to hold. Twenty-year
// documents of hundreds of tasks are normal; beyond these limits the input is damaged or hostile.

// Day records of one task, in its DayData and once grown for the current day: about 100 years.
inline constexpr unsigned kMaximumTaskDayCount = 36600;

// Day records of all tasks read at once (a file, a paste), once grown for the current day:
// about 240 MB of records, 2,700 tasks of 20 years.
inline constexpr std::int64_t kMaximumDocumentDayCount = 20'000'000;

} // namespace trevance
