/*
 * Carries out the commands that change tasks from a document window: toggling completion, adding,
 * editing and deleting target ranges, and renaming. The action methods test the request, call a
 * worker and then name the undo step. A worker changes the task, tells the view which row to
 * redraw if there is a view, and registers the opposite change with the document's undo manager,
 * so undo and redo run through the same workers. New and edited target ranges first pass through a
 * sheet, whose end callback feeds the matching action. Steps hold row and column numbers, not
 * tasks.
 */
#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "platform/document/Document.h"
#include "platform/services/AssertionHandler.h"
#include "platform/services/Beep.h"
#include "platform/undo/UndoManager.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CGlobal.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/sheets/CTargetRangeSheetController.h"
#include "trevance/views/DocumentViewOperations.h"

#include <QKeyEvent>

#include <memory>
#include <vector>

// Null while the controller has no document. Callers test for that, and the change is then made
// without an undo step.
platform::UndoManager* CDocumentWindowController::commandUndoManager() const
{
    platform::Document* owner = document();
    return owner ? owner->undoManager() : nullptr;
}

// Undo steps registered here capture this controller, so they are taken off the old document's
// manager before the base class switches documents; afterwards document() would give the new one.
// Setting the same document again keeps its steps.
void CDocumentWindowController::setDocument(platform::Document* document)
{
    if (platform::Document* old = this->document(); old && old != document)
        old->undoManager()->removeAllActionsWithTarget(this);
    WindowController::setDocument(document);
}

// Must run while document() still gives the document whose undo manager holds steps capturing this
// controller. The sheet pointer is released before the delete, so the member is already null while
// the sheet is being destroyed.
void CDocumentWindowController::forgetCommands()
{
    if (platform::UndoManager* undo = commandUndoManager())
        undo->removeAllActionsWithTarget(this);
    // The window controller goes now; its sheet goes without calling back.
    if (CTargetRangeSheetController* sheet = mTargetRangeSheetController.release())
        delete sheet;
}

// Toggling completions.

void CDocumentWindowController::actionToggleCompletionForTaskSelection()
{
    // False means that no undo step was registered, so there is nothing to name.
    if (toggleCompletionForTaskSelection())
        setActionName(QStringLiteral("Toggle Completion"));
}

void CDocumentWindowController::actionToggleCompletionForCellSelection()
{
    if (toggleCompletionForCellSelection())
        setActionName(QStringLiteral("Toggle Completion"));
}

// What is needed to reverse one toggle of the row selection. It is filled once and then shared as
// const by the toggle, its undo and its redo, so they work on the same rows and day.
struct CDocumentWindowController::CompletionToggle {
    // The selection as it was, including rows that were not toggled; undo puts it back.
    RowSelection selection;
    // The part of the selection whose tasks include the date. It is worked out once and not tested
    // again on undo.
    std::vector<unsigned> rows;
    CFixedDate date;
};

// Toggles today's completion for the selected tasks that include today. With rows 1, 2 and 4
// selected and today outside the task in row 2, rows becomes 1 and 4. Each task is flipped by
// itself, so a mixed selection stays mixed.
bool CDocumentWindowController::toggleCompletionForTaskSelection()
{
    if (noRowsSelected()) {
        platform::beep();
        return false;
    }
    auto toggle =
        std::make_shared<CompletionToggle>(CompletionToggle{mRowSelection, {}, CGlobal::sharedGlobal().currentDate()});
    toggle->rows.reserve(toggle->selection.size());
    for (const unsigned row : toggle->selection)
        if (row < mModel.rowCount() && mModel.taskAtIndex(row)->includesDate(toggle->date))
            toggle->rows.push_back(row);
    // Nothing toggled is no step: it would mark the document edited for nothing.
    if (toggle->rows.empty())
        return false;
    toggleCompletionForRows(toggle);
    return true;
}

// Serves the first toggle as well as undo and redo: flipping the same rows for the same date a
// second time brings back the earlier state. Each run registers the next reversal.
void CDocumentWindowController::toggleCompletionForRows(const std::shared_ptr<const CompletionToggle>& toggle)
{
    for (const unsigned row : toggle->rows) {
        // The rows were in range when recorded, but this also runs later from the undo manager, so
        // the bound is tested again.
        if (row >= mModel.rowCount())
            continue;
        mModel.taskAtIndex(row)->toggleCompletionForDate(toggle->date);
        if (mDocumentView)
            mDocumentView->mainGridChangedInRow(row);
    }
    // The day and the rows are kept: an undo after midnight still undoes the day it toggled.
    if (platform::UndoManager* undo = commandUndoManager())
        undo->registerUndo(this, [this, toggle] { undoToggleCompletionForTaskSelection(toggle); });
}

