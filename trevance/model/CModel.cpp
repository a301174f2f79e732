/*
 * Keeps a document's task list and turns its tasks and days into the titles, colours and
 * countdowns of grid rows and columns. Dates are measured against the current day of CGlobal, and
 * columns are counted from mEarliestDate. A day change arrives through dateChanged, brings the
 * tasks up to the new day, recomputes the extent and ends in GridSizeChangedNotification. Adding,
 * inserting, replacing, removing or setting tasks leaves the extent as it was, so gridSizeChanged
 * has to follow before columns are read again.
 */
#include "trevance/model/CModel.h"

#include "kelmora_kit/cocoa/dates/CalendarDay.h"
#include "platform/services/AssertionHandler.h"
#include "platform/services/Log.h"
#include "trevance/model/CGlobal.h"
#include "trevance/model/CTask.h"
#include "trevance/model/NoIndex.h"
#include "trevance/model/TargetArea.h"
#include "trevance/model/TaskSortKey.h"
#include "trevance/model/Tense.h"

#include <QCollator>
#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// The user's locale and its short date format, read once for the process. Never destroyed, so
// nothing of it runs in a static destructor.
struct ColumnTitleFormat {
    QLocale locale = QLocale::system();
    // Declared after locale because its initialiser reads it; members are initialised in
    // declaration order.
    QString shortDate = locale.dateFormat(QLocale::ShortFormat);
};

const ColumnTitleFormat& columnTitleFormat()
{
    static const ColumnTitleFormat* const format = new ColumnTitleFormat;
    return *format;
}

const QCollator& caseInsensitiveCollator()
{
    // The lambda sets the case sensitivity before the pointer is stored, so no caller can get a
    // collator that still tells case apart.
    static const QCollator* const collator = [] {
        auto* made = new QCollator(QLocale::system());
        made->setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return *collator;
}

// The stored day rather than the system clock, so tenses, scores and the extent agree on one day
// until CGlobal announces the next.
CFixedDate currentDay()
{
    return CGlobal::sharedGlobal().currentDate();
}

// The background colour name of a cell by its target area, tense and completion.
QString backgroundColorName(int area, int tense, bool completed)
{
    // The tense is the current day compared with the cell's day, so a value below kToday means
    // that the cell's day is still to come.
    const bool future = tense < trevance::kToday;
    const bool present = tense == trevance::kToday;
    switch (area) {
    case trevance::kTooEarly:
        return !future && completed ? QStringLiteral("BackgroundBlue") : QStringLiteral("BackgroundLightBlue");
    case trevance::kInRange:
        // Today is full green whether completed or not, a past day only when completed; a future
        // day stays light even if completed.
        return present || (!future && completed) ? QStringLiteral("BackgroundGreen")
                                                 : QStringLiteral("BackgroundLightGreen");
    case trevance::kDue:
        if (completed)
            return future ? QStringLiteral("BackgroundLightGreen") : QStringLiteral("BackgroundGreen");
        return present ? QStringLiteral("BackgroundYellow") : QStringLiteral("BackgroundLightYellow");
    case trevance::kOverdue:
        return future ? QStringLiteral("BackgroundLightRed") : QStringLiteral("BackgroundRed");
    case trevance::kInactive:
        return QStringLiteral("BackgroundLightGray");
    default:
        // Reached by kBeforeStart, among others, which has no case of its own.
        return QStringLiteral("BackgroundNoColor");
    }
}

} // namespace

CModel::CModel() : mEarliestDate(currentDay())
{
    // The callback holds this. The token is the last member declared and so the first destroyed,
    // before the tasks that the callback works on.
    mDateChangedObserver = platform::NotificationCenter::defaultCenter().addObserver(
        DateChangedNotification, nullptr,
        [this](const platform::Notification& notification) { dateChanged(notification); });
}

CModel::~CModel() = default;

// The limit is a parameter because an insertion allows one index more than an access. The caller
// passes its own __func__, since __LINE__ names the line in this helper.
void CModel::requireIndex(unsigned index, unsigned limit, const char* method) const
{
    if (index >= limit) {
        platform::AssertionHandler::handleFailure(
            "CModel", __LINE__, method, QStringLiteral("index %1 beyond the %2 tasks").arg(index).arg(tasksCount()));
    }
}

void CModel::requireTask(const std::shared_ptr<CTask>& task, const char* method)
{
    if (!task)
        platform::AssertionHandler::handleFailure("CModel", __LINE__, method, QStringLiteral("no task"));
}

