/*
 * Turns a property-list array into CTask objects and back. Reading takes one element at a time: a
 * type check, then CTask's own reader, then a running sum of day records tested before the task is
 * kept. The first problem ends the read with an error, so a partial list is never returned.
 */
#include "trevance/model/TaskListReading.h"

#include "trevance/model/CGlobal.h"
#include "trevance/model/CTask.h"
#include "trevance/model/DocumentLimits.h"
#include "trevance/model/PropertyListScalars.h"
#include "trevance/model/TaskNameDisplay.h"

#include <QMetaType>

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace trevance {
namespace {

// The task's records once updateForCurrentDate has grown them.
std::int64_t grownDayCount(const CTask& task, const CFixedDate& today)
{
    // Widened before the subtraction, so that day numbers far apart cannot overflow.
    const std::int64_t untilToday = std::int64_t{today.dayNumber()} - task.startDate().dayNumber();
    // The largest count wins. With kDaysAfterToday at 120, a task started 100 days ago with 200
    // stored records counts as at least 220. A start after today makes untilToday negative, but
    // the result still cannot fall below the stored count.
    return std::max({std::int64_t{task.dayCount()}, kMinimumTaskDayCount, untilToday + kDaysAfterToday});
}

QString taskName(const QVariant& element)
{
    return shownName(element.toMap().value(QStringLiteral("Name")).toString(), 40);
}

} // namespace

platform::Result<TaskList> readTaskList(const QVariantList& list)
{
    using Result = platform::Result<TaskList>;
    ::tzset(); // the tasks' start dates are read in the current time zone
    // Read once, so that every task is measured against the same day even if midnight passes
    // during the loop.
    const CFixedDate today = CGlobal::sharedGlobal().currentDate();
    TaskList tasks;
    tasks.reserve(static_cast<std::size_t>(list.size()));
    std::int64_t records = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QVariant& element = list[i];
        if (element.typeId() != QMetaType::QVariantMap)
            return Result::failure(
                QStringLiteral("Task %1 is %2, not a dictionary.").arg(i + 1).arg(kindOfValue(element)));
        auto task = CTask::taskWithPropertyListRepresentation(element.toMap());
        if (!task.ok())
            return Result::failure(
                QStringLiteral("Task %1 (\"%2\"): %3").arg(i + 1).arg(taskName(element), task.errorString()));
        records += grownDayCount(*task.value(), today);
        // Tested after each addition, so an oversized list stops here before its remaining tasks
        // are read.
        if (records > kMaximumDocumentDayCount)
            return Result::failure(QStringLiteral("The %1 tasks hold more than %2 day records in all.")
                                       .arg(list.size())
                                       .arg(kMaximumDocumentDayCount));
        tasks.push_back(std::move(task).value());
    }
    return Result::success(std::move(tasks));
}

QVariantList taskListRepresentation(const TaskList& tasks)
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(tasks.size()));
    for (const std::shared_ptr<CTask>& task : tasks)
        list.append(task->propertyListRepresentation());
    return list;
}

} // namespace trevance
