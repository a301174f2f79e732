/*
 * Implements a document that owns its window controllers and its undo manager, and ties saving,
 * reverting and closing together. The edited state comes from the undo manager: a change signal
 * compares the current position with the saved one, and a successful load or save marks a new
 * saved position. Questions and save panels are sheets that answer through callbacks, so closing
 * runs as a chain: question, optional save, then the completion with the outcome. These callbacks
 * hold a guarded pointer, since the document may be gone when the answer comes.
 */
#include "platform/document/Document.h"

#include "platform/document/DocumentController.h"
#include "platform/document/WindowController.h"
#include "platform/files/AtomicFileWrite.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/AssertionHandler.h"
#include "platform/services/FilePanelService.h"
#include "platform/undo/UndoManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

QString quoted(const QString& name)
{
    return QStringLiteral("\u201C%1\u201D").arg(name);
}

Alert unsavedChangesQuestion(const QString& displayName)
{
    Alert alert;
    alert.style = AlertStyle::Warning;
    alert.title =
        QStringLiteral("Do you want to save the changes you made in the document %1?").arg(quoted(displayName));
    alert.message = QStringLiteral("Your changes will be lost if you don't save them.");
    alert.defaultButton = QStringLiteral("Save");
    alert.alternateButton = QStringLiteral("Cancel");
    alert.otherButton = QStringLiteral("Don't Save");
    return alert;
}

Alert revertQuestion(const QString& displayName)
{
    Alert alert;
    alert.style = AlertStyle::Warning;
    alert.title = QStringLiteral("Do you want to revert to the most recently saved version of the document %1?")
                      .arg(quoted(displayName));
    alert.message = QStringLiteral("Your current changes will be lost.");
    alert.defaultButton = QStringLiteral("Revert");
    alert.alternateButton = QStringLiteral("Cancel");
    return alert;
}

// Reads a whole regular file of at most maximumSize bytes; devices and pipes are refused, since
// they may never end, and a larger file before any of it is read.
Result<QByteArray> readRegularFile(const QString& path, qint64 maximumSize)
{
    const QFileInfo info(path);
    QFile file(path);
    // A path that does not exist passes this check, so that open() below supplies the error text.
    if (info.exists() && !info.isFile())
        return Result<QByteArray>::failure(info.isDir() ? QStringLiteral("It is a folder.")
                                                        : QStringLiteral("It is not a regular file."));
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(file.errorString());
    const auto tooLarge = [&](qint64 size) {
        const QLocale locale = QLocale::system();
        return Result<QByteArray>::failure(
            QStringLiteral("It is %1, larger than the %2 a document can be.")
                .arg(locale.formattedDataSize(size), locale.formattedDataSize(maximumSize)));
    };
    // The size of what was opened, not of what the path named a moment before.
    if (file.size() > maximumSize)
        return tooLarge(file.size());
    // A file that grows while it is read is read to its end or one byte past the bound, and then
    // refused.
    QByteArray data = file.read(file.size() + 1);
    // Steps are at most 1 MiB and the last is cut to one byte past the bound: with a bound of 100
    // and 90 bytes held, 11 more are asked for, and 101 is enough to refuse the file.
    while (file.error() == QFileDevice::NoError && !file.atEnd() && data.size() <= maximumSize)
        data += file.read(std::min<qint64>(qint64{1} << 20, maximumSize + 1 - data.size()));
    if (file.error() != QFileDevice::NoError)
        return Result<QByteArray>::failure(file.errorString());
    if (data.size() > maximumSize)
        return tooLarge(data.size());
    return data;
}

// Runs the save and tells its outcome to the completion, also when the save throws: whoever
// waits for the outcome (a close, the quit review) must hear it.
template <typename Save> void saveReportingTo(const Document::Completion& didSave, Save&& save)
{
    bool saved = false;
    try {
        saved = save();
    } catch (...) {
        if (didSave)
            didSave(false);
        throw;
    }
    // Outside the try block, so a completion that throws is not called a second time with false.
    if (didSave)
        didSave(saved);
}

} // namespace

Document::Document(QObject* parent) : QObject(parent), mUndoManager(std::make_unique<UndoManager>())
{
    // The edited flag is updated through this signal, so a change that does not go through the
    // undo manager leaves it alone.
    connect(mUndoManager.get(), &UndoManager::changed, this, &Document::undoStateChanged);
}

