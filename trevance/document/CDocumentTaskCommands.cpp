// The sorts, the start-date change and the countdown switches of a document.
#include "platform/actions/MenuItemState.h"
#include "platform/services/Beep.h"
#include "platform/undo/UndoManager.h"
#include "trevance/document/CDocument.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CModel.h"
#include "trevance/model/DocumentLimits.h"

#include <algorithm>

namespace {

// Holds the runner shared by all documents. The function's static is made on first use, and
// returning a reference lets the setter assign to it.
CDocument::StartDateSheetRunner& startDateSheetRunner()
{
    static CDocument::StartDateSheetRunner runner;
    return runner;
}

} // namespace

void CDocument::addSortAndViewCommands()
{
    using platform::MenuItemState;
    const auto whenTasks = [this](MenuItemState&) { return hasTasks(); };
    addAction(
        QStringLiteral("sortTasksByName"), [this](QObject*) { sortTasksByName(); }, whenTasks);
    addAction(
        QStringLiteral("sortTasksByDueDate"), [this](QObject*) { sortTasksByDueDate(); }, whenTasks);
    addAction(
        QStringLiteral("sortTasksByPriority"), [this](QObject*) { sortTasksByPriority(); }, whenTasks);
    addAction(
        QStringLiteral("sortTasksByTrevance"), [this](QObject*) { sortTasksByTrevance(); }, whenTasks);
    addAction(
        QStringLiteral("changeTaskStartDate"), [this](QObject*) { changeTaskStartDate(); },
        [this](MenuItemState&) { return rowsSelected(); });

    // Builds a command for one countdown switch from two member pointers, one that toggles and one
    // that reads. The inner lambdas copy them, as the parameters are gone by the time the menu
    // calls. The item stays enabled, and its check mark is read from the model on each validation.
    const auto addSwitch = [this](const QString& action, void (CDocument::*toggle)(), bool (CModel::*shown)() const) {
        addAction(
            action, [this, toggle](QObject*) { (this->*toggle)(); },
            [this, shown](MenuItemState& item) {
                item.checked = (mModel.get()->*shown)();
                return true;
            });
    };
    addSwitch(QStringLiteral("toggleCountdownPast"), &CDocument::toggleCountdownPast, &CModel::showCountdownPast);
    addSwitch(QStringLiteral("toggleCountdownPresent"), &CDocument::toggleCountdownPresent,
              &CModel::showCountdownPresent);
    addSwitch(QStringLiteral("toggleCountdownFuture"), &CDocument::toggleCountdownFuture, &CModel::showCountdownFuture);
}

void CDocument::sortTasksByName()
{
    actionSortTasksWithComparator(trevance::TaskComparator::NameAscending, QStringLiteral("Sort by Name"));
}

void CDocument::sortTasksByDueDate()
{
    actionSortTasksWithComparator(trevance::TaskComparator::DueDateAscending, QStringLiteral("Sort by Due Date"));
}

void CDocument::sortTasksByPriority()
{
    actionSortTasksWithComparator(trevance::TaskComparator::PriorityDescending, QStringLiteral("Sort by Priority"));
}

void CDocument::sortTasksByTrevance()
{
    actionSortTasksWithComparator(trevance::TaskComparator::TrevanceAscending, QStringLiteral("Sort by Trevance"));
}

void CDocument::actionSortTasksWithComparator(trevance::TaskComparator comparator, const QString& actionName)
{
    if (!hasTasks()) {
        platform::beep();
        return;
    }
    if (mWindowController)
        mWindowController->clearSelection();
    // The numbers record the order on screen, so they must be written before the sort moves
    // anything. They are written again at the start of every sort, hence the undo need not restore
    // them.
    for (unsigned row = 0; row < mModel->rowCount(); ++row)
        mModel->taskAtIndex(row)->setOrdinal(row);
    // Copies the list of pointers and not the tasks, so undo brings back the old order with the
    // same task objects.
    const std::vector<std::shared_ptr<CTask>> oldTasks = mModel->tasksCopy();
    mModel->sortTasksUsingSelector(comparator);
    gridSizeChanged();
    if (mWindowController)
        mWindowController->setMainGridViewNeedsDisplay();
    undoManager()->registerUndo(this, [this, comparator, actionName, oldTasks] {
        undoSortTasksWithComparator(comparator, actionName, oldTasks);
    });
    // Named here and not in the sort commands, because redo enters through this method and its new
    // step needs the name as well.
    setActionName(actionName);
}

void CDocument::undoSortTasksWithComparator(trevance::TaskComparator comparator, const QString& actionName,
                                            const std::vector<std::shared_ptr<CTask>>& oldTasks)
{
    if (mWindowController)
        mWindowController->clearSelection();
    // Puts the saved list back whole rather than sorting in reverse, which could not recover an
    // order the user had arranged by hand.
    mModel->setTasks(oldTasks);
    gridSizeChanged();
    if (mWindowController)
        mWindowController->setMainGridViewNeedsDisplay();
    undoManager()->registerUndo(
        this, [this, comparator, actionName] { actionSortTasksWithComparator(comparator, actionName); });
}

void CDocument::setStartDateSheetRunner(StartDateSheetRunner runner)
{
    // Replaces the runner for every document. An empty function makes changeTaskStartDate use the
    // built-in sheet again.
    startDateSheetRunner() = std::move(runner);
}

