/*
 * Carries out the task and clipboard commands as undoable steps. An action method checks its
 * preconditions, lets a worker change the model, and names the step afterwards. The worker
 * registers its inverse, and the inverse registers the forward change again, so undo and redo
 * alternate between the two. Places are remembered as row numbers, which hold because steps are
 * undone in reverse order and find the rows as they left them.
 */
#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "platform/actions/ClipboardState.h"
#include "platform/services/Beep.h"
#include "platform/services/Log.h"
#include "platform/undo/UndoManager.h"
#include "trevance/document/CDocument.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CGlobal.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/model/TaskPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

bool CDocument::tasksOnPasteboard()
{
    return platform::ClipboardState::shared().hasFormat(trevance::kTrevanceTasksMimeType);
}

void CDocument::newTask()
{
    newTaskWithNameStartDateTargetRangeInfo(mModel->uniqueTaskName(), CGlobal::sharedGlobal().currentDate(),
                                            CTask::defaultTargetRangeInfo());
    // Named after the worker has registered its undo, because setActionName applies to the open or
    // newest step; called earlier it could name the step before.
    setActionName(QStringLiteral("New Task"));
}

void CDocument::actionDelete()
{
    if (!rowsSelected()) {
        platform::beep();
        return;
    }
    deleteSelectedTasksCopying(false);
    setActionName(QStringLiteral("Delete Task"));
}

void CDocument::actionCut()
{
    if (!rowsSelected()) {
        platform::beep();
        return;
    }
    deleteSelectedTasksCopying(true);
    setActionName(QStringLiteral("Cut Task"));
}

void CDocument::internalCopy()
{
    if (!rowsSelected()) {
        platform::beep();
        return;
    }
    // No test for a null window controller is needed: rowsSelected() is true only when there is
    // one.
    mWindowController->putSelectedRowsOnPasteboard();
}

void CDocument::actionPaste()
{
    // The pointer may be null when the clipboard offers nothing; tasksFromMimeData turns that into
    // an error.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!pasteFromMimeDataBeforeRow(data, mModel->rowCount())) {
        platform::beep();
        return;
    }
    if (mWindowController)
        mWindowController->revealRowSelection();
    setActionName(QStringLiteral("Paste Task"));
}

void CDocument::goToToday()
{
    if (mWindowController)
        mWindowController->jumpToToday();
}

void CDocument::selectAll()
{
    if (!hasTasks()) {
        platform::beep();
        return;
    }
    if (mWindowController)
        mWindowController->selectAllRows();
}

void CDocument::newTaskWithNameStartDateTargetRangeInfo(const QString& name, const CFixedDate& startDate,
                                                        const trevance::TargetRangeInfo& info)
{
    mModel->addTask(std::make_shared<CTask>(name, startDate, info));
    // Counted after the addition, so rowCount() is at least 1 and the subtraction cannot wrap.
    // With two tasks before, the count is now 3 and the new row is 2.
    const unsigned row = mModel->rowCount() - 1;
    gridSizeChanged();
    if (mWindowController) {
        mWindowController->setRowSelectionRow(row);
        mWindowController->revealRow(row);
    }
    undoManager()->registerUndo(this, [this, info] { undoNewTaskWithTargetRangeInfo(info); });
}

// Takes away the last task, which is the added one because later steps have been undone first.
// Name and start day are read from the task just before removal, and redo builds a new CTask from
// them and from info. With no task left it returns without registering a redo.
void CDocument::undoNewTaskWithTargetRangeInfo(const trevance::TargetRangeInfo& info)
{
    if (mWindowController)
        mWindowController->clearSelection();
    const std::shared_ptr<CTask> task = mModel->lastTask();
    if (!task)
        return;
    const QString name = task->name();
    const CFixedDate startDate = task->startDate();
    mModel->removeLastTask();
    gridSizeChanged();
    undoManager()->registerUndo(
        this, [this, name, startDate, info] { newTaskWithNameStartDateTargetRangeInfo(name, startDate, info); });
}

void CDocument::deleteSelectedTasksCopying(bool copying)
{
    if (!mWindowController)
        return;
    // Copying comes first, since internalCopy needs the selection that is cleared below.
    if (copying)
        internalCopy();
    const RowSelection selection = mWindowController->rowSelection();
    mWindowController->clearSelection();
    std::vector<DeletedRow> deleted;
    // Goes from the highest row down, so that a removal does not shift the rows still to come.
    // With rows 1 and 3 of five selected, 3 goes and then 1; upwards, removing 1 would move row 4
    // into place 3 and the wrong task would go.
    for (auto row = selection.rbegin(); row != selection.rend(); ++row) {
        if (*row >= mModel->rowCount())
            continue;
        deleted.push_back({*row, mModel->taskAtIndex(*row)});
        mModel->removeTaskAtIndex(*row);
    }
    // Back to ascending order for the undo, which inserts from the top. For rows 1 and 3, putting
    // 1 back first makes 3 the right place again.
    std::reverse(deleted.begin(), deleted.end());
    gridSizeChanged();
    undoManager()->registerUndo(
        this, [this, deleted, selection, copying] { undoDeleteSelectedTasks(deleted, selection, copying); });
}