Document::~Document()
{
    // The windows go before the undo manager, whose closures their views may hold.
    mWindowControllers.clear();
}

QString Document::fileName() const
{
    return mFileName;
}

void Document::setFileName(const QString& path)
{
    // Stored absolute and cleaned, so that two spellings of one path compare equal: from /home/u,
    // "x/../a.txt" becomes "/home/u/a.txt". An empty path stays empty and means untitled.
    const QString absolute = path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (absolute == mFileName)
        return;
    mFileName = absolute;
    synchronizeWindowTitles();
    emit displayNameChanged();
}

QString Document::fileType() const
{
    return mFileType;
}

void Document::setFileType(const QString& type)
{
    mFileType = type;
}

QString Document::displayName() const
{
    // The file's name wins over the number. Without a file, 0 and 1 give plain "Untitled" and 3
    // gives "Untitled 3".
    if (!mFileName.isEmpty())
        return QFileInfo(mFileName).fileName();
    if (mUntitledNumber > 1)
        return QStringLiteral("Untitled %1").arg(mUntitledNumber);
    return QStringLiteral("Untitled");
}

int Document::untitledNumber() const
{
    return mUntitledNumber;
}

void Document::setUntitledNumber(int number)
{
    if (number == mUntitledNumber)
        return;
    mUntitledNumber = number;
    // The number shows only while there is no file name, so otherwise no title changes.
    if (mFileName.isEmpty()) {
        synchronizeWindowTitles();
        emit displayNameChanged();
    }
}

UndoManager* Document::undoManager() const
{
    return mUndoManager.get();
}

bool Document::isDocumentEdited() const
{
    return mEdited;
}

void Document::undoStateChanged()
{
    // Counted before the early return: saveFailedSinceLastChange() needs a new number even for a
    // change that leaves the edited flag as it was.
    ++mChangeCount;
    // Undoing back to the saved position makes the document unedited again.
    const bool edited = !mUndoManager->isAtSavedPosition();
    if (edited == mEdited)
        return;
    mEdited = edited;
    synchronizeWindowTitles();
    emit documentEditedChanged(edited);
}

Result<void> Document::writeToFile(const QString& path, const QString& type)
{
    // The bytes are complete before the file is touched, so a failed conversion leaves the old
    // file as it was.
    const Result<QByteArray> data = dataRepresentationOfType(type);
    if (!data.ok()) {
        Error error = data.error();
        if (error.message.isEmpty())
            error.message = QStringLiteral("Its contents could not be written.");
        return error;
    }
    // Never written over the file in place: a failure half-way would destroy it.
    return writeFileAtomically(path, data.value());
}

qint64 Document::maximumFileSize() const
{
    // 1 << 30 is 1,073,741,824 bytes, or 1 GiB; readFromFile() refuses a file larger than this
    // method's result.
    return qint64{1} << 30;
}

Result<void> Document::readFromFile(const QString& path, const QString& type)
{
    const Result<QByteArray> data = readRegularFile(path, maximumFileSize());
    Result<void> loaded = data.ok() ? Result<void>::success() : Result<void>(data.error());
    if (data.ok()) {
        // Loading must not leave undoable steps. Registration has to be turned on again when the
        // loader throws as well, or later edits could not be undone.
        mUndoManager->disableUndoRegistration();
        try {
            loaded = loadDataRepresentation(data.value(), type);
        } catch (...) {
            mUndoManager->enableUndoRegistration();
            throw;
        }
        mUndoManager->enableUndoRegistration();
    }
    // Both an unreadable file and rejected content end here, before the file type, the undo
    // actions and the saved position are changed.
    if (!loaded.ok()) {
        Error error = loaded.error();
        if (error.message.isEmpty())
            error.message = QStringLiteral("It is not in a format this application can read.");
        return error;
    }
    mFileType = type;
    // The old actions refer to the replaced content. They go first, so that the empty history is
    // what gets marked as saved.
    mUndoManager->removeAllActions();
    mUndoManager->markSavedPosition();
    mFailedSaveAtChange.reset();
    return loaded;
}

