#pragma once

#include "platform/services/Result.h"

#include <QVariantList>

#include <memory>
#include <vector>

class CTask;

namespace trevance {

using TaskList = std::vector<std::shared_ptr<CTask>>;

// The tasks of an array of task dictionaries (a document's "Tasks", the pasteboard's tasks), in
// order, each read by CTask::taskWithPropertyListRepresentation. An error names the task; more
// than kMaximumDocumentDayCount records in all, once grown for the current day, are an error.
platform::Result<TaskList> readTaskList(const QVariantList& list);

// The task dictionaries of the tasks, in order.
QVariantList taskListRepresentation(const TaskList& tasks);

} // namespace trevance