void CDocument::undoDeleteSelectedTasks(const std::vector<DeletedRow>& deletedRows, const RowSelection& selection,
                                        bool copying)
{
    for (const DeletedRow& deleted : deletedRows)
        mModel->insertTaskAtIndex(deleted.task, std::min(deleted.row, mModel->rowCount()));
    gridSizeChanged();
    if (mWindowController) {
        mWindowController->setRowSelection(selection);
        mWindowController->revealRowSelection();
        mWindowController->setMainGridViewNeedsDisplay();
    }
    // Redo needs the rows alone: redoDeleteSelectedTasks selects them again and repeats the
    // deletion, which collects the tasks afresh. A redone cut therefore writes the clipboard
    // again.
    undoManager()->registerUndo(this, [this, selection, copying] { redoDeleteSelectedTasks(selection, copying); });
}

void CDocument::redoDeleteSelectedTasks(const RowSelection& selection, bool copying)
{
    if (mWindowController)
        mWindowController->setRowSelection(selection);
    deleteSelectedTasksCopying(copying);
}

platform::Result<trevance::TaskList> CDocument::tasksFromMimeData(const QMimeData* data)
{
    if (!data || !data->hasFormat(trevance::kTrevanceTasksMimeType))
        return platform::Result<trevance::TaskList>::failure(QStringLiteral("The data hold no tasks."));
    // Data from another program is checked as a file would be before it reaches the model.
    return trevance::tasksFromPasteboardData(data->data(trevance::kTrevanceTasksMimeType));
}

bool CDocument::pasteFromMimeDataBeforeRow(const QMimeData* data, unsigned row)
{
    const auto tasks = tasksFromMimeData(data);
    if (!tasks) {
        platform::Log::write(QStringLiteral("Refused to paste tasks: %1").arg(tasks.errorString()));
        return false;
    }
    pasteTasksBeforeRow(tasks.value(), row);
    return true;
}

void CDocument::pasteTasksBeforeRow(const trevance::TaskList& tasks, unsigned row)
{
    row = std::min(row, mModel->rowCount());
    bool first = true;
    // Inserts backwards at one fixed row, each task pushing the earlier ones down. Tasks A, B, C
    // before row 2 go in as C, B, A and end at rows 2, 3 and 4 in their given order. The selection
    // is cleared by the first insertion alone, so the later ones add to it.
    for (auto task = tasks.rbegin(); task != tasks.rend(); ++task) {
        pasteTaskAtRow(*task, row, first);
        first = false;
    }
}

bool CDocument::dropFromMimeDataBeforeRow(const QMimeData* data, unsigned row, bool deleteSelectionFirst)
{
    // Nothing is deleted before the dropped tasks are known to be good and there are some.
    const auto tasks = tasksFromMimeData(data);
    if (!tasks) {
        platform::Log::write(QStringLiteral("Refused to drop tasks: %1").arg(tasks.errorString()));
        return false;
    }
    // An empty list is valid data, but going on would delete the selection and put nothing in its
    // place.
    if (tasks.value().empty())
        return false;
    row = std::min(row, mModel->rowCount());
    if (deleteSelectionFirst && rowsSelected()) {
        const RowSelection selection = mWindowController->rowSelection();
        // Deleting the selection moves the target up by the selected rows above it, so they are
        // counted before the deletion clears them. For row 4 with rows 1, 3 and 5 selected, two
        // lie above and row becomes 2. The selected rows are distinct, so the count cannot exceed
        // row and wrap.
        row -= static_cast<unsigned>(
            std::count_if(selection.begin(), selection.end(), [row](unsigned selected) { return selected < row; }));
        deleteSelectedTasksCopying(false);
    }
    pasteTasksBeforeRow(tasks.value(), row);
    return true;
}

void CDocument::pasteTaskAtRow(const std::shared_ptr<CTask>& task, unsigned row, bool clearSelectionFirst)
{
    if (clearSelectionFirst && mWindowController)
        mWindowController->clearSelection();
    mModel->insertTaskAtIndex(task, row);
    gridSizeChanged();
    if (mWindowController) {
        // The controller hears of the insertion before the row is selected, because a run of
        // pasted tasks uses the same row number again and again.
        mWindowController->rowInsertedAtIndex(row);
        mWindowController->addRowSelectionRow(row);
    }
    undoManager()->registerUndo(
        this, [this, task, row, clearSelectionFirst] { undoPasteTaskAtRow(task, row, clearSelectionFirst); });
}

void CDocument::undoPasteTaskAtRow(const std::shared_ptr<CTask>& task, unsigned row, bool selectionCleared)
{
    if (mWindowController)
        mWindowController->clearSelection();
    // The redo keeps the same task object and the same clearing flag, so a redone paste brings
    // back the identical task and rebuilds the selection as before.
    undoManager()->registerUndo(this,
                                [this, task, row, selectionCleared] { pasteTaskAtRow(task, row, selectionCleared); });
    if (row < mModel->rowCount())
        mModel->removeTaskAtIndex(row);
    gridSizeChanged();
}
