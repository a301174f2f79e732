/*
 * Keeps the set of selected rows and derives keyboard moves, range extension and scrolling from
 * it. The set is sorted, so its first and last elements are the top and bottom of the selection.
 * Most changes go through addRowSelectionRow and clearRowSelection, which tell the view;
 * setRowSelection replaces the set silently. Adding a row clears the cell selection.
 */
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CModel.h"
#include "trevance/views/DocumentViewOperations.h"

#include <algorithm>

// Does not notify the view; the caller does that if needed. The argument must not be mRowSelection
// itself, which is emptied before the argument is read.
void CDocumentWindowController::setRowSelection(const RowSelection& rows)
{
    clearCellSelection();
    const unsigned rowCount = mModel.rowCount();
    mRowSelection.clear();
    for (unsigned row : rows) {
        if (row >= rowCount)
            break; // the set is sorted: every later row is outside too
        mRowSelection.insert(row);
    }
}

void CDocumentWindowController::addRowSelectionRow(unsigned row)
{
    // Rejects kNoUnsignedIndex too when the model is empty, so the extend methods can pass it on
    // untested.
    if (row >= mModel.rowCount() || rowSelectionContainsRow(row))
        return;
    clearCellSelection();
    mRowSelection.insert(row);
    if (mDocumentView)
        mDocumentView->rowSelectionChanged();
}

void CDocumentWindowController::removeRowSelectionRow(unsigned row)
{
    if (mRowSelection.erase(row) != 0 && mDocumentView)
        mDocumentView->rowSelectionChanged();
}

void CDocumentWindowController::toggleRowSelectionRow(unsigned row)
{
    if (rowSelectionContainsRow(row))
        removeRowSelectionRow(row);
    else
        addRowSelectionRow(row);
}

void CDocumentWindowController::clearRowSelection()
{
    if (mRowSelection.empty())
        return;
    // A rename is finished while its row is still selected; only then is the set emptied.
    if (mDocumentView)
        mDocumentView->finishRename();
    mRowSelection.clear();
    if (mDocumentView)
        mDocumentView->rowSelectionChanged();
}

// A row outside the model leaves nothing selected, because the clearing has already happened.
void CDocumentWindowController::setRowSelectionRow(unsigned row)
{
    clearRowSelection();
    addRowSelectionRow(row);
}

void CDocumentWindowController::clearSelection()
{
    clearRowSelection();
    clearCellSelection();
}

void CDocumentWindowController::selectAllRows()
{
    const unsigned rowCount = mModel.rowCount();
    for (unsigned row = 0; row < rowCount; ++row)
        addRowSelectionRow(row);
    if (mDocumentView)
        mDocumentView->makeTasksViewFirstResponder();
}

bool CDocumentWindowController::rowSelectionExtremaLow(int& low, int& high) const
{
    if (mRowSelection.empty())
        return false;
    low = static_cast<int>(*mRowSelection.begin());
    high = static_cast<int>(*mRowSelection.rbegin());
    return true;
}

unsigned CDocumentWindowController::firstRowSelected() const
{
    return mRowSelection.empty() ? trevance::kNoUnsignedIndex : *mRowSelection.begin();
}

unsigned CDocumentWindowController::nextRowIndexDown() const
{
    const unsigned rowCount = mModel.rowCount();
    if (rowCount == 0)
        return trevance::kNoUnsignedIndex;
    if (mRowSelection.empty())
        return 0;
    // Stops at the last row: with 10 rows and row 9 selected, min(10, 9) stays at 9.
    return std::min(*mRowSelection.rbegin() + 1, rowCount - 1);
}

unsigned CDocumentWindowController::nextRowIndexUp() const
{
    if (mModel.rowCount() == 0)
        return trevance::kNoUnsignedIndex;
    if (mRowSelection.empty())
        return 0;
    const unsigned low = *mRowSelection.begin();
    return low > 0 ? low - 1 : 0;
}

void CDocumentWindowController::moveRowSelectionDown()
{
    // The target is worked out from the old selection before setRowSelectionRow clears it.
    if (const unsigned row = nextRowIndexDown(); row != trevance::kNoUnsignedIndex)
        setRowSelectionRow(row);
}

void CDocumentWindowController::moveRowSelectionUp()
{
    if (const unsigned row = nextRowIndexUp(); row != trevance::kNoUnsignedIndex)
        setRowSelectionRow(row);
}

void CDocumentWindowController::extendRowSelectionDown()
{
    addRowSelectionRow(nextRowIndexDown());
}

void CDocumentWindowController::extendRowSelectionUp()
{
    addRowSelectionRow(nextRowIndexUp());
}

// Fills the rows between the selection and the given row without removing any. With 2 and 5
// selected, row 8 selects 2 to 8 and row 0 selects 0 to 5. Row 3 adds only row 3, and 5 stays.
// With no selection the range starts at row 0.
void CDocumentWindowController::extendRowSelectionToRow(unsigned row)
{
    if (row >= mModel.rowCount())
        return;
    unsigned first = 0;
    unsigned last = row;
    if (!mRowSelection.empty()) {
        const unsigned low = *mRowSelection.begin();
        const unsigned high = *mRowSelection.rbegin();
        if (row < low) {
            first = row;
            last = high;
        } else {
            first = low;
        }
    }
    for (unsigned index = first; index <= last; ++index)
        addRowSelectionRow(index);
}

// Call this after the model has gained the row, as setRowSelection drops rows beyond the row
// count. With rows 1 and 3 selected, an insertion at 2 gives 1 and 4.
void CDocumentWindowController::rowInsertedAtIndex(unsigned index)
{
    RowSelection shifted;
    for (unsigned row : mRowSelection)
        shifted.insert(row >= index ? row + 1 : row);
    setRowSelection(shifted);
}

void CDocumentWindowController::revealRowSelectionBottom()
{
    if (!mRowSelection.empty())
        revealRow(*mRowSelection.rbegin());
}

void CDocumentWindowController::revealRowSelectionTop()
{
    if (!mRowSelection.empty())
        revealRow(*mRowSelection.begin());
}

void CDocumentWindowController::revealRowSelection()
{
    // The top goes last, so it has the final say when both ends cannot be in view together.
    revealRowSelectionBottom();
    revealRowSelectionTop();
}
