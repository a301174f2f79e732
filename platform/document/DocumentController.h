#pragma once

#include "platform/document/RecentDocuments.h"
#include "platform/services/Result.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace platform {

class Document;

// A document type the application handles: its name, its file name extensions (the first one is
// added to names chosen in the save panel) and the factory of its document class.
struct DocumentType {
    QString name;
    QStringList extensions;
    std::function<std::unique_ptr<Document>()> factory;
};

// The process's documents, in the order they were opened, and the commands that make, open and
// close them. The application makes one after its application object (in main) and destroys it
// before; while it lives it is the shared controller. Destroying it closes every document without
// asking.
//
// Opening a file reads it completely before any window exists, so a file that cannot be read
// leaves no window that could later write over it; the user hears why in an alert.
//
// Quitting: reviewUnsavedDocumentsThenQuit() closes the documents in order, asking about each
// edited one (Save, Cancel, Don't Save); Cancel, or a save that fails or is cancelled, stops it.
// The application connects closing the last document (lastDocumentClosed) and the session's
// termination request to its own quit sequence, which ends here.
class DocumentController : public QObject {
    Q_OBJECT
public:
    explicit DocumentController(QObject* parent = nullptr);
    ~DocumentController() override;

    // The controller the application made; one is made on first use otherwise (and destroyed
    // when the application is about to quit).
    static DocumentController* sharedDocumentController();

    // Document types. The first registered is the default type.
    void registerDocumentType(DocumentType type);
    QStringList documentTypeNames() const;
    QString defaultType() const;
    // The type whose extensions hold ext (letter case ignored); empty when none does.
    QString typeFromFileExtension(const QString& ext) const;
    QStringList fileExtensionsFromType(const QString& type) const;
    // "Name (*.ext1 *.ext2)" for the type; for an empty type, every registered type.
    QString nameFilterForType(const QString& type) const;

    // The documents in open order.
    QList<Document*> documents() const;
    // Takes the document into the list (the last place).
    void addDocument(std::unique_ptr<Document> document);
    // Takes the document out of the list and destroys it later (deleteLater).
    void removeDocument(Document* document);
    // The open document of the file (canonical paths compared); nullptr when none.
    Document* documentForFileName(const QString& path) const;
    // The document owning the window (or the window of the widget); nullptr when none.
    Document* documentForWindow(const QWidget* widget) const;
    // The document of the active window.
    Document* currentDocument() const;
    bool hasEditedDocuments() const;

    // A new document of the type; nullptr when the type is unknown.
    std::unique_ptr<Document> makeUntitledDocumentOfType(const QString& type);
    // A document read from the file; fails with the reason when it cannot be read.
    Result<std::unique_ptr<Document>> makeDocumentWithContentsOfFile(const QString& path, const QString& type);
    // "Untitled", "Untitled 2" ... (the lowest free number), added with its windows (shown when
    // display is set).
    Document* openUntitledDocumentOfType(const QString& type, bool display = true);
    // Brings the document of the file to the front when it is open already; else opens it (its
    // type from its extension, else the default type), notes it among the recent documents and
    // shows its windows. A failure shows the alert and answers nullptr.
    Document* openDocumentWithContentsOfFile(const QString& path, bool display = true);

    // The menu commands New and Open (the open panel, several files at once).
    Document* newDocument();
    void openDocument();

    // Closes the documents in order, asking about each edited one; the completion hears whether
    // all of them closed.
    void closeAllDocuments(std::function<void(bool)> didCloseAll = {});
    // closeAllDocuments, then quitApproved() and the end of the event loop; or quitCancelled().
    // Ignored while a review runs already.
    void reviewUnsavedDocumentsThenQuit();
    // True while closeAllDocuments (and so the quit review) runs.
    bool isReviewingUnsavedDocuments() const;

    // Recent documents (at most 10, the newest first), kept in a property-list file.
    QStringList recentDocumentFileNames();
    void noteNewRecentDocument(const Document* document);
    void noteNewRecentDocumentFileName(const QString& path);
    void clearRecentDocuments();
    int maximumRecentDocumentCount() const;
    // The file the list lives in: RecentDocuments.plist in the application's data folder
    // unless set.
    QString recentDocumentsFile() const;
    void setRecentDocumentsFile(const QString& path);

signals:
    void documentAdded(platform::Document* document);
    void documentRemoved(platform::Document* document);
    // A document was closed and none is left (not while closeAllDocuments runs).
    void lastDocumentClosed();
    void recentDocumentsChanged();
    void quitApproved();
    void quitCancelled();

private:
    struct CloseAll;

    const DocumentType* typeNamed(const QString& type) const;
    int nextUntitledNumber() const;
    Document* addAndShow(std::unique_ptr<Document> document, bool display);
    void presentOpenError(const QString& path, const Error& error);
    void closeNext(const std::shared_ptr<CloseAll>& run);
    void finishCloseAll(const std::shared_ptr<CloseAll>& run, bool allClosed);

    std::vector<DocumentType> mTypes;
    std::vector<std::unique_ptr<Document>> mDocuments;
    std::vector<QPointer<Document>> mRemoved; // destroyed later; deleted here if still alive
    std::weak_ptr<CloseAll> mCloseAll;
    RecentDocuments mRecent;
    DocumentController* mPreviousShared = nullptr;
};

} // namespace platform
