#pragma once

#include "platform/actions/ActionTarget.h"
#include "platform/notifications/NotificationCenter.h"

#include <QDateTime>
#include <QLatin1StringView>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class CAboutPanelController;
class CPreferencesPanelController;
class CVersionChecker;
class QEvent;
class QMenu;

namespace platform {
class Application;
class Document;
class DocumentController;
} // namespace platform

// The application's delegate and menu target at the end of every responder chain. It runs the
// launch and quit sequences, remembers the open documents between runs, saves edited documents
// 30 seconds after the last user input when "Autosave" is on, owns the update checker and the
// two panels, and opens the web pages. Main thread only.
class CAppController : public QObject, public platform::ActionTarget {
    Q_OBJECT
public:
    // "CreateNewDocumentAtStartup": open an untitled document when a launch opens no file.
    static constexpr QLatin1StringView kStartupCreateNewDocumentKey{"CreateNewDocumentAtStartup"};
    static constexpr QLatin1StringView kStartupOpenLastDocumentsKey{"OpenLastDocumentsAtStartup"};
    static constexpr QLatin1StringView kAutosaveKey{"Autosave"};
    static constexpr QLatin1StringView kCompletionMarkerKey{"CompletionMarker"};
    static constexpr QLatin1StringView kRememberedDocumentsKey{"RememberedDocuments"};
    // The pause after the last user input before an automatic save, in seconds.
    static constexpr double kAutosaveDelay = 30.0;

    explicit CAppController(platform::DocumentController& documents, QObject* parent = nullptr);
    ~CAppController() override;

    // The controller of the running application (the latest made and not yet destroyed).
    static CAppController* appController();
    // Registers the application's preference defaults and the user's date formats.
    static void registerDefaults();

    // SIGTERM and SIGINT run the quit sequence.
    void connectTerminationRequests(platform::Application& application);

    // The launch: the version checker, the clock and its autosave check, the remembered
    // documents, then the files (open requests), an untitled document when nothing opened; then,
    // from the event loop, the help offer.
    void applicationDidFinishLaunching(const QStringList& files);
    // The remembered documents and the files; an untitled document when none opened.
    void openLaunchDocuments(const QStringList& files);
    bool shouldCreateNewDocumentAtStartup() const;
    // A later launch's files, handed over by the running instance: each is opened (or brought
    // to the front); a launch without files brings the front document forward, or opens an
    // untitled one when none is open.
    void openRequestedDocuments(const QStringList& files);

    // User input passes here (CApplication): the autosave date moves to now + 30 seconds.
    QEvent* filterEvent(QEvent* event);
    void clockTick();
    void checkAutosave();
    // Clears the autosave date; with "Autosave" on, commits edits in progress and saves every
    // edited document with a file, skipping those whose last save failed since their last change.
    void performAutosave();
    const std::optional<QDateTime>& autosaveDate() const { return mAutosaveDate; }

    // Saves every edited document that has a file; untitled documents are skipped.
    void saveAllDocuments();
    bool anyDocumentBusy() const;
    bool anyDocumentEdited() const;

    void newDocument();
    void openDocument();
    void visitProductWebSite();
    void visitPublisherWebSite();
    void showHelp();
    void orderFrontAboutPanel();
    void orderFrontPreferencesPanel();
    void checkForUpdate();
    // Made on first use (which loads its nib) and kept.
    CPreferencesPanelController* preferences();
    CAboutPanelController* aboutPanelController() const { return mAboutPanelController.get(); }
    CVersionChecker* versionChecker() const { return mVersionChecker.get(); }
    // The context menu of the task column: the task commands, made afresh for the active window's
    // responder chain on each request (the previous menu goes). Owned by the controller.
    QMenu* taskPopupMenu();

    // "RememberedDocuments": the documents with a file, in the controller's order; removed when
    // "OpenLastDocumentsAtStartup" is off.
    void rememberOpenDocuments();
    // Opens the file of each remembered entry whose alias data still resolves; damaged entries are
    // logged and skipped, and a file listed twice opens once.
    void openRememberedDocuments();

    // The quit sequence: commit edits in progress, autosave, remember the documents (after the
    // saves, which give files new inodes), then ask about every edited document in turn; the
    // event loop ends when all of them are closed.
    void terminate();

private:
    // Ends the edits in progress (task renames) of every document.
    void commitEditing();
    void saveDocuments(bool automatic);

    platform::DocumentController& mDocuments;
    std::unique_ptr<CVersionChecker> mVersionChecker;
    std::unique_ptr<CPreferencesPanelController> mPreferencesPanelController;
    std::unique_ptr<CAboutPanelController> mAboutPanelController;
    std::optional<QDateTime> mAutosaveDate;
    platform::ObserverToken mClockTickObserver;
    std::unique_ptr<QMenu> mTaskPopupMenu;
};