void CDocumentWindowController::undoToggleCompletionForTaskSelection(
    const std::shared_ptr<const CompletionToggle>& toggle)
{
    // setRowSelection does not tell the view, so the notice follows here.
    setRowSelection(toggle->selection);
    if (mDocumentView)
        mDocumentView->rowSelectionChanged();
    toggleCompletionForRows(toggle);
}

// Unlike the row version, this takes the date from the selected cell's column, not from today. It
// returns false without a beep when selectedCellInModel refuses, and with a beep when the task
// does not include that date.
bool CDocumentWindowController::toggleCompletionForCellSelection()
{
    if (!selectedCellInModel())
        return false;
    const unsigned row = cellRow();
    const unsigned column = cellColumn();
    CTask& task = *mModel.taskAtIndex(row);
    const CFixedDate date = mModel.dateForColumn(column);
    if (!task.includesDate(date)) {
        platform::beep();
        return false;
    }
    if (platform::UndoManager* undo = commandUndoManager())
        undo->registerUndo(this, [this, row, column] { undoToggleCompletionForCellSelectionRow(row, column); });
    task.toggleCompletionForDate(date);
    if (mDocumentView)
        mDocumentView->mainGridChangedInRow(row);
    return true;
}

void CDocumentWindowController::undoToggleCompletionForCellSelectionRow(unsigned row, unsigned column)
{
    // The toggle acts on the selected cell, so the cell has to be selected again first. The toggle
    // then registers the step for redo.
    setSelectedCellRow(row, column);
    toggleCompletionForCellSelection();
}

// Target ranges.

bool CDocumentWindowController::cellIsEligibleForTargetRange(unsigned row, unsigned column) const
{
    // The bounds come first: short-circuiting keeps taskAtIndex and dateForColumn from being asked
    // about a row or column outside the model.
    return row < mModel.rowCount() && column < mModel.columnCount()
        && mModel.taskAtIndex(row)->includesDate(mModel.dateForColumn(column));
}

bool CDocumentWindowController::canAddTargetRangeAt(unsigned row, unsigned column) const
{
    return cellIsEligibleForTargetRange(row, column)
        && !mModel.taskAtIndex(row)->hasTargetRangeForDate(mModel.dateForColumn(column));
}

// For a task starting on the 1st with ranges starting on the 1st and the 10th, only the cell of
// the 10th qualifies: on the 5th no range starts, and the 1st is the task's first day.
bool CDocumentWindowController::canDeleteTargetRangeAt(unsigned row, unsigned column) const
{
    if (!cellIsEligibleForTargetRange(row, column))
        return false;
    const CTask& task = *mModel.taskAtIndex(row);
    const CFixedDate date = mModel.dateForColumn(column);
    // The range of the task's first day always stays.
    return task.hasTargetRangeForDate(date) && !task.startDate().isEqualToDate(date);
}

void CDocumentWindowController::actionAddTargetRange(const trevance::TargetRangeInfo& info, unsigned row,
                                                     unsigned column)
{
    // The test belongs here because addTargetRange does not repeat it; undoing a deletion calls
    // that worker directly.
    if (!canAddTargetRangeAt(row, column)) {
        platform::beep();
        return;
    }
    addTargetRange(info, row, column);
    setActionName(QStringLiteral("Add Target Range"));
}

// Any eligible day will do, even one where no range starts, because the edit applies to the range
// in force on that day.
void CDocumentWindowController::actionEditTargetRangeForTargetRangeInfo(const trevance::TargetRangeInfo& info,
                                                                        unsigned row, unsigned column)
{
    if (!cellIsEligibleForTargetRange(row, column)) {
        platform::beep();
        return;
    }
    editTargetRangeForTargetRangeInfo(info, row, column);
    setActionName(QStringLiteral("Edit Target Range"));
}