std::optional<CFixedDate> CDocument::earliestStartDateOfSelectedTasks() const
{
    // Stays empty without a window controller or a usable selected row, which the caller takes as
    // a refusal.
    std::optional<CFixedDate> earliest;
    if (!mWindowController)
        return earliest;
    for (unsigned row : mWindowController->rowSelection()) {
        if (row >= mModel->rowCount())
            continue;
        const CFixedDate& start = mModel->taskAtIndex(row)->startDate();
        // The first usable row sets the value and a later one replaces it only when strictly
        // earlier. Start days of 5, 2 and 9 March give 2 March.
        if (!earliest || start < *earliest)
            earliest = start;
    }
    return earliest;
}

void CDocument::changeTaskStartDate()
{
    const std::optional<CFixedDate> proposed = earliestStartDateOfSelectedTasks();
    if (!proposed) {
        platform::beep();
        return;
    }
    // A std::function tests false when empty, so the condition both fetches the runner and decides
    // whether there is one.
    if (const StartDateSheetRunner& runner = startDateSheetRunner())
        runner(*this, *proposed);
    else
        runTaskStartDateSheet(*proposed);
}

void CDocument::actionChangeTaskStartDate(const CFixedDate& date)
{
    if (!changeStartDateOfSelectedTasks(date)) {
        platform::beep();
        return;
    }
    // Reached only after a step was registered; naming after a refusal would rename some earlier
    // step.
    setActionName(QStringLiteral("Change Start Date"));
}

// Checks the whole selection before the first task is changed, so a refusal leaves no task moved.
// The caller must have tested rowsSelected(), since the window controller is used here without a
// check.
bool CDocument::selectedTasksCanStartOn(const CFixedDate& date) const
{
    // Years the document file can hold.
    if (date.year() < 1 || date.year() > 9999)
        return false;
    for (unsigned row : mWindowController->rowSelection()) {
        const CTask& task = *mModel->taskAtIndex(row);
        // The number of days the start moves back, which is how many more day records the task
        // needs; moving it later gives a negative number. A task with 10 records starting on 20
        // June and moved to 15 June gets 5, so 15 is held against the limit. Reaching the limit
        // exactly is accepted, and the 64-bit sum cannot overflow for such day counts.
        const std::int64_t earlier = date.daysUntilDate(task.startDate());
        if (std::int64_t{task.dayCount()} + earlier > std::int64_t{trevance::kMaximumTaskDayCount})
            return false;
    }
    return true;
}

bool CDocument::changeStartDateOfSelectedTasks(const CFixedDate& date)
{
    // The order matters: rowsSelected() proves there is a window controller before the second test
    // uses it.
    if (!rowsSelected() || !selectedTasksCanStartOn(date))
        return false;
    const RowSelection selection = mWindowController->rowSelection();
    std::vector<ChangedRow> changed;
    for (unsigned row : selection) {
        const std::shared_ptr<CTask>& task = mModel->taskAtIndex(row);
        // The old values are copied before changeStartDate alters the task. The shared pointer
        // keeps the task alive for the undo even if it leaves the model meanwhile.
        changed.push_back({task, task->startDate(), task->dayData(), task->targetRanges()});
        task->changeStartDate(date);
    }
    gridSizeChanged();
    mWindowController->setMainGridViewNeedsDisplay();
    undoManager()->registerUndo(
        this, [this, date, changed, selection] { undoChangeStartDateOfSelectedTasks(date, changed, selection); });
    return true;
}

void CDocument::undoChangeStartDateOfSelectedTasks(const CFixedDate& newStartDate,
                                                   const std::vector<ChangedRow>& changedRows,
                                                   const RowSelection& selection)
{
    // Into the same tasks: other steps (a sort's old order) hold these objects too.
    for (const ChangedRow& changed : changedRows) {
        // Restores the saved values as a whole instead of moving the start day back, so that the
        // day records and target ranges are exactly those from before the change.
        changed.task->setStartDate(changed.startDate);
        changed.task->setDayData(changed.dayData);
        changed.task->setTargetRanges(changed.targetRanges);
    }
    gridSizeChanged();
    if (mWindowController) {
        mWindowController->setRowSelection(selection);
        mWindowController->revealRowSelection();
        mWindowController->setMainGridViewNeedsDisplay();
    }
    undoManager()->registerUndo(
        this, [this, selection, newStartDate] { redoChangeStartDateOfSelectedTasks(selection, newStartDate); });
}

// Selects the rows first, because the worker acts on the current selection. Running the worker
// again also saves fresh old values for the next undo.
void CDocument::redoChangeStartDateOfSelectedTasks(const RowSelection& selection, const CFixedDate& date)
{
    if (mWindowController)
        mWindowController->setRowSelection(selection);
    changeStartDateOfSelectedTasks(date);
}

void CDocument::toggleCountdownPast()
{
    // The switch changes what the grid shows and not its size, so a redraw is enough. The menu's
    // check mark needs no notice, as its validator reads the model.
    mModel->toggleCountdownPast();
    if (mWindowController)
        mWindowController->setMainGridViewNeedsDisplay();
}

void CDocument::toggleCountdownPresent()
{
    mModel->toggleCountdownPresent();
    if (mWindowController)
        mWindowController->setMainGridViewNeedsDisplay();
}

void CDocument::toggleCountdownFuture()
{
    mModel->toggleCountdownFuture();
    if (mWindowController)
        mWindowController->setMainGridViewNeedsDisplay();
}