Result<void> Document::revertToSavedFromFile(const QString& path, const QString& type)
{
    return readFromFile(path, type);
}

void Document::makeWindowControllers()
{
}

void Document::addWindowController(std::unique_ptr<WindowController> controller)
{
    PLATFORM_ASSERT(controller != nullptr, "Document",
                    QStringLiteral("addWindowController called without a controller"));
    WindowController* added = controller.get();
    mWindowControllers.push_back(std::move(controller));
    added->setDocument(this);
}

void Document::removeWindowController(WindowController* controller)
{
    const auto found = std::find_if(mWindowControllers.begin(), mWindowControllers.end(),
                                    [controller](const auto& owned) { return owned.get() == controller; });
    if (found == mWindowControllers.end())
        return;
    // Taken out of the list before close(), so that calls back into the document during it no
    // longer find this controller. An unknown controller was ignored above.
    std::unique_ptr<WindowController> removed = std::move(*found);
    mWindowControllers.erase(found);
    removed->close();
    removed->setDocument(nullptr);
    // It may be running one of its own handlers now.
    removed.release()->deleteLater();
}

QList<WindowController*> Document::windowControllers() const
{
    QList<WindowController*> controllers;
    for (const auto& controller : mWindowControllers)
        controllers.append(controller.get());
    return controllers;
}

void Document::windowControllerDidLoadNib(WindowController*)
{
}

void Document::showWindows()
{
    for (WindowController* controller : windowControllers())
        controller->showWindow();
}

QWidget* Document::windowForSheet() const
{
    // Only a window that is already loaded can carry the sheet; the first such controller wins.
    // With none loaded the result is null.
    for (const auto& controller : mWindowControllers)
        if (controller->isWindowLoaded())
            return controller->window();
    return nullptr;
}

void Document::saveDocument()
{
    saveDocumentWithDelegate({});
}

void Document::saveDocumentAs()
{
    runModalSavePanelForSaveOperation(SaveOperation::SaveAs, {});
}

void Document::saveDocumentTo()
{
    runModalSavePanelForSaveOperation(SaveOperation::SaveTo, {});
}

void Document::saveDocumentWithDelegate(Completion didSave)
{
    // An untitled document has no path to write to, so the completion travels on to the Save As
    // panel and hears its outcome from there; the other path reports before this method returns.
    if (mFileName.isEmpty()) {
        runModalSavePanelForSaveOperation(SaveOperation::SaveAs, std::move(didSave));
        return;
    }
    saveReportingTo(didSave, [this] { return saveToFile(mFileName, SaveOperation::Save); });
}

QString Document::requiredExtension() const
{
    const DocumentController* controller =
        mController ? mController.data() : DocumentController::sharedDocumentController();
    const QStringList extensions = controller->fileExtensionsFromType(mFileType);
    return extensions.isEmpty() ? QString() : extensions.first();
}

void Document::runModalSavePanelForSaveOperation(SaveOperation operation, Completion didSave)
{
    const DocumentController* controller =
        mController ? mController.data() : DocumentController::sharedDocumentController();
    SavePanelOptions options;
    options.title = operation == SaveOperation::SaveTo ? QStringLiteral("Save To") : QStringLiteral("Save As");
    options.nameFilter = controller->nameFilterForType(mFileType);
    options.requiredSuffix = requiredExtension();
    // The panel starts at the current file; an untitled document offers its display name with the
    // suffix and names no folder.
    if (!mFileName.isEmpty()) {
        options.directory = QFileInfo(mFileName).absolutePath();
        options.suggestedName = QFileInfo(mFileName).fileName();
    } else {
        options.suggestedName = FilePanelService::fileNameWithRequiredSuffix(displayName(), options.requiredSuffix);
    }
    QPointer<Document> self(this);
    FilePanelService::current().beginSavePanelSheet(
        options, windowForSheet(), [self, operation, didSave = std::move(didSave)](std::optional<QString> path) {
            if (!self)
                return;
            // A cancelled panel gives no path, and the completion then hears false just as after a
            // failed save.
            saveReportingTo(didSave, [&] { return path && self->saveToFile(*path, operation); });
        });
}

