/*
 * Keeps the selected day cell of a document window and moves it by single steps, by target range
 * or to a date. The moves end in setSelectedCellRow, which reveals the cell, gives up the row
 * selection and tells the view what changed. Questions about the cell first check that it still
 * lies in the model, since they go on to read its task and date. View calls are skipped while
 * there is no view, so the selection works without one.
 */
#include "trevance/document/CDocumentWindowController.h"

#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "platform/services/Beep.h"
#include "trevance/model/CGlobal.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/sheets/CTargetRangeSheetController.h"
#include "trevance/views/DocumentViewOperations.h"

#include <optional>

// The model is held by reference and not owned, so it has to outlive the controller.
CDocumentWindowController::CDocumentWindowController(CModel& model, QObject* parent) : mModel(model)
{
    setParent(parent);
    addWindowActions();
}

CDocumentWindowController::~CDocumentWindowController()
{
    forgetCommands();
}

void CDocumentWindowController::windowDidLoad()
{
    // Set directly rather than through clearCellSelection, which would notify a view that has not
    // been given its controller yet.
    mSelectedCellRow = trevance::kNoIndex;
    mSelectedCellColumn = trevance::kNoIndex;
    mModel.updateForCurrentDate();
    if (mDocumentView) {
        mDocumentView->setController(this);
        mDocumentView->setHorizontalSplitterToIdeal();
        mDocumentView->setVerticalSplitterToIdeal();
    }
    controllerGridSizeChanged();
    // Restoring the frame and jumping to today are left to the first window() request, which looks
    // at this flag.
    mNeedsSetup = true;
}

bool CDocumentWindowController::isBusy() const
{
    return mDocumentView && mDocumentView->isBusy();
}

void CDocumentWindowController::setMainGridViewNeedsDisplay()
{
    if (mDocumentView)
        mDocumentView->setMainGridViewNeedsDisplay();
}

void CDocumentWindowController::scrollToY(float y)
{
    if (mDocumentView)
        mDocumentView->scrollToY(y);
}

void CDocumentWindowController::revealRow(unsigned row)
{
    if (mDocumentView)
        mDocumentView->revealRow(row);
}

void CDocumentWindowController::initiateRenameForSelectedRow()
{
    if (mDocumentView)
        mDocumentView->initiateRenameForSelectedRow();
}

void CDocumentWindowController::controllerGridSizeChanged()
{
    mModel.gridSizeChanged();
}

bool CDocumentWindowController::selectedCellInModel() const
{
    // A stored cell can lie beyond the model once rows or columns have gone, so cellSelected()
    // alone does not permit a task lookup.
    return cellSelected() && cellRow() < mModel.rowCount() && cellColumn() < mModel.columnCount();
}

void CDocumentWindowController::setSelectedCellRow(unsigned row, unsigned column)
{
    // The conversion to signed also turns an unsigned index beyond the int range into no index.
    // Nothing here compares the cell with the model's size.
    const bool valid =
        trevance::signedIndex(row) != trevance::kNoIndex && trevance::signedIndex(column) != trevance::kNoIndex;
    if (valid) {
        // Comes before the test for an unchanged cell, so selecting the same cell again still
        // scrolls it back into view.
        if (mDocumentView)
            mDocumentView->revealRowColumn(row, column);
        if (cellSelected() && row == cellRow() && column == cellColumn())
            return;
    } else {
        // One missing index clears both, so row 4 without a column is stored as no cell at all,
        // never as half a cell.
        row = trevance::kNoUnsignedIndex;
        column = trevance::kNoUnsignedIndex;
        if (!cellSelected())
            return;
    }
    // Only a real cell displaces the row selection; clearing the cell leaves selected rows alone.
    if (valid)
        clearRowSelection();
    // Read before the fields are overwritten, because the view is told the old position and can
    // ask for the new one.
    const unsigned oldRow = cellRow();
    const unsigned oldColumn = cellColumn();
    mSelectedCellRow = trevance::signedIndex(row);
    mSelectedCellColumn = trevance::signedIndex(column);
    if (mDocumentView)
        mDocumentView->cellSelectionChangedWithOldRowOldColumn(oldRow, oldColumn);
}

void CDocumentWindowController::moveCellSelectionRight()
{
    // With 10 columns, column 8 moves to 9, and column 9 stays because 9 + 1 is not below 10.
    if (selectedCellInModel() && cellColumn() + 1 < mModel.columnCount())
        setSelectedCellRow(cellRow(), cellColumn() + 1);
}

