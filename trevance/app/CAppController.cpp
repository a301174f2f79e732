/*
 * Carries menu commands to the documents, the panels and the web pages, and runs the launch,
 * autosave and quit sequences. User input moves mAutosaveDate forward, the clock tick compares it
 * with the present, and once it has passed the edited documents with a file are saved if the
 * preference allows. Quitting writes the list of open documents before the document controller's
 * review, and the next launch reads that list before it opens the files it was given.
 */
#include "trevance/app/CAppController.h"

#include "kelmora_kit/cocoa/dates/CurrentInstant.h"
#include "kelmora_kit/cocoa/dates/DateTimeUtils.h"
#include "kelmora_kit/cocoa/dates/LocaleDefaults.h"
#include "kelmora_kit/cocoa/files/CAliases.h"
#include "kelmora_kit/cocoa/network/CVersionChecker.h"
#include "kelmora_kit/cocoa/system/COfferHelp.h"
#include "platform/actions/MenuBuilder.h"
#include "platform/actions/MenuItemState.h"
#include "platform/actions/MenuTable.h"
#include "platform/application/Application.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/document/Document.h"
#include "platform/document/DocumentController.h"
#include "platform/services/Log.h"
#include "platform/services/UrlOpener.h"
#include "trevance/app/CAboutPanelController.h"
#include "trevance/app/CPreferencesPanelController.h"
#include "trevance/app/WebPages.h"
#include "trevance/document/CDocument.h"
#include "trevance/model/CGlobal.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QSet>
#include <QTimer>

namespace {

constexpr QLatin1StringView kPathKey{"Path"};
constexpr QLatin1StringView kAliasKey{"Alias"};

CAppController* gAppController = nullptr;

} // namespace

CAppController::CAppController(platform::DocumentController& documents, QObject* parent)
    : QObject(parent), mDocuments(documents)
{
    gAppController = this;
    addAction(QStringLiteral("newDocument"), [this](QObject*) { newDocument(); });
    addAction(QStringLiteral("openDocument"), [this](QObject*) { openDocument(); });
    addAction(QStringLiteral("terminate"), [this](QObject*) { terminate(); });
    // The second function is the menu check: it returns false while a document is busy.
    addAction(
        QStringLiteral("saveAllDocuments"), [this](QObject*) { saveAllDocuments(); },
        [this](platform::MenuItemState&) { return !anyDocumentBusy(); });
    addAction(QStringLiteral("orderFrontPreferencesPanel"), [this](QObject*) { orderFrontPreferencesPanel(); });
    addAction(QStringLiteral("orderFrontAboutPanel"), [this](QObject*) { orderFrontAboutPanel(); });
    addAction(QStringLiteral("showHelp"), [this](QObject*) { showHelp(); });
    addAction(QStringLiteral("visitProductWebSite"), [this](QObject*) { visitProductWebSite(); });
    addAction(QStringLiteral("visitPublisherWebSite"), [this](QObject*) { visitPublisherWebSite(); });
    addAction(QStringLiteral("checkForUpdate"), [this](QObject*) { checkForUpdate(); });
    // Closing the last document takes the same path as the terminate command, remembered list
    // included.
    connect(&mDocuments, &platform::DocumentController::lastDocumentClosed, this, &CAppController::terminate);
}

CAppController::~CAppController()
{
    // A controller made later may have taken the pointer and must keep it: with A made before B,
    // destroying A leaves B registered.
    if (gAppController == this)
        gAppController = nullptr;
}

QMenu* CAppController::taskPopupMenu()
{
    static const platform::MenuTable table{
        QStringLiteral("Task"),
        {
            {QStringLiteral("cut"), QStringLiteral("Cut")},
            {QStringLiteral("copy"), QStringLiteral("Copy")},
            {QStringLiteral("paste"), QStringLiteral("Paste")},
            {QStringLiteral("delete"), QStringLiteral("Delete")},
            platform::MenuRow::separator(),
            {QStringLiteral("changeTaskStartDate"), QStringLiteral("Change Start Date\u2026")},
            platform::MenuRow::separator(),
            {QStringLiteral("newTask"), QStringLiteral("New Task\u2026")},
        },
        QStringLiteral("taskPopupMenu")};
    // A menu open for another window closes first; its items serve that window alone.
    if (mTaskPopupMenu)
        mTaskPopupMenu->close();
    // The new menu replaces and deletes the earlier one, so a pointer from a previous call must
    // not be kept.
    mTaskPopupMenu.reset(platform::makeMenu(table, QApplication::activeWindow()));
    return mTaskPopupMenu.get();
}

CAppController* CAppController::appController()
{
    return gAppController;
}

void CAppController::registerDefaults()
{
    // The values below match the fallbacks in CPreferencesPanelController's getters, and the
    // marker 0 is its kStarMarker; change both places together.
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    kelmora::registerLocaleDefaults(defaults);
    defaults.registerDefaults({{kStartupCreateNewDocumentKey, true},
                               {kStartupOpenLastDocumentsKey, true},
                               {kAutosaveKey, false},
                               {kCompletionMarkerKey, 0}});
}