bool Document::saveToFile(const QString& path, SaveOperation operation)
{
    // A failed write changes neither the name nor the saved position, so unsaved changes still
    // count as unsaved.
    if (const Result<void> written = writeToFile(path, mFileType); !written.ok()) {
        mFailedSaveAtChange = mChangeCount;
        presentError(QStringLiteral("The document %1 could not be saved.").arg(quoted(displayName())), written.error());
        return false;
    }
    // Save To only writes a copy: the document keeps its name and its edited state, and
    // documentSaved() is not emitted.
    if (operation == SaveOperation::SaveTo)
        return true;
    if (operation == SaveOperation::SaveAs)
        setFileName(path);
    mUndoManager->markSavedPosition();
    mFailedSaveAtChange.reset();
    if (operation == SaveOperation::SaveAs && mController)
        mController->noteNewRecentDocument(this);
    emit documentSaved();
    return true;
}

bool Document::saveFailedSinceLastChange() const
{
    // After a failure at change 7 this holds until change 8 comes, or a successful save or load
    // clears it.
    return mFailedSaveAtChange && *mFailedSaveAtChange == mChangeCount;
}

void Document::presentError(const QString& title, const Error& error)
{
    if (error.alreadyShown)
        return;
    Alert alert;
    alert.style = AlertStyle::Warning;
    alert.title = title;
    alert.message = error.message;
    beginAlertSheet(alert, windowForSheet(), {});
}

void Document::revertDocumentToSaved()
{
    if (mFileName.isEmpty())
        return;
    QPointer<Document> self(this);
    beginAlertSheet(revertQuestion(displayName()), windowForSheet(), [self](AlertResponse response) {
        if (!self || response != AlertResponse::Default)
            return;
        // Uses the name and type as they are when the answer comes, not when the question was
        // asked.
        const Result<void> reverted = self->revertToSavedFromFile(self->mFileName, self->mFileType);
        if (!reverted.ok())
            self->presentError(
                QStringLiteral("The document %1 could not be reverted.").arg(quoted(self->displayName())),
                reverted.error());
    });
}

void Document::canCloseDocumentWithDelegate(Completion shouldClose)
{
    // With nothing to lose, the answer comes before this method returns; otherwise it waits for
    // the alert. Callers must cope with both.
    if (!isDocumentEdited()) {
        if (shouldClose)
            shouldClose(true);
        return;
    }
    QPointer<Document> self(this);
    beginAlertSheet(unsavedChangesQuestion(displayName()), windowForSheet(),
                    [self, shouldClose = std::move(shouldClose)](AlertResponse response) mutable {
                        if (!self)
                            return;
                        switch (response) {
                        case AlertResponse::Default:
                            // Saving decides the answer: a failed save or a cancelled panel gives
                            // false, so the document stays open and the changes are kept.
                            self->saveDocumentWithDelegate(std::move(shouldClose));
                            return;
                        case AlertResponse::Other:
                            if (shouldClose)
                                shouldClose(true);
                            return;
                        case AlertResponse::Alternate:
                            break;
                        }
                        if (shouldClose)
                            shouldClose(false);
                    });
}

void Document::shouldCloseWindowController(WindowController* controller, Completion closed)
{
    // With two windows and a controller that does not close the document, only that window goes,
    // with no question asked, and one remains. The last window takes the document with it, so the
    // question about unsaved changes comes first.
    const bool closesDocument = controller->shouldCloseDocument() || mWindowControllers.size() <= 1;
    if (!closesDocument) {
        removeWindowController(controller);
        if (closed)
            closed(true);
        return;
    }
    QPointer<Document> self(this);
    canCloseDocumentWithDelegate([self, closed = std::move(closed)](bool shouldClose) {
        if (self && shouldClose)
            self->close();
        if (closed)
            closed(self && shouldClose);
    });
}

void Document::close()
{
    if (mClosed)
        return;
    // Set first, so that a close() that comes back through a window controller returns at once.
    mClosed = true;
    for (const auto& controller : mWindowControllers)
        controller->close();
    // Kept last: nothing after it needs the document once the controller has let it go.
    if (mController)
        mController->removeDocument(this);
}

bool Document::isClosed() const
{
    return mClosed;
}

void Document::synchronizeWindowTitles()
{
    for (const auto& controller : mWindowControllers)
        controller->synchronizeWindowTitleWithDocumentName();
}

} // namespace platform