// The reference points into the list, so adding, removing or sorting tasks can make it dangle or
// show another task; copy the pointer to keep the task.
const std::shared_ptr<CTask>& CModel::taskAtIndex(unsigned index) const
{
    requireIndex(index, tasksCount(), __func__);
    return mTasks[index];
}

std::shared_ptr<CTask> CModel::lastTask() const
{
    return mTasks.empty() ? nullptr : mTasks.back();
}

void CModel::addTask(std::shared_ptr<CTask> task)
{
    requireTask(task, __func__);
    mTasks.push_back(std::move(task));
}

void CModel::insertTaskAtIndex(std::shared_ptr<CTask> task, unsigned index)
{
    requireTask(task, __func__);
    // With 3 tasks the limit is 4, so index 3 passes and appends.
    requireIndex(index, tasksCount() + 1, __func__);
    mTasks.insert(mTasks.begin() + index, std::move(task));
}

void CModel::replaceTaskAtIndexWithTask(unsigned index, std::shared_ptr<CTask> task)
{
    requireTask(task, __func__);
    requireIndex(index, tasksCount(), __func__);
    mTasks[index] = std::move(task);
}

void CModel::removeTaskAtIndex(unsigned index)
{
    requireIndex(index, tasksCount(), __func__);
    mTasks.erase(mTasks.begin() + index);
}

void CModel::removeLastTask()
{
    PLATFORM_ASSERT(!mTasks.empty(), "CModel", QStringLiteral("no task to remove"));
    mTasks.pop_back();
}

void CModel::setTasks(std::vector<std::shared_ptr<CTask>> tasks)
{
    // The whole new list is checked before the old one is replaced.
    for (const std::shared_ptr<CTask>& task : tasks)
        requireTask(task, __func__);
    mTasks = std::move(tasks);
}

// The order comes from the argument alone; the stored sort order is neither read nor changed.
void CModel::sortTasksUsingSelector(trevance::TaskComparator comparator)
{
    // The scores read the records of today, which an old task may not have yet.
    const CFixedDate today = currentDay();
    // Growing a task can move the end of the grid, so any changed record count is remembered for
    // the extent.
    bool grew = false;
    for (const std::shared_ptr<CTask>& task : mTasks) {
        const unsigned before = task->dayCount();
        task->updateForCurrentDate(today);
        grew = grew || task->dayCount() != before;
    }

    // Keys first, so that the list stays whole should a damaged task fail to be scored.
    std::vector<std::pair<trevance::TaskSortKey, std::shared_ptr<CTask>>> keyed;
    keyed.reserve(mTasks.size());
    for (const std::shared_ptr<CTask>& task : mTasks)
        keyed.emplace_back(trevance::TaskSortKey::forComparator(*task, comparator, today), task);
    // Only the keys are compared, so tasks with equal keys keep their present row order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        mTasks[i] = std::move(keyed[i].second);

    // Comes after the reordering, so that observers of the notification find the sorted rows.
    if (grew)
        gridSizeChanged();
}

QString CModel::uniqueTaskName() const
{
    if (!taskExistsWithName(sUntitledTaskName))
        return sUntitledTaskName;
    // Among tasksCount() + 1 numbers one is free.
    for (int number = 2;; ++number) {
        // The number follows without a space: beside "Untitled Task" and "untitled task2" the
        // result is "Untitled Task3", because the comparison ignores case.
        const QString candidate = sUntitledTaskName + QString::number(number);
        if (!taskExistsWithName(candidate))
            return candidate;
    }
}

bool CModel::taskExistsWithName(const QString& name) const
{
    const QCollator& collator = caseInsensitiveCollator();
    return std::any_of(mTasks.begin(), mTasks.end(),
                       [&](const std::shared_ptr<CTask>& task) { return collator.compare(task->name(), name) == 0; });
}

void CModel::setSortOrder(int order)
{
    // Keeps mSortOrder a valid index into sTaskSortOrderName, which sortOrderAsString uses without
    // a check.
    if (order >= trevance::kUnsorted && order < trevance::kSortOrderCount)
        mSortOrder = order;
}

void CModel::setSortOrderFromString(const QString& name)
{
    // The position of the name is the order's value, so "duedate" gives 2. The match is exact,
    // including case.
    const auto found = std::find(sTaskSortOrderName.begin(), sTaskSortOrderName.end(), name);
    if (found != sTaskSortOrderName.end())
        mSortOrder = static_cast<int>(found - sTaskSortOrderName.begin());
}

// The column is not checked against the column count; one past the end simply gives a later day.
CFixedDate CModel::dateForColumn(unsigned column) const
{
    return mEarliestDate.addDays(static_cast<int>(column));
}