void CAppController::connectTerminationRequests(platform::Application& application)
{
    connect(&application, &platform::Application::terminationRequested, this, &CAppController::terminate);
}

void CAppController::applicationDidFinishLaunching(const QStringList& files)
{
    // Until this line or checkForUpdate makes the checker, versionChecker() returns null, which
    // the preferences panel allows for.
    mVersionChecker = std::make_unique<CVersionChecker>();
    mClockTickObserver = platform::NotificationCenter::defaultCenter().addObserver(
        ClockTickNotification, nullptr, [this](const platform::Notification&) { clockTick(); });
    CGlobal::sharedGlobal().startup();
    openLaunchDocuments(files);
    // The help offer is modal: it comes once the first windows are up, as the platform shows it
    // over the documents opened at launch.
    QTimer::singleShot(0, this, [this] { OfferHelp([this] { showHelp(); }); });
}

bool CAppController::shouldCreateNewDocumentAtStartup() const
{
    return CPreferencesPanelController::shouldCreateNewDocumentAtStartup();
}

void CAppController::openLaunchDocuments(const QStringList& files)
{
    // Remembered documents open first, so the check after the loop covers both sources and an
    // untitled document is made only when neither gave one.
    openRememberedDocuments();
    for (const QString& file : files)
        mDocuments.openDocumentWithContentsOfFile(file);
    if (!mDocuments.documents().isEmpty())
        return;
    // Without a window a Linux application has nothing to show and could not be quit by the
    // user, so a launch that opened nothing opens an untitled document even when the
    // preference is off.
    if (!shouldCreateNewDocumentAtStartup())
        platform::Log::write(QStringLiteral("Nothing to open at launch: opening an untitled document"));
    mDocuments.newDocument();
}

void CAppController::openRequestedDocuments(const QStringList& files)
{
    for (const QString& file : files)
        mDocuments.openDocumentWithContentsOfFile(file);
    // The test is on the request, not on what opened: a request with files that could not be
    // opened adds no untitled document.
    if (!files.isEmpty())
        return;
    if (mDocuments.documents().isEmpty()) {
        mDocuments.newDocument();
        return;
    }
    // There may be no current document even though some are open; the last in the list then stands
    // in, and the check above ensures that the list is not empty.
    platform::Document* front = mDocuments.currentDocument();
    (front ? front : mDocuments.documents().last())->showWindows();
}

QEvent* CAppController::filterEvent(QEvent* event)
{
    // The delay of 30.0 seconds becomes 30000 ms. Input at 10:00:00 sets 10:00:30, and more input
    // at 10:00:20 moves it to 10:00:50. The date is set even with autosave off, as performAutosave
    // checks the preference.
    mAutosaveDate = kelmora::currentInstant().addMSecs(static_cast<qint64>(kAutosaveDelay * 1000.0));
    return event;
}

void CAppController::clockTick()
{
    checkAutosave();
}

void CAppController::checkAutosave()
{
    // An empty date means no input since the last autosave, so the ticks of an idle application
    // save nothing.
    if (mAutosaveDate && isLaterThanDate(kelmora::currentInstant(), *mAutosaveDate))
        performAutosave();
}

void CAppController::performAutosave()
{
    // Cleared before the save, so later ticks do not repeat it and a date set by input while a
    // save runs is not lost. It is cleared with the preference off too.
    mAutosaveDate.reset();
    if (CPreferencesPanelController::shouldAutosave())
        saveDocuments(true);
}

void CAppController::saveAllDocuments()
{
    saveDocuments(false);
}

void CAppController::commitEditing()
{
    // Only a CDocument has edits to commit here; qobject_cast gives null for other document types,
    // which are passed over.
    for (platform::Document* document : mDocuments.documents())
        if (auto* trevanceDocument = qobject_cast<CDocument*>(document))
            trevanceDocument->commitEditing();
}

// Serves both the menu command and the autosave. With two edited documents that have files, one of
// them unchanged since a failed save, an automatic run saves one and a manual run tries both.
void CAppController::saveDocuments(bool automatic)
{
    // Edits in progress are committed first, so that they count in the edited test below and go
    // into the saved file.
    commitEditing();
    for (const QPointer<platform::Document> document : mDocuments.documents()) {
        if (!document || !document->isDocumentEdited() || document->fileName().isEmpty())
            continue;
        // An automatic save does not repeat a failure (and its alert) for the same contents.
        if (automatic && document->saveFailedSinceLastChange())
            continue;
        document->saveDocument();
    }
}

bool CAppController::anyDocumentBusy() const
{
    // Documents that are not a CDocument never count as busy.
    for (platform::Document* document : mDocuments.documents())
        if (auto* trevanceDocument = qobject_cast<CDocument*>(document); trevanceDocument && trevanceDocument->isBusy())
            return true;
    return false;
}