void CDocumentWindowController::actionDeleteTargetRangeRow(unsigned row, unsigned column)
{
    if (!canDeleteTargetRangeAt(row, column)) {
        platform::beep();
        return;
    }
    deleteTargetRangeRow(row, column);
    setActionName(QStringLiteral("Delete Target Range"));
}

// Needs a cell that canAddTargetRangeAt accepts. It also undoes a deletion, and selecting the cell
// first brings the user back to the place that changes.
void CDocumentWindowController::addTargetRange(const trevance::TargetRangeInfo& info, unsigned row, unsigned column)
{
    setSelectedCellRow(row, column);
    CTask& task = *mModel.taskAtIndex(row);
    const CFixedDate date = mModel.dateForColumn(column);
    // The range has to exist before its info can be set for that date.
    task.addTargetRangeForDate(date);
    task.setTargetRangeInfoForDate(info, date);
    if (mDocumentView)
        mDocumentView->mainGridChangedInRow(row);
    if (platform::UndoManager* undo = commandUndoManager())
        undo->registerUndo(this, [this, row, column] { deleteTargetRangeRow(row, column); });
}

void CDocumentWindowController::deleteTargetRangeRow(unsigned row, unsigned column)
{
    setSelectedCellRow(row, column);
    CTask& task = *mModel.taskAtIndex(row);
    const CFixedDate date = mModel.dateForColumn(column);
    // Read before the deletion, since the undo step needs the info to build the range again.
    const std::optional<trevance::TargetRangeInfo> info = task.targetRangeInfoForDate(date);
    PLATFORM_ASSERT(info.has_value(), "CDocumentWindowController",
                    QStringLiteral("deleting a target range where none starts"));
    task.deleteTargetRangeForDate(date);
    if (mDocumentView)
        mDocumentView->mainGridChangedInRow(row);
    if (platform::UndoManager* undo = commandUndoManager())
        undo->registerUndo(this, [this, info = *info, row, column] { addTargetRange(info, row, column); });
}

// Undo calls this same method with the old info. If A is in force and the edit sets B, the step
// holds A; running it sets A and registers B for redo.
void CDocumentWindowController::editTargetRangeForTargetRangeInfo(const trevance::TargetRangeInfo& info, unsigned row,
                                                                  unsigned column)
{
    setSelectedCellRow(row, column);
    CTask& task = *mModel.taskAtIndex(row);
    const CFixedDate date = mModel.dateForColumn(column);
    const std::optional<trevance::TargetRangeInfo> old = task.targetRangeInfoApplicableToDate(date);
    PLATFORM_ASSERT(old.has_value(), "CDocumentWindowController",
                    QStringLiteral("no target range in force on an eligible day"));
    task.setTargetRangeInfoApplicableToDate(info, date);
    if (mDocumentView)
        mDocumentView->mainGridChangedInRow(row);
    if (platform::UndoManager* undo = commandUndoManager())
        undo->registerUndo(this,
                           [this, old = *old, row, column] { editTargetRangeForTargetRangeInfo(old, row, column); });
}

// The target-range sheet.

void CDocumentWindowController::runTargetRangeSheet(
    const trevance::TargetRangeInfo& info, void (CDocumentWindowController::*end)(const std::optional<QVariant>&))
{
    // The base class window() is used because this class's own version may also restore the frame
    // and jump to today.
    QWidget* parent = isWindowLoaded() ? WindowController::window() : nullptr;
    // One sheet at a time: a second would replace the controller of the one still open.
    if (mTargetRangeSheetController || !parent) {
        platform::beep();
        return;
    }
    // The member owns the sheet controller while the sheet is up; the end method resets it.
    mTargetRangeSheetController.reset(new CTargetRangeSheetController(parent, info));
    // The lambda takes the value as its own copy, so it is still valid after the end method has
    // reset the sheet controller.
    const bool running = mTargetRangeSheetController->runWithEndTarget(
        [this, end](std::optional<QVariant> value) { (this->*end)(value); });
    // Refused (another sheet on the window, a nib that did not load): it has beeped.
    if (!running)
        mTargetRangeSheetController.reset();
}

