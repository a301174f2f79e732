#pragma once

#include "platform/geometry/NSGeometry.h"

class CDocumentWindowController;

namespace trevance {

// What the window controller asks of its document view: redraws, scrolling, focus, the rename
// in place and the layout. Rows and columns are model indexes; trevance::kNoUnsignedIndex means none,
// and every reveal, display and redraw operation does nothing for it.
class DocumentViewOperations {
public:
    virtual ~DocumentViewOperations() = default;

    virtual void setController(CDocumentWindowController* controller) = 0;

    // True while a task name is being edited in place.
    virtual bool isBusy() const = 0;
    // Drops an edit in progress.
    virtual void abortRename() = 0;
    // Commits an edit in progress.
    virtual void finishRename() = 0;
    virtual void initiateRenameForSelectedRow() = 0;

    virtual void setMainGridViewNeedsDisplay() = 0;
    // Redraws the old cell and the controller's current selected cell.
    virtual void cellSelectionChangedWithOldRowOldColumn(unsigned oldRow, unsigned oldColumn) = 0;
    virtual void mainGridChangedInRow(unsigned row) = 0;
    virtual void taskNameChangedForRow(unsigned row) = 0;
    virtual void rowSelectionChanged() = 0;

    virtual void revealRow(unsigned row) = 0;
    virtual void revealRowColumn(unsigned row, unsigned column) = 0;
    virtual void revealColumn(unsigned column) = 0;
    // Scrolls so that the column stands about two thirds of the way across the visible days.
    virtual void displayColumn(unsigned column) = 0;
    virtual void scrollToY(float y) = 0;

    virtual void makeMainViewFirstResponder() = 0;
    virtual void makeTasksViewFirstResponder() = 0;

    virtual void setHorizontalSplitterToIdeal() = 0;
    virtual void setVerticalSplitterToIdeal() = 0;
    // The window size that shows the task column, every row and 20 day columns.
    virtual NSSize idealWindowSizeForDefaultFrame(const NSRect& defaultFrame) = 0;

protected:
    DocumentViewOperations() = default;
    DocumentViewOperations(const DocumentViewOperations&) = default;
    DocumentViewOperations& operator=(const DocumentViewOperations&) = default;
};

} // namespace trevance