bool CAppController::anyDocumentEdited() const
{
    for (platform::Document* document : mDocuments.documents())
        if (document->isDocumentEdited())
            return true;
    return false;
}

void CAppController::newDocument()
{
    mDocuments.newDocument();
}

void CAppController::openDocument()
{
    mDocuments.openDocument();
}

void CAppController::visitProductWebSite()
{
    platform::openUrl(trevance::productWebPage());
}

void CAppController::visitPublisherWebSite()
{
    platform::openUrl(trevance::publisherWebPage());
}

void CAppController::showHelp()
{
    platform::openUrl(trevance::helpWebPage());
}

void CAppController::orderFrontAboutPanel()
{
    // Made at the first request and kept, so the nib is loaded once.
    if (!mAboutPanelController)
        mAboutPanelController = std::make_unique<CAboutPanelController>();
    mAboutPanelController->showPanel();
}

void CAppController::orderFrontPreferencesPanel()
{
    if (CPreferencesPanelController* panel = preferences())
        panel->showPanel();
}

CPreferencesPanelController* CAppController::preferences()
{
    if (!mPreferencesPanelController)
        mPreferencesPanelController = std::make_unique<CPreferencesPanelController>(*this);
    return mPreferencesPanelController.get();
}

void CAppController::checkForUpdate()
{
    // The command can come before the launch has made the checker; one that exists is reused.
    if (!mVersionChecker)
        mVersionChecker = std::make_unique<CVersionChecker>();
    mVersionChecker->checkNowInteractive(true);
}

void CAppController::rememberOpenDocuments()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // With the preference off the old list is removed, so turning it on later cannot bring back
    // documents from an earlier run.
    if (!CPreferencesPanelController::shouldOpenLastDocumentsAtStartup()) {
        defaults.removeObjectForKey(kRememberedDocumentsKey);
        return;
    }
    QVariantList remembered;
    for (platform::Document* document : mDocuments.documents()) {
        const QString path = document->fileName();
        if (path.isEmpty())
            continue;
        QVariantMap entry{{kPathKey, path}};
        // The alias is what openRememberedDocuments resolves to find the file again.
        if (const auto alias = AliasFromPath(path))
            entry.insert(kAliasKey, *alias);
        remembered << entry;
    }
    // With no open document that has a file, an empty list is stored and replaces the previous
    // one.
    defaults.setObject(remembered, kRememberedDocumentsKey);
}

void CAppController::openRememberedDocuments()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    if (!CPreferencesPanelController::shouldOpenLastDocumentsAtStartup())
        return;
    const QVariant stored = defaults.objectForKey(kRememberedDocumentsKey);
    if (!stored.isValid())
        return;
    // A stored preference can hold a value of another type, so the list, each entry and each alias
    // are checked before use. A wrong list is ignored whole, a wrong entry alone.
    if (stored.typeId() != QMetaType::QVariantList) {
        platform::Log::write(QStringLiteral("Ignoring the remembered documents: not a list"));
        return;
    }
    QSet<QString> opened;
    const QVariantList entries = stored.toList();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QVariant& entry = entries[i];
        // Stays empty for an entry that is not a map, has no alias data or has an alias that does
        // not resolve; all of these meet the same skip below.
        std::optional<QString> path;
        if (entry.typeId() == QMetaType::QVariantMap) {
            const QVariant alias = entry.toMap().value(kAliasKey);
            if (alias.typeId() == QMetaType::QByteArray)
                path = ResolveAliasData(alias.toByteArray());
        }
        if (!path || !QFileInfo(*path).isFile()) {
            // The index counts from zero in the stored list, so the second entry is logged as 1.
            platform::Log::write(QStringLiteral("Skipping remembered document %1: it cannot be found").arg(i));
            continue;
        }
        // The canonical path has symbolic links resolved, so entries that reach one file by
        // different paths compare equal. With entries for a, a missing b and a link to a, the
        // first opens, b is logged and the third is dropped without a log line.
        const QString canonical = QFileInfo(*path).canonicalFilePath();
        if (opened.contains(canonical))
            continue;
        opened.insert(canonical);
        mDocuments.openDocumentWithContentsOfFile(*path);
    }
}

void CAppController::terminate()
{
    // A further request during the review stops here; starting again could rewrite the remembered
    // list without the documents already closed.
    if (mDocuments.isReviewingUnsavedDocuments())
        return;
    // performAutosave commits edits only with the preference on; committing here makes them count
    // in the review with it off too.
    commitEditing();
    // A save replaces the file (a new inode), so the aliases are made after the autosave.
    performAutosave();
    // The list has to be taken before the review, which closes the documents.
    rememberOpenDocuments();
    mDocuments.reviewUnsavedDocumentsThenQuit();
}
