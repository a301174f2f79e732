#pragma once

#include <QtGlobal>

#include <cstdint>

namespace trevance {

// Bounds on what a document or a pasteboard may ask the application to hold. Twenty-year
// documents of hundreds of tasks are normal; beyond these limits the input is damaged or hostile.

// Records grown for the current day reach this many days past it, and a task has at least
// kMinimumTaskDayCount of them.
inline constexpr std::int64_t kDaysAfterToday = 120;
inline constexpr std::int64_t kMinimumTaskDayCount = 10;

// Day records of one task, in its DayData and once grown for the current day: about 100 years.
inline constexpr unsigned kMaximumTaskDayCount = 36600;

// Day records of all tasks read at once (a file, a paste), once grown for the current day:
// about 240 MB of records, 2,700 tasks of 20 years.
inline constexpr std::int64_t kMaximumDocumentDayCount = 20'000'000;

// UTF-16 units of one task name: thousands of pages of text. The name is kept whole up to here.
inline constexpr qsizetype kMaximumTaskNameLength = qsizetype{1} << 24;

// Bytes of a document file, refused before it is read: the day records of kMaximumDocumentDayCount
// take about 110 MB of the file's text, and the rest leaves room for long names.
inline constexpr qint64 kMaximumDocumentFileSize = qint64{256} << 20;

} // namespace trevance
