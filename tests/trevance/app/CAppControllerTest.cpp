#include "trevance/app/CAppController.h"

#include "kelmora_kit/cocoa/dates/CurrentInstant.h"
#include "kelmora_kit/cocoa/system/COfferHelp.h"
#include "platform/actions/MenuAction.h"
#include "platform/actions/MenuBuilder.h"
#include "platform/actions/ResponderChain.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/services/Log.h"
#include "platform/services/UrlOpener.h"
#include "tests/trevance/TrevanceDocumentFixture.h"
#include "trevance/app/CAboutPanelController.h"
#include "trevance/app/CApplication.h"
#include "trevance/document/DocumentFile.h"
#include "trevance/views/DocumentViewOperations.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTimeZone>
#include <QTimer>
#include <QTimerEvent>

namespace {

class CAppControllerTest : public doctest::TrevanceDocumentFixture {};

TEST_F(CAppControllerTest, ALaunchOpensItsFilesOrElseAnUntitledDocument)
{
    const QString path = writeFile(QStringLiteral("a.trevance"),
                                   trevance::documentData(CModel(), CModel::sDocumentTypeName, std::nullopt).value());
    const QString broken = writeFile(QStringLiteral("broken.trevance"), "not a document");
    struct Case {
        const char* name;
        QStringList files;
        QString opened; // the display name of the only document
    };
    const Case cases[] = {
        {"no files", {}, QStringLiteral("Untitled")},
        {"a file", {path}, QStringLiteral("a.trevance")},
        {"a file that cannot be read", {broken}, QStringLiteral("Untitled")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAppController app(controller);
        app.openLaunchDocuments(c.files);
        ASSERT_EQ(controller.documents().size(), 1);
        EXPECT_EQ(controller.documents().first()->displayName(), c.opened);
        controller.documents().first()->close();
        flushDeletes();
    }
}

// With the preference off a launch still opens a window: a Linux application without one has
// nothing to show and no way to be quit.
TEST_F(CAppControllerTest, ALaunchWithNothingToOpenOpensAnUntitledDocumentWhateverThePreference)
{
    platform::UserDefaults::standard().setBool(false, CAppController::kStartupCreateNewDocumentKey);
    CAppController app(controller);
    EXPECT_FALSE(app.shouldCreateNewDocumentAtStartup());
    platform::ScopedLogCapture log;
    app.openLaunchDocuments({});
    ASSERT_EQ(controller.documents().size(), 1);
    EXPECT_EQ(controller.documents().first()->displayName(), QStringLiteral("Untitled"));
    EXPECT_TRUE(log.contains(QStringLiteral("Nothing to open at launch")));
}

TEST_F(CAppControllerTest, ALaterLaunchOpensItsFilesInThisInstance)
{
    const QString path = writeFile(QStringLiteral("a.trevance"),
                                   trevance::documentData(CModel(), CModel::sDocumentTypeName, std::nullopt).value());
    CAppController app(controller);
    // Without files and without documents: an untitled one; with documents: nothing new.
    app.openRequestedDocuments({});
    ASSERT_EQ(controller.documents().size(), 1);
    app.openRequestedDocuments({});
    EXPECT_EQ(controller.documents().size(), 1);
    // A file opens once; asking again brings it forward.
    app.openRequestedDocuments({path});
    app.openRequestedDocuments({path});
    ASSERT_EQ(controller.documents().size(), 2);
    EXPECT_EQ(controller.documents().last()->displayName(), QStringLiteral("a.trevance"));
}

TEST_F(CAppControllerTest, ClosingTheLastDocumentRunsTheQuitSequence)
{
    CAppController app(controller);
    QSignalSpy approved(&controller, &platform::DocumentController::quitApproved);
    CDocument* first = makeNew();
    CDocument* second = makeNew();
    windowOf(first)->close();
    EXPECT_EQ(approved.count(), 0);
    windowOf(second)->close();
    EXPECT_EQ(approved.count(), 1);
}

TEST_F(CAppControllerTest, QuittingAsksAboutEditedDocumentsAndMayBeCancelled)
{
    CAppController app(controller);
    QSignalSpy approved(&controller, &platform::DocumentController::quitApproved);
    QSignalSpy cancelled(&controller, &platform::DocumentController::quitCancelled);
    CDocument* document = makeNew();
    addTasks(document, {"Read"});
    alerts.enqueue(platform::AlertResponse::Alternate);
    app.terminate();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(controller.documents().size(), 1);
    alerts.enqueue(platform::AlertResponse::Other);
    app.terminate();
    EXPECT_EQ(approved.count(), 1);
    EXPECT_TRUE(controller.documents().isEmpty());
}

} // namespace

// The launch, autosave, quit and the remembered documents.
namespace {

// A document whose edit in progress is committed by the quit and autosave paths.
class BusyDocument : public CDocument {
public:
    explicit BusyDocument(QStringList* events) : mEvents(events) {}
    void commitEditing() override
    {
        if (mRenaming)
            *mEvents << QStringLiteral("commit");
        mRenaming = false;
    }
    bool mRenaming = true;

private:
    QStringList* mEvents;
};

class CAppControllerShellTest : public doctest::TrevanceDocumentFixture {
protected:
    void SetUp() override
    {
        doctest::TrevanceDocumentFixture::SetUp();
        preferences.setBool(true, kHelpOfferedKey);
        preferences.setBool(true, CAppController::kAutosaveKey);
        documentsFolder = QDir::home().filePath(QStringLiteral("Documents-%1").arg(++sFolderNumber));
        QDir().mkpath(documentsFolder);
    }
    void TearDown() override
    {
        app.reset();
        doctest::TrevanceDocumentFixture::TearDown();
        QDir(documentsFolder).removeRecursively();
    }

