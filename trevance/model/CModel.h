#pragma once

#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/services/Result.h"
#include "trevance/model/CellInfo.h"
#include "trevance/model/ColumnInfo.h"
#include "trevance/model/SortOrder.h"
#include "trevance/model/TaskComparator.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QVariantMap>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class CTask;

// Posted with the model as object whenever its grid extent has been recomputed.
inline constexpr QLatin1StringView GridSizeChangedNotification{"GridSizeChanged"};

// The data of one document: the tasks (one per grid row, in display order), the countdown
// switches, a sort-order setting and the extent of the day grid, from the earliest start day of
// any task to the last day any task has a record for.
//
// Tenses of a date (trevance::Tense): the current day of CGlobal compared with it.
// Indexes out of range and null tasks are programming errors reported to the platform's
// assertion handler. The model follows DateChangedNotification and brings its tasks up to the
// new day. Main thread only.
class CModel {
public:
    // The column count of a document without tasks.
    static constexpr unsigned sDaysToExtend = 120;
    static constexpr QLatin1StringView sUntitledTaskName{"Untitled Task"};
    // The type name of documents, also written as their "Format".
    static constexpr QLatin1StringView sDocumentTypeName{"Zorvane Trevance Document"};
    // Names of the sort-order setting, indexed by sortOrder().
    static constexpr std::array<QLatin1StringView, trevance::kSortOrderCount> sTaskSortOrderName = {
        QLatin1StringView("unsorted"), QLatin1StringView("name"), QLatin1StringView("duedate"),
        QLatin1StringView("priority"), QLatin1StringView("trevance")};

    // No tasks; 120 columns from the current day.
    CModel();
    ~CModel();
    CModel(const CModel&) = delete;
    CModel& operator=(const CModel&) = delete;

    unsigned tasksCount() const { return static_cast<unsigned>(mTasks.size()); }
    unsigned rowCount() const { return tasksCount(); }
    const std::shared_ptr<CTask>& taskAtIndex(unsigned index) const;
    // Null without tasks.
    std::shared_ptr<CTask> lastTask() const;
    void addTask(std::shared_ptr<CTask> task);
    // `index` may be the task count (appends).
    void insertTaskAtIndex(std::shared_ptr<CTask> task, unsigned index);
    void replaceTaskAtIndexWithTask(unsigned index, std::shared_ptr<CTask> task);
    void removeTaskAtIndex(unsigned index);
    void removeLastTask();
    // The same task objects in a new list.
    std::vector<std::shared_ptr<CTask>> tasksCopy() const { return mTasks; }
    void setTasks(std::vector<std::shared_ptr<CTask>> tasks);
    // Brings every task up to the current day, then sorts stably in the comparator's order.
    void sortTasksUsingSelector(trevance::TaskComparator comparator);

    // "Untitled Task", or it followed by the first number from 2 on that no task is named.
    QString uniqueTaskName() const;
    // Whether a task's name equals `name` ignoring case, by the collation of the user's locale.
    bool taskExistsWithName(const QString& name) const;

    bool showCountdownPast() const { return mShowCountdownPast; }
    bool showCountdownPresent() const { return mShowCountdownPresent; }
    bool showCountdownFuture() const { return mShowCountdownFuture; }
    void toggleCountdownPast() { mShowCountdownPast = !mShowCountdownPast; }
    void toggleCountdownPresent() { mShowCountdownPresent = !mShowCountdownPresent; }
    void toggleCountdownFuture() { mShowCountdownFuture = !mShowCountdownFuture; }

    // A trevance::SortOrder; other values are ignored.
    int sortOrder() const { return mSortOrder; }
    void setSortOrder(int order);
    QString sortOrderAsString() const { return sTaskSortOrderName[static_cast<std::size_t>(mSortOrder)]; }
    // A name not in sTaskSortOrderName leaves the order unchanged.
    void setSortOrderFromString(const QString& name);
    bool autoSort() const { return mAutoSort; }
    void setAutoSort(bool autoSort) { mAutoSort = autoSort; }

    const CFixedDate& earliestDate() const { return mEarliestDate; }
    void setEarliestDate(const CFixedDate& date) { mEarliestDate = date; }
    unsigned columnCount() const { return mColumnCount; }
    CFixedDate dateForColumn(unsigned column) const;
    // trevance::kNoIndex for a date outside the columns.
    int columnForDate(const CFixedDate& date) const;
    int tenseForColumnDate(const CFixedDate& date) const;
    // The abbreviated stand-alone weekday and the short date of the user's locale.
    QString titleForColumnDate(const CFixedDate& date) const;
    trevance::ColumnInfo infoForColumn(unsigned column) const;
    // None where the task has no record.
    std::optional<trevance::CellInfo> infoForTaskColumn(const CTask& task, unsigned column) const;
    std::optional<trevance::CellInfo> infoForTaskDayOffsetTense(const CTask& task, int offset, int tense) const;

    bool currentCompletionForRow(unsigned row) const;
    // trevance::kBeforeStart before the task's start, kOverdue beyond its records.
    int currentTargetAreaForRow(unsigned row) const;

    // The document as an XML property list: "Tasks" in row order, "Format" = type,
    // "MajorVerion" 1, "MinorVersion" 0, the three switches and, when platformValues is not null,
    // "PlatformValues". Fails when the writer refuses (a start day outside the years 1 to 9999).
    platform::Result<QByteArray> dataRepresentationOfType(const QString& type, const QVariantMap* platformValues) const;
    // Replaces the tasks and the switches with those of a document in the XML form or the old
    // text form and adds the entries of its "PlatformValues" to platformValues (when not null).
    // The tasks are read as the file holds them, not grown for the current day, and the grid
    // extent is left as it is. Refused with the model unchanged: another type, a "MajorVerion"
    // of 2 or more, data that is no property list or holds no valid document.
    platform::Result<void> loadDataRepresentation(const QByteArray& data, const QString& type,
                                                  QVariantMap* platformValues);

    // Grows every task's records for the current day, then gridSizeChanged.
    void updateForCurrentDate();
    // Recomputes the grid extent and posts GridSizeChangedNotification.
    void gridSizeChanged();
    // Logs the change, then updateForCurrentDate.
    void dateChanged(const platform::Notification& notification);

private:
    void requireIndex(unsigned index, unsigned limit, const char* method) const;
    static void requireTask(const std::shared_ptr<CTask>& task, const char* method);

    std::vector<std::shared_ptr<CTask>> mTasks;
    bool mShowCountdownPast = false;
    bool mShowCountdownPresent = false;
    bool mShowCountdownFuture = false;
    int mSortOrder = trevance::kUnsorted;
    bool mAutoSort = false;
    CFixedDate mEarliestDate;
    unsigned mColumnCount = sDaysToExtend;
    platform::ObserverToken mDateChangedObserver;
};
