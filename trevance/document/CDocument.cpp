/*
 * Builds a document around its model and ties it to its file data, its window controller and the
 * menu. Loading fills the existing model in place and keeps the window frame found in the data;
 * saving puts the model and the current frame together again. The constructor registers the menu
 * commands as actions, many paired with a validator that reads the document's state when asked.
 * The window controller belongs to another owner and may be missing, so it is tested before use.
 */
#include "trevance/document/CDocument.h"

#include "platform/actions/MenuItemState.h"
#include "platform/document/DocumentController.h"
#include "platform/document/SavedFrame.h"
#include "platform/services/Beep.h"
#include "platform/undo/UndoManager.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/document/DocumentFile.h"
#include "trevance/model/CModel.h"
#include "trevance/model/DocumentLimits.h"
#include "trevance/sheets/CNewTaskSheetController.h"
#include "trevance/sheets/CTaskStartDateSheetController.h"
#include "trevance/views/DocumentViewOperations.h"

#include <QWidget>

CDocument::CDocument() : mModel(std::make_unique<CModel>())
{
    undoManager()->setLevelsOfUndo(50);
    addCommands();
}

CDocument::~CDocument()
{
    // A sheet still running goes now, without calling back.
    delete mNewTaskSheetController.release();
    // release() goes round the DeleteLater deleter, so the sheet is destroyed here and now. It
    // also empties the member first, so taskStartDateSheetController() already answers null while
    // the sheet's destructor runs.
    delete mTaskStartDateSheetController.release();
    // The window and its views go while the model they show still exists.
    if (mWindowController) {
        // The members, mModel among them, are destroyed after this body and the base class later
        // still. Left to that order, the views would outlast the model they refer to.
        mWindowController->setDocumentView(nullptr);
        mWindowController->setWindow(nullptr);
    }
}

platform::DocumentType CDocument::documentType()
{
    return {CModel::sDocumentTypeName, {sDocumentExtension}, [] { return std::make_unique<CDocument>(); }};
}

void CDocument::registerDocumentType(platform::DocumentController& controller)
{
    controller.registerDocumentType(documentType());
}

CDocumentWindowController* CDocument::windowController() const
{
    return mWindowController.data();
}

void CDocument::setActionName(const QString& name)
{
    undoManager()->setActionName(name);
}

bool CDocument::isBusy() const
{
    return mWindowController && mWindowController->isBusy();
}

void CDocument::commitEditing()
{
    if (mWindowController && mWindowController->documentView())
        mWindowController->documentView()->finishRename();
}

platform::Result<QByteArray> CDocument::dataRepresentationOfType(const QString& type)
{
    // The frame read from the file is the fallback. A document saved before its window is loaded
    // thus keeps its stored frame instead of losing it.
    std::optional<QString> frame = mWindowFrameStringToRestore;
    if (mWindowController && mWindowController->isWindowLoaded())
        frame = platform::stringWithSavedFrame(mWindowController->window());
    return trevance::documentData(*mModel, type, frame);
}

qint64 CDocument::maximumFileSize() const
{
    return trevance::kMaximumDocumentFileSize;
}

platform::Result<void> CDocument::loadDataRepresentation(const QByteArray& data, const QString& type)
{
    // On failure the method returns before the grid or the stored frame is touched, so the earlier
    // frame stays.
    platform::Result<std::optional<QString>> read = trevance::readDocumentData(*mModel, data, type, windowForSheet());
    if (!read.ok())
        return read.error();
    if (mWindowController)
        mWindowController->controllerGridSizeChanged();
    // Assigned even when the file held no frame, so that a frame from an earlier load does not
    // linger.
    setWindowFrameStringToRestore(std::move(read).value());
    return platform::Result<void>::success();
}

// The selection is dropped before the file is read, so it stays cleared even when the revert
// fails. The update for the current day and the redraw follow after a successful read.
platform::Result<void> CDocument::revertToSavedFromFile(const QString& path, const QString& type)
{
    // The selected rows and cell may not exist in the file's tasks.
    if (mWindowController)
        mWindowController->clearSelection();
    platform::Result<void> reverted = Document::revertToSavedFromFile(path, type);
    if (!reverted.ok())
        return reverted;
    // As when the document opened: the file's tasks grow to the current day.
    mModel->updateForCurrentDate();
    if (mWindowController)
        mWindowController->setMainGridViewNeedsDisplay();
    return reverted;
}

void CDocument::makeWindowControllers()
{
    auto controller = std::make_unique<CDocumentWindowController>(*mModel);
    // The plain pointer is taken before the move, which leaves the local unique_ptr empty. The
    // controller keeps working on *mModel, so the model has to outlive its window's views; the
    // destructor sees to that.
    mWindowController = controller.get();
    addWindowController(std::move(controller));
}