void CDocumentWindowController::moveCellSelectionLeft()
{
    // The test for 0 also keeps the unsigned subtraction from wrapping round to a huge column.
    if (selectedCellInModel() && cellColumn() > 0)
        setSelectedCellRow(cellRow(), cellColumn() - 1);
}

void CDocumentWindowController::moveCellSelectionDown()
{
    if (selectedCellInModel() && cellRow() + 1 < mModel.rowCount())
        setSelectedCellRow(cellRow() + 1, cellColumn());
}

void CDocumentWindowController::moveCellSelectionUp()
{
    if (selectedCellInModel() && cellRow() > 0)
        setSelectedCellRow(cellRow() - 1, cellColumn());
}

void CDocumentWindowController::moveCellSelectionToNextTargetRange()
{
    if (!selectedCellInModel()) {
        platform::beep();
        return;
    }
    // The dereference relies on the check above having placed the row inside the model.
    const CTask& task = *mModel.taskAtIndex(cellRow());
    const std::optional<CFixedDate> date = task.dateOfTargetRangeAfterDate(mModel.dateForColumn(cellColumn()));
    if (!date) {
        platform::beep();
        return;
    }
    jumpToDate(*date);
}

void CDocumentWindowController::moveCellSelectionToPreviousTargetRange()
{
    // Column 0 is the model's earliest date, so no column lies before it to jump to.
    if (!selectedCellInModel() || cellColumn() == 0) {
        platform::beep();
        return;
    }
    const CTask& task = *mModel.taskAtIndex(cellRow());
    const std::optional<CFixedDate> date = task.dateOfTargetRangePriorToDate(mModel.dateForColumn(cellColumn()));
    if (!date) {
        platform::beep();
        return;
    }
    jumpToDate(*date);
}

void CDocumentWindowController::jumpToToday()
{
    jumpToDate(CGlobal::sharedGlobal().currentDate());
}

// The row is settled before the cell is set, since setting it clears the row selection. With rows
// 3 and 5 selected the cell lands in row 3; with a cell in row 7 of a model that now has 5 rows it
// lands in row 0.
void CDocumentWindowController::jumpToDate(const CFixedDate& date)
{
    unsigned row = trevance::kNoUnsignedIndex;
    if (rowsSelected())
        row = firstRowSelected();
    else if (cellSelected())
        row = cellRow();
    // A row that is no longer in the model falls back to the first one.
    if (row >= mModel.rowCount())
        row = mModel.rowCount() > 0 ? 0 : trevance::kNoUnsignedIndex;

    // Scrolls on its own account because a model without tasks gives no cell to reveal, yet the
    // date's column should still show.
    displayDate(date);
    // A date without a column arrives as no index and clears the cell, while selected rows stay
    // selected.
    setSelectedCellRow(row, trevance::unsignedIndex(mModel.columnForDate(date)));
    if (mDocumentView)
        mDocumentView->makeMainViewFirstResponder();
}

void CDocumentWindowController::displayDate(const CFixedDate& date)
{
    const unsigned column = trevance::unsignedIndex(mModel.columnForDate(date));
    if (column != trevance::kNoUnsignedIndex && mDocumentView)
        mDocumentView->displayColumn(column);
}

void CDocumentWindowController::selectTaskForCellSelection()
{
    if (!selectedCellInModel())
        return;
    const unsigned row = cellRow();
    revealRow(row);
    // Takes the place of the cell selection, as rows and a cell are never selected together.
    setRowSelectionRow(row);
    if (mDocumentView)
        mDocumentView->makeTasksViewFirstResponder();
}

bool CDocumentWindowController::selectedCellIsEligibleForTargetRange() const
{
    return selectedCellInModel() && mModel.taskAtIndex(cellRow())->includesDate(mModel.dateForColumn(cellColumn()));
}

bool CDocumentWindowController::selectedCellHasTargetRange() const
{
    if (!selectedCellInModel())
        return false;
    const CTask& task = *mModel.taskAtIndex(cellRow());
    const CFixedDate date = mModel.dateForColumn(cellColumn());
    // A day the task does not include answers false before its target ranges are consulted.
    return task.includesDate(date) && task.hasTargetRangeForDate(date);
}

bool CDocumentWindowController::firstCellInTaskSelected() const
{
    return selectedCellInModel()
        && mModel.taskAtIndex(cellRow())->startDate().isEqualToDate(mModel.dateForColumn(cellColumn()));
}