    void launch(const QStringList& files = {})
    {
        app = std::make_unique<CAppController>(controller);
        app->applicationDidFinishLaunching(files);
    }

    QString documentFile(const QString& name) const
    {
        const QString path = QDir(documentsFolder).filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(trevance::documentData(CModel(), CModel::sDocumentTypeName, std::nullopt).value());
        return path;
    }

    // The clock's second passes.
    static void tick()
    {
        QTimer* const timer = CGlobal::sharedGlobal().timer();
        ASSERT_NE(timer, nullptr);
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }

    void keyAt(double seconds)
    {
        clock.set(kStart.addMSecs(static_cast<qint64>(seconds * 1000)));
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        ASSERT_TRUE(CApplication::isUserInput(&key));
        app->filterEvent(&key);
    }

    void tickAt(double seconds)
    {
        clock.set(kStart.addMSecs(static_cast<qint64>(seconds * 1000)));
        tick();
    }

    QStringList rememberedPaths() const
    {
        QStringList paths;
        for (const QVariant& entry : preferences.arrayForKey(CAppController::kRememberedDocumentsKey))
            paths << entry.toMap().value(QStringLiteral("Path")).toString();
        return paths;
    }

    static inline int sFolderNumber = 0;
    static inline const QDateTime kStart{QDate(2007, 1, 10), QTime(9, 0), QTimeZone::utc()};
    kelmora::ManualClock clock{kStart};
    platform::ScopedUrlRecorder urls;
    QString documentsFolder;
    std::unique_ptr<CAppController> app;
};

TEST_F(CAppControllerShellTest, OnlyUserInputMovesTheAutosaveTime)
{
    const struct {
        QEvent::Type type;
        bool input;
    } cases[] = {{QEvent::KeyPress, true},  {QEvent::MouseButtonPress, true},
                 {QEvent::MouseMove, true}, {QEvent::Wheel, true},
                 {QEvent::Drop, true},      {QEvent::Paint, false},
                 {QEvent::Timer, false},    {QEvent::UpdateRequest, false},
                 {QEvent::Enter, false},    {QEvent::WindowActivate, false}};
    for (const auto& c : cases) {
        QEvent event(c.type);
        EXPECT_EQ(CApplication::isUserInput(&event), c.input) << c.type;
    }
}

TEST_F(CAppControllerShellTest, AutosaveSavesEditedFilesOnceAfterThePause)
{
    const QString path = documentFile(QStringLiteral("Chores.trevance"));
    launch({path});
    CDocument* withFile = static_cast<CDocument*>(controller.documentForFileName(path));
    ASSERT_NE(withFile, nullptr);
    CDocument* untitled = makeNew();
    addTasks(withFile, {"Water the plants"});
    addTasks(untitled, {"Read"});
    QSignalSpy saves(withFile, &platform::Document::documentSaved);
    QSignalSpy untitledSaves(untitled, &platform::Document::documentSaved);

    keyAt(0);
    tickAt(29);
    EXPECT_EQ(saves.count(), 0);
    tickAt(31);
    EXPECT_EQ(saves.count(), 1);
    EXPECT_FALSE(withFile->isDocumentEdited());
    EXPECT_TRUE(untitled->isDocumentEdited());
    EXPECT_FALSE(app->autosaveDate().has_value());
    addTasks(withFile, {"Feed the cat"}); // no user input: no new pause
    tickAt(32);
    tickAt(100);
    EXPECT_EQ(saves.count(), 1);
    EXPECT_EQ(untitledSaves.count(), 0);
    EXPECT_EQ(alerts.presentationCount(), 0u);
}

TEST_F(CAppControllerShellTest, AutosaveOffSavesNothing)
{
    preferences.setBool(false, CAppController::kAutosaveKey);
    const QString path = documentFile(QStringLiteral("Chores.trevance"));
    launch({path});
    CDocument* document = static_cast<CDocument*>(controller.documentForFileName(path));
    addTasks(document, {"Water the plants"});
    keyAt(0);
    tickAt(31);
    app->performAutosave();
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_FALSE(app->autosaveDate().has_value());
}

TEST_F(CAppControllerShellTest, AFailedSaveIsNotRetriedUntilTheDocumentChanges)
{
    const QString path = documentFile(QStringLiteral("Chores.trevance"));
    launch({path});
    CDocument* document = static_cast<CDocument*>(controller.documentForFileName(path));
    addTasks(document, {"Water the plants"});
    // The file's place becomes a folder: every save fails.
    QFile::remove(path);
    QDir().mkpath(path);
    keyAt(0);
    tickAt(31);
    EXPECT_EQ(alerts.presentationCount(), 1u);
    keyAt(40);
    tickAt(71);
    EXPECT_EQ(alerts.presentationCount(), 1u); // the same contents: no second alert
    addTasks(document, {"Feed the cat"});
    keyAt(80);
    tickAt(111);
    EXPECT_EQ(alerts.presentationCount(), 2u);
    EXPECT_TRUE(document->isDocumentEdited());
}

TEST_F(CAppControllerShellTest, QuitAndAutosaveCommitAnEditInProgressFirst)
{
    QStringList events;
    auto busy = std::make_unique<BusyDocument>(&events);
    BusyDocument* document = busy.get();
    const QString path = documentFile(QStringLiteral("Busy.trevance"));
    document->setFileName(path);
    document->setFileType(CModel::sDocumentTypeName);
    controller.addDocument(std::move(busy));
    launch();
    addTasks(document, {"Renamed"});
    QObject::connect(document, &platform::Document::documentSaved, [&] { events << QStringLiteral("save"); });
    app->performAutosave();
    EXPECT_EQ(events, (QStringList{QStringLiteral("commit"), QStringLiteral("save")}));

    document->mRenaming = true;
    QSignalSpy approved(&controller, &platform::DocumentController::quitApproved);
    app->terminate();
    EXPECT_EQ(events.value(2), QStringLiteral("commit"));
    EXPECT_EQ(approved.count(), 1);
}

TEST_F(CAppControllerShellTest, QuitRemembersTheFilesAndTheNextLaunchReopensThem)
{
    const QString path = documentFile(QStringLiteral("Chores.trevance"));
    launch({path});
    addTasks(static_cast<CDocument*>(controller.documentForFileName(path)), {"Water the plants"});
    makeNew();
    QSignalSpy approved(&controller, &platform::DocumentController::quitApproved);
    alerts.setFallbackResponse(platform::AlertResponse::Other); // don't save the untitled one
    app->terminate();
    ASSERT_EQ(approved.count(), 1);
    EXPECT_EQ(rememberedPaths(), QStringList{path});
    flushDeletes();

    // The file moves to another folder under the home folder; the alias follows it.
    const QString movedFolder = QDir::home().filePath(QStringLiteral("Moved-%1").arg(sFolderNumber));
    QDir().mkpath(movedFolder);
    const QString moved = QDir(movedFolder).filePath(QStringLiteral("Chores.trevance"));
    ASSERT_TRUE(QFile::rename(path, moved));
    launch();
    ASSERT_EQ(controller.documents().size(), 1);
    EXPECT_EQ(QFileInfo(controller.documents().first()->fileName()).canonicalFilePath(),
              QFileInfo(moved).canonicalFilePath());
    EXPECT_EQ(static_cast<CDocument*>(controller.documents().first())->model().rowCount(), 1u); // autosaved at quit
    QDir(movedFolder).removeRecursively();
}

TEST_F(CAppControllerShellTest, ThePreferenceOffForgetsTheDocuments)
{
    const QString path = documentFile(QStringLiteral("Chores.trevance"));
    launch({path});
    app->rememberOpenDocuments();
    EXPECT_EQ(rememberedPaths(), QStringList{path});
    preferences.setBool(false, CAppController::kStartupOpenLastDocumentsKey);
    app->rememberOpenDocuments();
    EXPECT_FALSE(preferences.objectForKey(CAppController::kRememberedDocumentsKey).isValid());
}

TEST_F(CAppControllerShellTest, DamagedEntriesAreSkippedAndAFileListedTwiceOpensOnce)
{
    const QString path = documentFile(QStringLiteral("Chores.trevance"));
    launch({path});
    app->rememberOpenDocuments();
    const QVariant good = preferences.arrayForKey(CAppController::kRememberedDocumentsKey).value(0);
    controller.documents().first()->close();
    flushDeletes();
    preferences.setObject(QVariantList{QStringLiteral("garbage"),
                                       QVariantMap{{QStringLiteral("Alias"), QByteArray("not an alias")}},
                                       QVariantMap{{QStringLiteral("Path"), path}},
                                       QVariantMap{{QStringLiteral("Alias"), 7}}, good, good},
                          CAppController::kRememberedDocumentsKey);
    platform::ScopedLogCapture log;
    app->openRememberedDocuments();
    ASSERT_EQ(controller.documents().size(), 1);
    EXPECT_EQ(controller.documents().first()->fileName(), path);
    EXPECT_EQ(log.lines().filter(QStringLiteral("Skipping remembered document")).size(), 4);
    // A list that is not a list is ignored as a whole.
    controller.documents().first()->close();
    flushDeletes();
    preferences.setObject(QStringLiteral("oops"), CAppController::kRememberedDocumentsKey);
    app->openRememberedDocuments();
    EXPECT_TRUE(controller.documents().isEmpty());
}

// The application's rows of a document window's menus reach the application controller.
TEST_F(CAppControllerShellTest, MenuRowsReachTheApplicationController)
{
    launch();
    platform::ResponderChain::setApplicationController(app.get());
    QWidget* window = windowOf(static_cast<CDocument*>(controller.documents().first()));
    const auto action = [window](const QString& title) -> QAction* {
        for (QAction* candidate : window->findChildren<QAction*>())
            if (candidate->text() == title)
                return candidate;
        return nullptr;
    };
    for (const char* title :
         {"Save All", "Preferences\u2026", "Trevance Help", "Check for Update\u2026", "About Trevance"})
        EXPECT_NE(action(QString::fromUtf8(title)), nullptr) << title;
    ASSERT_NE(action(QStringLiteral("Trevance Web Site")), nullptr);
    action(QStringLiteral("Trevance Web Site"))->trigger();
    action(QStringLiteral("Zorvane Web Site"))->trigger();
    EXPECT_EQ(urls.urls(),
              (QList<QUrl>{QUrl(QStringLiteral("https://www.zorvane.com/trevance/")),
                           QUrl(QStringLiteral("https://www.zorvane.com/"))}));
    action(QStringLiteral("About Trevance"))->trigger();
    ASSERT_NE(app->aboutPanelController(), nullptr);
    EXPECT_TRUE(app->aboutPanelController()->panel()->isVisible());
    app->aboutPanelController()->panel()->close();
    platform::ResponderChain::setApplicationController(nullptr);
}

// A document view that is only busy or not, as while a task name is edited in place.
class BusyView : public trevance::DocumentViewOperations {
public:
    bool busy = false;
    bool isBusy() const override { return busy; }
    void setController(CDocumentWindowController*) override {}
    void abortRename() override {}
    void finishRename() override {}
    void initiateRenameForSelectedRow() override {}
    void setMainGridViewNeedsDisplay() override {}
    void cellSelectionChangedWithOldRowOldColumn(unsigned, unsigned) override {}
    void mainGridChangedInRow(unsigned) override {}
    void taskNameChangedForRow(unsigned) override {}
    void rowSelectionChanged() override {}
    void revealRow(unsigned) override {}
    void revealRowColumn(unsigned, unsigned) override {}
    void revealColumn(unsigned) override {}
    void displayColumn(unsigned) override {}
    void scrollToY(float) override {}
    void makeMainViewFirstResponder() override {}
    void makeTasksViewFirstResponder() override {}
    void setHorizontalSplitterToIdeal() override {}
    void setVerticalSplitterToIdeal() override {}
    NSSize idealWindowSizeForDefaultFrame(const NSRect&) override { return NSMakeSize(0, 0); }
};

// Save All is disabled while any document has an edit in progress, also one whose window is not
// the front one.
TEST_F(CAppControllerShellTest, SaveAllIsDisabledWhileADocumentIsBusy)
{
    launch();
    platform::ResponderChain::setApplicationController(app.get());
    CDocument* front = makeNew();
    CDocument* behind = static_cast<CDocument*>(controller.documents().first());
    ASSERT_NE(front, behind);
    QMenu* fileMenu = nullptr;
    platform::MenuAction* saveAll = nullptr;
    for (auto* candidate : windowOf(front)->findChildren<platform::MenuAction*>())
        if (candidate->actionName() == QStringLiteral("saveAllDocuments"))
            saveAll = candidate;
    ASSERT_NE(saveAll, nullptr);
    for (QMenu* menu : windowOf(front)->findChildren<QMenu*>())
        if (menu->actions().contains(saveAll))
            fileMenu = menu;
    ASSERT_NE(fileMenu, nullptr);
    EXPECT_EQ(saveAll->title(), QStringLiteral("Save All"));

    const struct {
        CDocument* renaming; // the document whose view is busy, or none
        bool enabled;
    } cases[] = {{nullptr, true}, {front, false}, {behind, false}, {nullptr, true}};
    BusyView frontView;
    BusyView behindView;
    trevance::DocumentViewOperations* const frontOriginal = front->windowController()->documentView();
    trevance::DocumentViewOperations* const behindOriginal = behind->windowController()->documentView();
    front->windowController()->setDocumentView(&frontView);
    behind->windowController()->setDocumentView(&behindView);
    for (const auto& c : cases) {
        frontView.busy = c.renaming == front;
        behindView.busy = c.renaming == behind;
        platform::validateMenuItems(fileMenu);
        EXPECT_EQ(saveAll->isEnabled(), c.enabled) << (c.renaming == front ? "front" : c.renaming ? "behind" : "none");
    }
    front->windowController()->setDocumentView(frontOriginal);
    behind->windowController()->setDocumentView(behindOriginal);
    platform::ResponderChain::setApplicationController(nullptr);
}

TEST_F(CAppControllerShellTest, WebPageCommandsOpenThePublishersPages)
{
    launch();
    app->visitProductWebSite();
    app->visitPublisherWebSite();
    app->showHelp();
    EXPECT_EQ(urls.urls(),
              (QList<QUrl>{QUrl(QStringLiteral("https://www.zorvane.com/trevance/")),
                           QUrl(QStringLiteral("https://www.zorvane.com/")),
                           QUrl(QStringLiteral("https://www.zorvane.com/trevance/help/"))}));
}

} // namespace