void CDocumentWindowController::newTargetRangeAtSelection()
{
    if (!cellSelected())
        return;
    if (!canAddTargetRangeAt(cellRow(), cellColumn())) {
        platform::beep();
        return;
    }
    // The sheet starts from the range already in force on that day, or from the default info when
    // there is none.
    const std::optional<trevance::TargetRangeInfo> info =
        mModel.taskAtIndex(cellRow())->targetRangeInfoApplicableToDate(mModel.dateForColumn(cellColumn()));
    runTargetRangeSheet(info.value_or(CTask::defaultTargetRangeInfo()),
                        &CDocumentWindowController::endNewTargetRangeSheet);
}

void CDocumentWindowController::endNewTargetRangeSheet(const std::optional<QVariant>& value)
{
    // Reset before the early returns, so a sheet that ends without a value does not block the next
    // one.
    mTargetRangeSheetController.reset();
    if (!value)
        return;
    const std::optional<trevance::TargetRangeInfo> info = CTargetRangeSheetController::targetRangeInfoFromValue(*value);
    // The cell is read now, not when the sheet opened, and actionAddTargetRange tests it again.
    if (!info || !cellSelected())
        return;
    actionAddTargetRange(*info, cellRow(), cellColumn());
}

void CDocumentWindowController::editTargetRangeAtSelection()
{
    if (!cellSelected())
        return;
    if (!cellIsEligibleForTargetRange(cellRow(), cellColumn())) {
        platform::beep();
        return;
    }
    const std::optional<trevance::TargetRangeInfo> info =
        mModel.taskAtIndex(cellRow())->targetRangeInfoApplicableToDate(mModel.dateForColumn(cellColumn()));
    PLATFORM_ASSERT(info.has_value(), "CDocumentWindowController",
                    QStringLiteral("no target range in force on an eligible day"));
    runTargetRangeSheet(*info, &CDocumentWindowController::endEditTargetRangeSheet);
}

void CDocumentWindowController::endEditTargetRangeSheet(const std::optional<QVariant>& value)
{
    mTargetRangeSheetController.reset();
    if (!value)
        return;
    const std::optional<trevance::TargetRangeInfo> info = CTargetRangeSheetController::targetRangeInfoFromValue(*value);
    if (!info || !cellSelected())
        return;
    // Unchanged info ends here, so confirming the sheet without an edit leaves no undo step. A
    // cell that is no longer eligible goes on to the action, which beeps.
    if (cellIsEligibleForTargetRange(cellRow(), cellColumn())
        && mModel.taskAtIndex(cellRow())->targetRangeInfoApplicableToDate(mModel.dateForColumn(cellColumn())) == *info)
        return;
    actionEditTargetRangeForTargetRangeInfo(*info, cellRow(), cellColumn());
}

void CDocumentWindowController::deleteTargetRangeAtSelection()
{
    if (cellSelected())
        actionDeleteTargetRangeRow(cellRow(), cellColumn());
}

// Renaming.

void CDocumentWindowController::actionSetTitle(const QString& name, unsigned row)
{
    if (row >= mModel.rowCount()) {
        platform::beep();
        return;
    }
    setTitle(name, row);
    setActionName(QStringLiteral("Rename Task"));
}

void CDocumentWindowController::setTitle(const QString& name, unsigned row)
{
    // The row must be in range; actionSetTitle has tested it for a new name.
    CTask& task = *mModel.taskAtIndex(row);
    // The step is registered before setName because its capture takes the old name at this moment.
    if (platform::UndoManager* undo = commandUndoManager())
        undo->registerUndo(this, [this, old = task.name(), row] { undoSetTitle(old, row); });
    task.setName(name);
    if (mDocumentView)
        mDocumentView->taskNameChangedForRow(row);
}

void CDocumentWindowController::undoSetTitle(const QString& name, unsigned row)
{
    // Must come before the selection changes: setRowSelectionRow clears the old selection, which
    // calls finishRename on the view. Aborting first discards the open edit instead.
    if (mDocumentView)
        mDocumentView->abortRename();
    setRowSelectionRow(row);
    setTitle(name, row);
}

// Keys of the document view.

bool CDocumentWindowController::toggleKeyInView(QKeyEvent* key)
{
    // The Enter key of the keypad arrives with KeypadModifier set, so that modifier is masked out.
    // Shift+Space, for one, still counts as modified and is left to the view.
    const bool toggleKey = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!toggleKey || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (cellSelected())
        actionToggleCompletionForCellSelection();
    else
        actionToggleCompletionForTaskSelection();
    // The key is used up even when the toggle only beeped, so the view does not act on it as well.
    return true;
}
