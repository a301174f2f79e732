#pragma once

#include "platform/services/Result.h"
#include "trevance/model/TaskListReading.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

namespace trevance {

// The private pasteboard type of tasks, and the MIME type that carries it on the clipboard and in
// drags.
inline constexpr QLatin1StringView sTrevanceTasksType{"com.zorvane.TrevanceTasksType"};
inline constexpr QLatin1StringView kTrevanceTasksMimeType{"application/x-com.zorvane.trevancetaskstype"};

// The contents of the private tasks pasteboard type: an XML property list holding an array of
// task dictionaries, in the given order. A null QByteArray when the writer refuses (a start day
// outside the years 1 to 9999).
QByteArray tasksPasteboardData(const TaskList& tasks);

// The tasks of such contents (in the XML or the old text form), validated as a document's tasks
// are; an empty array gives no tasks. Data that is no property list, no array or holds an
// invalid task is an error.
platform::Result<TaskList> tasksFromPasteboardData(const QByteArray& data);

} // namespace trevance
