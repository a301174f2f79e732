/*
 * Passes deletions and drops from the window on to its document, which does the work. Without a
 * CDocument the deletions do nothing and the drop reports false.
 */
#include "trevance/document/CDocument.h"
#include "trevance/document/CDocumentWindowController.h"

void CDocumentWindowController::doDelete()
{
    if (CDocument* owner = trevanceDocument())
        owner->actionDelete();
}

void CDocumentWindowController::deleteSelectedTasks()
{
    // False asks for deletion without copying, so this path is separate from doDelete, which runs
    // the document's own delete action.
    if (CDocument* owner = trevanceDocument())
        owner->deleteSelectedTasksCopying(false);
}

bool CDocumentWindowController::insertTasksFromPasteboardBeforeRowDeleteSelectionFirst(const QMimeData* data,
                                                                                       unsigned row,
                                                                                       bool deleteSelectionFirst)
{
    CDocument* owner = trevanceDocument();
    return owner && owner->dropFromMimeDataBeforeRow(data, row, deleteSelectionFirst);
}