bool CDocument::hasTasks() const
{
    return mModel->tasksCount() > 0;
}

bool CDocument::rowsSelected() const
{
    return mWindowController && mWindowController->rowsSelected();
}

// The single way for the commands to report a changed number of rows or days. With a window the
// controller does the recomputing; without one the model is told directly, so documents without a
// window work too.
void CDocument::gridSizeChanged()
{
    if (mWindowController)
        mWindowController->controllerGridSizeChanged();
    else
        mModel->gridSizeChanged();
}

void CDocument::addCommands()
{
    using platform::MenuItemState;
    const auto whenRowsSelected = [this](MenuItemState&) { return rowsSelected(); };
    const auto whenNotBusy = [this](MenuItemState&) { return !isBusy(); };

    addAction(
        QStringLiteral("saveDocument"),
        [this](QObject*) {
            // The validator answers for the state of the menu item, while the action tests again
            // for a request that arrives regardless, and beeps instead of saving in the middle of
            // a rename.
            if (isBusy())
                platform::beep();
            else
                saveDocument();
        },
        whenNotBusy);
    addAction(
        QStringLiteral("saveDocumentAs"),
        [this](QObject*) {
            if (isBusy())
                platform::beep();
            else
                saveDocumentAs();
        },
        whenNotBusy);
    addAction(
        QStringLiteral("revertDocumentToSaved"), [this](QObject*) { revertDocumentToSaved(); },
        [this](MenuItemState&) { return !fileName().isEmpty() && isDocumentEdited(); });

    addAction(
        QStringLiteral("undo"),
        [this](QObject*) {
            if (undoManager()->canUndo())
                undoManager()->undo();
        },
        [this](MenuItemState& item) {
            // The validator also refreshes the title, because the text depends on the step that is
            // now on top. It does so even when it then answers false.
            item.title = undoManager()->undoMenuItemTitle();
            return undoManager()->canUndo();
        });
    addAction(
        QStringLiteral("redo"),
        [this](QObject*) {
            if (undoManager()->canRedo())
                undoManager()->redo();
        },
        [this](MenuItemState& item) {
            item.title = undoManager()->redoMenuItemTitle();
            return undoManager()->canRedo();
        });

    addAction(
        QStringLiteral("cut"), [this](QObject*) { actionCut(); }, whenRowsSelected);
    addAction(
        QStringLiteral("copy"), [this](QObject*) { internalCopy(); }, whenRowsSelected);
    addAction(
        QStringLiteral("paste"), [this](QObject*) { actionPaste(); },
        [](MenuItemState&) { return tasksOnPasteboard(); });
    addAction(
        QStringLiteral("delete"), [this](QObject*) { actionDelete(); }, whenRowsSelected);
    addAction(
        QStringLiteral("selectAll"), [this](QObject*) { selectAll(); }, [this](MenuItemState&) { return hasTasks(); });
    // Registered without a validator, since runNewTaskSheet refuses by itself when the window
    // cannot take a sheet.
    addAction(QStringLiteral("newTask"), [this](QObject*) { runNewTaskSheet(); });
    addAction(QStringLiteral("goToToday"), [this](QObject*) { goToToday(); });
    addTargetRangeCommands();
    addSortAndViewCommands();
}

// The three validators differ in what they ask of the selected cell. An eligible cell without a
// target range allows new and edit but not delete; one with a range allows edit and delete; the
// first cell of a task with a range allows edit alone, so a task's first range cannot be deleted
// from the menu.
void CDocument::addTargetRangeCommands()
{
    using platform::MenuItemState;
    // Forwarded to the window controller, which checks each again and names its undo steps.
    addAction(
        QStringLiteral("newTargetRange"),
        [this](QObject*) {
            if (mWindowController)
                mWindowController->newTargetRangeAtSelection();
        },
        [this](MenuItemState&) {
            return mWindowController && mWindowController->selectedCellIsEligibleForTargetRange()
                && !mWindowController->selectedCellHasTargetRange();
        });
    addAction(
        QStringLiteral("editTargetRange"),
        [this](QObject*) {
            if (mWindowController)
                mWindowController->editTargetRangeAtSelection();
        },
        [this](MenuItemState&) {
            return mWindowController && mWindowController->selectedCellIsEligibleForTargetRange();
        });
    addAction(
        QStringLiteral("deleteTargetRange"),
        [this](QObject*) {
            if (mWindowController)
                mWindowController->deleteTargetRangeAtSelection();
        },
        [this](MenuItemState&) {
            return mWindowController && mWindowController->selectedCellIsEligibleForTargetRange()
                && mWindowController->selectedCellHasTargetRange() && !mWindowController->firstCellInTaskSelected();
        });
}
