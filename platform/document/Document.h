#pragma once

#include "platform/services/Result.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

class DocumentController;
class UndoManager;
class WindowController;

// One open file or untitled document. Subclasses write and read their contents
// (dataRepresentationOfType, loadDataRepresentation) and make their windows
// (makeWindowControllers); the base class does the rest: saving (always atomically), reverting,
// closing with the question about unsaved changes, the edited mark in every window.
//
// Whether the document is edited follows its undo manager alone: it is edited while the undo
// manager's position differs from the position at the last save or read.
//
// The user's commands run asynchronously, since they may show sheets; a completion hears the
// outcome. A save that fails shows one alert and leaves the document as it was (still edited).
// Lives on the main thread.
class Document : public QObject {
    Q_OBJECT
public:
    enum class SaveOperation {
        Save,   // to the document's file
        SaveAs, // to a new file, which becomes the document's file
        SaveTo, // a copy; the document keeps its file and its edited state
    };

    using Completion = std::function<void(bool)>;

    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    // The document's file as an absolute path; empty for an untitled document.
    QString fileName() const;
    void setFileName(const QString& path);
    // The document type, a type name registered with the document controller.
    QString fileType() const;
    void setFileType(const QString& type);
    // The file's name, or "Untitled", "Untitled 2" ... for an untitled document.
    virtual QString displayName() const;
    // The number in an untitled document's name (1 for "Untitled"); the controller assigns it.
    int untitledNumber() const;
    void setUntitledNumber(int number);

    UndoManager* undoManager() const;
    bool isDocumentEdited() const;

    // The contents in the given type; fails with the reason when they cannot be written.
    virtual Result<QByteArray> dataRepresentationOfType(const QString& type) = 0;
    // Replaces the contents with data in the given type. On failure it must leave the document as
    // it was; an error marked as already shown gets no second alert.
    virtual Result<void> loadDataRepresentation(const QByteArray& data, const QString& type) = 0;

    // The largest file readFromFile reads; a larger one is refused before it is read. The default
    // is 1 GiB.
    virtual qint64 maximumFileSize() const;

    // Writes the contents to path atomically (nothing is replaced unless all of it is written).
    Result<void> writeToFile(const QString& path, const QString& type);
    // Reads path through loadDataRepresentation, then starts a fresh, unedited undo history.
    Result<void> readFromFile(const QString& path, const QString& type);
    // readFromFile for a document that is open already.
    virtual Result<void> revertToSavedFromFile(const QString& path, const QString& type);

    // Makes the window controllers with addWindowController(); the default makes none.
    virtual void makeWindowControllers();
    void addWindowController(std::unique_ptr<WindowController> controller);
    // Closes the controller's window and lets the controller go.
    void removeWindowController(WindowController* controller);
    QList<WindowController*> windowControllers() const;
    // Called when a window controller has made its window.
    virtual void windowControllerDidLoadNib(WindowController* controller);
    void showWindows();
    // The window that sheets about this document go on (the first controller's); may be nullptr.
    QWidget* windowForSheet() const;

    // The menu commands.
    // Saves to the document's file; an untitled document asks for one (saveDocumentAs).
    void saveDocument();
    void saveDocumentAs();
    void saveDocumentTo();
    // Asks, then reads the file again; the undo history starts afresh.
    void revertDocumentToSaved();

    // saveDocument; the completion hears whether the document was saved.
    void saveDocumentWithDelegate(Completion didSave);
    // The save panel for the operation as a sheet, then saveToFile.
    void runModalSavePanelForSaveOperation(SaveOperation operation, Completion didSave);
    // Writes the file for the operation; on failure shows the error alert and answers false.
    bool saveToFile(const QString& path, SaveOperation operation);
    // True after a failed save until the document changes again, so that automatic saves do not
    // fail (and alert) over and over for the same contents.
    bool saveFailedSinceLastChange() const;

    // Answers true at once when the document is not edited; else asks whether to save the changes
    // (Save, Cancel, Don't Save) and answers true when they were saved or discarded.
    void canCloseDocumentWithDelegate(Completion shouldClose);
    // The close button of a controller's window: closes that window, or, for the last window (or
    // a controller that closes its document), the document after canCloseDocumentWithDelegate.
    void shouldCloseWindowController(WindowController* controller, Completion closed = {});
    // Closes every window and leaves the document controller, which then destroys the document
    // (deleteLater). Asks nothing.
    void close();
    bool isClosed() const;

signals:
    void documentEditedChanged(bool edited);
    void displayNameChanged();
    // After a successful Save or Save As (not Save To).
    void documentSaved();

private:
    friend class DocumentController;

    void undoStateChanged();
    void synchronizeWindowTitles();
    // An alert with the error as its message, unless the user has been told already.
    void presentError(const QString& title, const Error& error);
    QString requiredExtension() const;

    std::unique_ptr<UndoManager> mUndoManager;
    std::vector<std::unique_ptr<WindowController>> mWindowControllers;
    QPointer<DocumentController> mController;
    QString mFileName;
    QString mFileType;
    int mUntitledNumber = 0;
    quint64 mChangeCount = 0;
    std::optional<quint64> mFailedSaveAtChange;
    bool mEdited = false;
    bool mClosed = false;
};

} // namespace platform
