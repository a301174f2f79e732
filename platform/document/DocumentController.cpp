/*
 * Owns the open documents and the table of registered types, and drives opening, closing and
 * quitting. Opening resolves a type, has its factory build a document, reads the file, and then
 * makes the windows and adds the document to the list. Removal unlinks a document first and
 * destroys it later from the event loop, with weak pointers kept so that the destructor can finish
 * the job. Closing everything is a resumable run: a shared CloseAll state passes between closeNext
 * and the answers to the save questions, and finishCloseAll ends it once. Types must be registered
 * before documents are made, since the lookups go through that table.
 */
#include "platform/document/DocumentController.h"

#include "platform/document/Document.h"
#include "platform/document/WindowController.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/AssertionHandler.h"
#include "platform/services/FilePanelService.h"
#include "platform/services/Log.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <utility>

namespace platform {
namespace {

// Hands out a reference to the one static pointer, so the constructor and destructor can replace
// it as well as read it.
DocumentController*& sharedController()
{
    static DocumentController* controller = nullptr;
    return controller;
}

QString absolutePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool sameFile(const QString& a, const QString& b)
{
    // canonicalFilePath resolves symbolic links but is empty for a file that does not exist. If
    // just one path exists the two differ; if neither does, the cleaned absolute paths decide, so
    // a document whose file was deleted is still found by its path.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    const QString canonicalB = QFileInfo(b).canonicalFilePath();
    if (!canonicalA.isEmpty() || !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    return absolutePath(a) == absolutePath(b);
}

// Strips leading dots and keeps inner ones: ".txt" and "..txt" become "txt", "tar.gz" stays, and
// "." becomes empty.
QString bareExtension(const QString& ext)
{
    QString bare = ext;
    while (bare.startsWith(QLatin1Char('.')))
        bare.remove(0, 1);
    return bare;
}

} // namespace

// One run of closeAllDocuments: the documents still to close and the completion.
struct DocumentController::CloseAll {
    // Weak pointers, because a document can be destroyed by other means while an earlier one's
    // question is open; closeNext skips those.
    std::deque<QPointer<Document>> queue;
    std::function<void(bool)> done;
    QPointer<Document> asking; // the document whose question is open
    bool running = false;      // inside closeNext or a question's answer
    bool finished = false;
};

// Installs itself as the shared controller and remembers the one it displaced, which the
// destructor puts back.
DocumentController::DocumentController(QObject* parent)
    : QObject(parent), mPreviousShared(std::exchange(sharedController(), this))
{
}

DocumentController::~DocumentController()
{
    // The list is moved out and each back pointer cleared before any document is destroyed, so a
    // document being torn down finds neither itself in mDocuments nor a controller to call.
    std::vector<std::unique_ptr<Document>> documents = std::move(mDocuments);
    for (const auto& document : documents)
        document->mController = nullptr;
    documents.clear();
    // These were removed earlier and still wait for deleteLater. Deleting a QObject directly also
    // drops its pending deletion, and a pointer whose document is already gone is null, so nothing
    // is deleted twice.
    for (const QPointer<Document>& removed : mRemoved)
        delete removed.data();
    // If another controller has been installed since, it stays the shared one.
    if (sharedController() == this)
        sharedController() = mPreviousShared;
}

DocumentController* DocumentController::sharedDocumentController()
{
    if (DocumentController* controller = sharedController())
        return controller;
    QCoreApplication* app = QCoreApplication::instance();
    PLATFORM_ASSERT(app != nullptr, "DocumentController",
                    QStringLiteral("the document controller needs the application object"));
    // Has no parent; its constructor registers it as shared, so later calls return the same
    // object.
    auto* made = new DocumentController();
    connect(app, &QCoreApplication::aboutToQuit, made, &QObject::deleteLater);
    return made;
}

void DocumentController::registerDocumentType(DocumentType type)
{
    PLATFORM_ASSERT(!type.name.isEmpty() && type.factory, "DocumentController",
                    QStringLiteral("a document type needs a name and a factory"));
    // Extensions are stored without leading dots, because lookups strip theirs too and the name
    // filter adds its own "*.".
    for (QString& ext : type.extensions)
        ext = bareExtension(ext);
    const auto existing = std::find_if(mTypes.begin(), mTypes.end(),
                                       [&type](const DocumentType& known) { return known.name == type.name; });
    // Replacing in place keeps the type's position, so registering the first type again does not
    // change the default type.
    if (existing != mTypes.end())
        *existing = std::move(type);
    else
        mTypes.push_back(std::move(type));
}

QStringList DocumentController::documentTypeNames() const
{
    QStringList names;
    for (const DocumentType& type : mTypes)
        names.append(type.name);
    return names;
}

QString DocumentController::defaultType() const
{
    return mTypes.empty() ? QString() : mTypes.front().name;
}

// The pointer goes into mTypes, so it must not be kept across registerDocumentType, which may move
// the elements.
const DocumentType* DocumentController::typeNamed(const QString& type) const
{
    for (const DocumentType& known : mTypes)
        if (known.name == type)
            return &known;
    return nullptr;
}

QString DocumentController::typeFromFileExtension(const QString& ext) const
{
    const QString bare = bareExtension(ext);
    // A file without a suffix has no type by extension; the caller then falls back to the default
    // type.
    if (bare.isEmpty())
        return {};
    // When two types share an extension, the one registered first wins.
    for (const DocumentType& type : mTypes)
        if (type.extensions.contains(bare, Qt::CaseInsensitive))
            return type.name;
    return {};
}

QStringList DocumentController::fileExtensionsFromType(const QString& type) const
{
    const DocumentType* known = typeNamed(type);
    return known ? known->extensions : QStringList();
}

QString DocumentController::nameFilterForType(const QString& type) const
{
    QStringList filters;
    for (const DocumentType& known : mTypes) {
        // A type without extensions would give an empty pattern, so it is left out. With "Text"
        // (txt, text) and "Image" (png), an empty type yields "Text (*.txt *.text);;Image
        // (*.png)".
        if ((!type.isEmpty() && known.name != type) || known.extensions.isEmpty())
            continue;
        QStringList patterns;
        for (const QString& ext : known.extensions)
            patterns.append(QStringLiteral("*.") + ext);
        filters.append(QStringLiteral("%1 (%2)").arg(known.name, patterns.join(QLatin1Char(' '))));
    }
    return filters.join(QLatin1String(";;"));
}

QList<Document*> DocumentController::documents() const
{
    QList<Document*> list;
    for (const auto& document : mDocuments)
        list.append(document.get());
    return list;
}

void DocumentController::addDocument(std::unique_ptr<Document> document)
{
    PLATFORM_ASSERT(document != nullptr, "DocumentController", QStringLiteral("addDocument called without a document"));
    Document* added = document.get();
    // The back pointer and the list entry are in place before the signal, so its handlers can
    // already find the document.
    added->mController = this;
    mDocuments.push_back(std::move(document));
    emit documentAdded(added);
}

void DocumentController::removeDocument(Document* document)
{
    const auto found = std::find_if(mDocuments.begin(), mDocuments.end(),
                                    [document](const auto& owned) { return owned.get() == document; });
    if (found == mDocuments.end())
        return;
    // An open document is sent through close(), which calls this method again once it is closed;
    // that second pass does the removal. The iterator found above is not used after close(), which
    // may have erased the element.
    if (!document->isClosed()) {
        document->close(); // comes back here
        return;
    }
    std::unique_ptr<Document> removed = std::move(*found);
    mDocuments.erase(found);
    removed->mController = nullptr;
    // Emitted when the document has left the list but still exists, so handlers may read from it.
    emit documentRemoved(document);
    // Drops entries whose documents have since been destroyed, which keeps the list from growing
    // with each closed document.
    std::erase_if(mRemoved, [](const QPointer<Document>& gone) { return gone.isNull(); });
    mRemoved.emplace_back(removed.get());
    // The document may be running one of its own handlers now.
    removed.release()->deleteLater();
    // During a closeAllDocuments run the signal is held back, since the run reports its end
    // through its own completion.
    if (mDocuments.empty() && !isReviewingUnsavedDocuments())
        emit lastDocumentClosed();
}

Document* DocumentController::documentForFileName(const QString& path) const
{
    if (path.isEmpty())
        return nullptr;
    // Untitled documents are skipped, as they have no file to compare.
    for (const auto& document : mDocuments)
        if (!document->fileName().isEmpty() && sameFile(document->fileName(), path))
            return document.get();
    return nullptr;
}

Document* DocumentController::documentForWindow(const QWidget* widget) const
{
    if (!widget)
        return nullptr;
    // Goes from any child widget to its top-level window, so a focused control finds its document
    // too.
    const QWidget* window = widget->window();
    for (const auto& document : mDocuments)
        for (WindowController* controller : document->windowControllers())
            if (controller->isWindowLoaded() && controller->window() == window)
                return document.get();
    return nullptr;
}

Document* DocumentController::currentDocument() const
{
    return documentForWindow(QApplication::activeWindow());
}

bool DocumentController::hasEditedDocuments() const
{
    return std::any_of(mDocuments.begin(), mDocuments.end(),
                       [](const auto& document) { return document->isDocumentEdited(); });
}

std::unique_ptr<Document> DocumentController::makeUntitledDocumentOfType(const QString& type)
{
    const DocumentType* known = typeNamed(type);
    if (!known)
        return nullptr;
    // The factory may return null, which callers see just like an unknown type.
    std::unique_ptr<Document> document = known->factory();
    if (document)
        document->setFileType(type);
    return document;
}

Result<std::unique_ptr<Document>> DocumentController::makeDocumentWithContentsOfFile(const QString& path,
                                                                                     const QString& type)
{
    std::unique_ptr<Document> document = makeUntitledDocumentOfType(type);
    if (!document)
        return Error{QStringLiteral("This application cannot open files of this type."), ErrorKind::WrongType, false};
    if (Result<void> read = document->readFromFile(path, type); !read.ok())
        return read.error();
    // The name is set after a successful read; on failure the document is destroyed here, before
    // it was ever in the list.
    document->setFileName(path);
    return document;
}

// Finds the lowest number that no listed untitled document holds: with 1 and 3 in use it gives 2.
// A document that has a file name no longer blocks its number.
int DocumentController::nextUntitledNumber() const
{
    int number = 1;
    while (std::any_of(mDocuments.begin(), mDocuments.end(), [number](const auto& document) {
        return document->fileName().isEmpty() && document->untitledNumber() == number;
    }))
        ++number;
    return number;
}

Document* DocumentController::addAndShow(std::unique_ptr<Document> document, bool display)
{
    // Windows are made before the document joins the list, so documentAdded handlers see its
    // window controllers. If making them throws, the unique_ptr destroys the document and the list
    // is untouched.
    document->makeWindowControllers();
    Document* added = document.get();
    addDocument(std::move(document));
    if (display)
        added->showWindows();
    return added;
}

Document* DocumentController::openUntitledDocumentOfType(const QString& type, bool display)
{
    std::unique_ptr<Document> document = makeUntitledDocumentOfType(type);
    if (!document) {
        Log::write(QStringLiteral("No document of the type \"%1\" can be made").arg(type));
        return nullptr;
    }
    // Must precede addAndShow: the windows made there can then use the final name, and the
    // document is not yet in the list the number is computed from.
    document->setUntitledNumber(nextUntitledNumber());
    return addAndShow(std::move(document), display);
}

Document* DocumentController::openDocumentWithContentsOfFile(const QString& path, bool display)
{
    const QString file = absolutePath(path);
    // Returning the open document keeps one file from having two documents with diverging
    // contents.
    if (Document* open = documentForFileName(file)) {
        if (display)
            open->showWindows();
        return open;
    }
    QString type = typeFromFileExtension(QFileInfo(file).suffix());
    if (type.isEmpty())
        type = defaultType();
    // Nothing a file holds may end the program: a failure to read it, memory included, is told to
    // the user, and the document goes without a window.
    Error error;
    try {
        Result<std::unique_ptr<Document>> document = makeDocumentWithContentsOfFile(file, type);
        if (document.ok()) {
            // Showing windows can run handlers that close the document. The weak pointer then
            // turns null, nothing is noted as recent, and the caller gets nullptr.
            QPointer<Document> opened = addAndShow(std::move(document).value(), display);
            noteNewRecentDocument(opened);
            return opened;
        }
        error = document.error();
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, to give a plainer message.
        error = Error{QStringLiteral("There is not enough memory to open it."), ErrorKind::Failed, false};
    } catch (const std::exception& exception) {
        error = Error{QStringLiteral("It could not be read: %1").arg(QString::fromLocal8Bit(exception.what())),
                      ErrorKind::Failed, false};
    }
    // An exception thrown after addAndShow listed the document, for instance while showing its
    // windows, leaves it in the list; it is taken out before the alert appears.
    if (Document* partial = documentForFileName(file))
        removeDocument(partial);
    presentOpenError(file, error);
    return nullptr;
}

void DocumentController::presentOpenError(const QString& path, const Error& error)
{
    if (error.alreadyShown)
        return;
    Alert alert;
    alert.style = AlertStyle::Warning;
    alert.title = QStringLiteral("The document \u201C%1\u201D could not be opened.").arg(QFileInfo(path).fileName());
    alert.message = error.message;
    runModalAlert(alert, QApplication::activeWindow());
}

Document* DocumentController::newDocument()
{
    return openUntitledDocumentOfType(defaultType(), true);
}

void DocumentController::openDocument()
{
    OpenPanelOptions options;
    options.title = QStringLiteral("Open");
    options.nameFilter = nameFilterForType({});
    options.allowsMultipleSelection = true;
    const QStringList paths = FilePanelService::current().runOpenPanel(options, QApplication::activeWindow());
    // Opening a file may show a modal alert, which runs an event loop in which the controller can
    // be destroyed; hence the check before each path.
    QPointer<DocumentController> self(this);
    for (const QString& path : paths) {
        if (!self)
            return;
        openDocumentWithContentsOfFile(path, true);
    }
}

void DocumentController::closeAllDocuments(std::function<void(bool)> didCloseAll)
{
    // The queue is a snapshot, so documents opened during the run are not closed by it. mCloseAll
    // holds the run weakly: the pending answer's closure keeps it alive, and a question dropped
    // unanswered lets it go.
    auto run = std::make_shared<CloseAll>();
    for (const auto& document : mDocuments)
        run->queue.emplace_back(document.get());
    run->done = std::move(didCloseAll);
    mCloseAll = run;
    closeNext(run);
}

// Closes unedited documents in a loop and returns at the first edited one; its answer calls this
// method again. With A unedited, B edited and C unedited: A closes, B asks, and after a yes B
// closes, then C, and the completion hears true.
void DocumentController::closeNext(const std::shared_ptr<CloseAll>& run)
{
    run->running = true;
    while (!run->queue.empty()) {
        const QPointer<Document> document = run->queue.front();
        run->queue.pop_front();
        if (!document || document->isClosed())
            continue;
        if (!document->isDocumentEdited()) {
            document->close();
            continue;
        }
        document->showWindows();
        run->asking = document;
        // Set before asking, since the answer may come at once, inside the call below. While the
        // question is open, the asking pointer alone marks the run as active.
        run->running = false;
        QPointer<DocumentController> self(this);
        const auto answered = [self, run, document](bool shouldClose) {
            run->asking = nullptr;
            // Marks the run active again before close(), so that closing the last document does
            // not emit lastDocumentClosed.
            run->running = true;
            if (!self)
                return;
            if (!shouldClose) {
                self->finishCloseAll(run, false);
                return;
            }
            if (document)
                document->close();
            self->closeNext(run);
        };
        try {
            document->canCloseDocumentWithDelegate(answered);
        } catch (...) {
            // The review cannot go on from an unknown state.
            run->asking = nullptr;
            finishCloseAll(run, false);
            throw;
        }
        return;
    }
    finishCloseAll(run, true);
}

void DocumentController::finishCloseAll(const std::shared_ptr<CloseAll>& run, bool allClosed)
{
    // A second call can happen when the completion itself throws inside a synchronous answer and
    // closeNext catches it; the completion must still be called just once.
    if (run->finished)
        return;
    run->finished = true;
    run->running = false;
    std::function<void(bool)> done = std::exchange(run->done, nullptr);
    // A later closeAllDocuments may have put its own run here, which must stay.
    if (mCloseAll.lock() == run)
        mCloseAll.reset();
    // Called last, when the run no longer counts as active, so the completion may itself start a
    // new closeAllDocuments.
    if (done)
        done(allClosed);
}

void DocumentController::reviewUnsavedDocumentsThenQuit()
{
    if (isReviewingUnsavedDocuments())
        return;
    QPointer<DocumentController> self(this);
    closeAllDocuments([self](bool allClosed) {
        if (!self)
            return;
        if (!allClosed) {
            emit self->quitCancelled();
            return;
        }
        // Handlers of quitApproved run before the event loop is told to end.
        emit self->quitApproved();
        QCoreApplication::quit();
    });
}

bool DocumentController::isReviewingUnsavedDocuments() const
{
    const std::shared_ptr<CloseAll> run = mCloseAll.lock();
    // A question whose document went away will never be answered: that run is over.
    return run && !run->finished && (run->running || run->asking);
}

QStringList DocumentController::recentDocumentFileNames()
{
    return mRecent.fileNames();
}

void DocumentController::noteNewRecentDocument(const Document* document)
{
    // Accepts null, which openDocumentWithContentsOfFile passes when the document closed while
    // being shown.
    if (document && !document->fileName().isEmpty())
        noteNewRecentDocumentFileName(document->fileName());
}

void DocumentController::noteNewRecentDocumentFileName(const QString& path)
{
    // The signal follows the answer of note(), so a call that answers false notifies nobody.
    if (mRecent.note(path))
        emit recentDocumentsChanged();
}

void DocumentController::clearRecentDocuments()
{
    if (mRecent.clear())
        emit recentDocumentsChanged();
}

int DocumentController::maximumRecentDocumentCount() const
{
    return RecentDocuments::kMaximumCount;
}

QString DocumentController::recentDocumentsFile() const
{
    return mRecent.file();
}

void DocumentController::setRecentDocumentsFile(const QString& path)
{
    mRecent.setFile(path);
    // Emitted without comparing the old and new lists, since another file may hold different
    // entries.
    emit recentDocumentsChanged();
}

} // namespace platform