int CModel::columnForDate(const CFixedDate& date) const
{
    const int days = mEarliestDate.daysUntilDate(date);
    // With 120 columns, 0 to 119 days after the earliest date are columns; 120 days or a negative
    // distance gives kNoIndex.
    return days >= 0 && static_cast<unsigned>(days) < mColumnCount ? days : trevance::kNoIndex;
}

int CModel::tenseForColumnDate(const CFixedDate& date) const
{
    return currentDay().compare(date);
}

QString CModel::titleForColumnDate(const CFixedDate& date) const
{
    const ColumnTitleFormat& format = columnTitleFormat();
    const QDate day = kelmora::calendarDay(date);
    return format.locale.standaloneDayName(day.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ')
        + format.locale.toString(day, format.shortDate);
}

trevance::ColumnInfo CModel::infoForColumn(unsigned column) const
{
    const CFixedDate date = dateForColumn(column);
    const int tense = tenseForColumnDate(date);
    return trevance::ColumnInfo{titleForColumnDate(date),
                                tense < trevance::kToday        ? QStringLiteral("FutureColumnColor")
                                    : tense == trevance::kToday ? QStringLiteral("PresentColumnColor")
                                                                : QStringLiteral("PastColumnColor")};
}

std::optional<trevance::CellInfo> CModel::infoForTaskColumn(const CTask& task, unsigned column) const
{
    const CFixedDate date = dateForColumn(column);
    return infoForTaskDayOffsetTense(task, task.dayOffsetFromDate(date), tenseForColumnDate(date));
}

std::optional<trevance::CellInfo> CModel::infoForTaskDayOffsetTense(const CTask& task, int offset, int tense) const
{
    // Must come before the cast to unsigned below, as a day ahead of the task's start has a
    // negative offset.
    if (!task.includesDayOffset(offset))
        return std::nullopt;
    const _DayData record = task.dayDataForOffset(static_cast<unsigned>(offset));
    const bool completed = record.completion != 0;
    // One switch governs the countdowns of a cell's tense; a record still before its start shows
    // none even with the switch on.
    const bool switchOn = tense < trevance::kToday ? mShowCountdownFuture
        : tense == trevance::kToday                ? mShowCountdownPresent
                                                   : mShowCountdownPast;
    return trevance::CellInfo{completed,
                              record.hasTargetRange != 0,
                              record.countdown,
                              record.targetArea != trevance::kBeforeStart && switchOn,
                              backgroundColorName(record.targetArea, tense, completed),
                              tense < trevance::kToday ? QStringLiteral("ForegroundGray")
                                                       : QStringLiteral("ForegroundBlack")};
}

bool CModel::currentCompletionForRow(unsigned row) const
{
    return taskAtIndex(row)->completionForDate(currentDay());
}

int CModel::currentTargetAreaForRow(unsigned row) const
{
    return taskAtIndex(row)->targetAreaForDate(currentDay());
}

void CModel::updateForCurrentDate()
{
    const CFixedDate today = currentDay();
    for (const std::shared_ptr<CTask>& task : mTasks)
        task->updateForCurrentDate(today);
    // Needed even if no task grew: without tasks the first column is the current day and has to
    // move with it.
    gridSizeChanged();
}

void CModel::gridSizeChanged()
{
    if (mTasks.empty()) {
        mEarliestDate = currentDay();
        mColumnCount = sDaysToExtend;
    } else {
        CFixedDate earliest = mTasks.front()->startDate();
        CFixedDate latestEnd = mTasks.front()->endDate();
        for (const std::shared_ptr<CTask>& task : mTasks) {
            earliest = earliest.earlierDate(task->startDate());
            latestEnd = latestEnd.laterDate(task->endDate());
        }
        mEarliestDate = earliest;
        // The latest end is not itself a column: from day 10 to day 20 there are 10 columns, the
        // last for day 19. The lower bound of 0 keeps a negative distance from turning into a huge
        // unsigned count.
        mColumnCount = static_cast<unsigned>(std::max(0, earliest.daysUntilDate(latestEnd)));
    }
    // Posted even when the extent is unchanged, and after both fields are set, so observers can
    // read them at once.
    platform::NotificationCenter::defaultCenter().post(GridSizeChangedNotification, this);
}

// CGlobal stores the new day before it posts, so currentDay already returns it here.
void CModel::dateChanged(const platform::Notification&)
{
    platform::Log::write(QStringLiteral("CModel dateChanged"));
    updateForCurrentDate();
}
