/*
 * Takes documents through making, editing, saving, closing, reopening and reverting, and through
 * the clipboard, and checks files, alerts, selection and undo history along the way. Alerts and
 * file panels are answered in advance: a test queues the answer or path, then runs the command
 * that asks, so the order of those two lines matters. Files are written or read back separately
 * from the open document, to compare what is stored with what is shown. The later tests cover
 * refusals: foreign clipboard data, files of a later version, a failing save and keys without
 * tasks.
 */
#include "platform/actions/MenuItemState.h"
#include "platform/actions/ResponderChain.h"
#include "platform/services/Beep.h"
#include "tests/trevance/DocumentTestSupport.h"
#include "tests/trevance/TrevanceDocumentFixture.h"
#include "trevance/document/DocumentFile.h"
#include "trevance/model/TaskPasteboard.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

using doctest::TrevanceDocumentFixture;
using platform::AlertResponse;

// Adds to the fixture a way to ask, without opening a menu, how an action's item would look for a
// given document.
class CDocumentTest : public TrevanceDocumentFixture {
protected:
    // The item of the action as a menu would show it: enabled or not, and its title.
    struct Item {
        bool enabled;
        QString title;
    };
    // The title starts out as the bare action name, so a title such as "Undo New Task" can only
    // have been put there by validation. The item is read after the call, which may rewrite it.
    static Item validate(CDocument* document, const QString& action)
    {
        platform::MenuItemState item;
        item.action = action;
        item.title = item.defaultTitle = action;
        const bool enabled = platform::ResponderChain::validateAction(action, item, windowOf(document));
        return {enabled, item.title};
    }
};

TEST_F(CDocumentTest, ANewDocumentIsEditedSavedClosedAndReopened)
{
    CDocument* document = makeNew();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->undoManager()->levelsOfUndo(), 50);
    EXPECT_EQ(document->fileType(), QStringLiteral("Zorvane Trevance Document"));
    EXPECT_FALSE(document->isDocumentEdited());
    command([&] { document->newTask(); });
    command([&] { document->newTask(); });
    // The second new task gets a number because the plain name is taken.
    EXPECT_EQ(taskNames(document), (QStringList{"Untitled Task", "Untitled Task2"}));
    EXPECT_EQ(document->windowController()->rowSelection(), (CDocumentWindowController::RowSelection{1}));
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_TRUE(windowOf(document)->isWindowModified());

    // The answer has no extension; the saved path below shows that the document adds it.
    panels.answerSave(inFolder(QStringLiteral("Plan")));
    platform::ResponderChain::sendAction(QStringLiteral("saveDocument"), nullptr, windowOf(document));
    const QString path = inFolder(QStringLiteral("Plan.trevance"));
    EXPECT_EQ(document->fileName(), path);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(alerts.presentationCount(), 0u);

    platform::ResponderChain::sendAction(QStringLiteral("performClose"), nullptr, windowOf(document));
    // Closing deletes the document later, so the deletion is carried out here. The document
    // pointer is not to be used after this; the reopened one is fetched from the controller.
    flushDeletes();
    EXPECT_TRUE(controller.documents().isEmpty());
    EXPECT_EQ(alerts.presentationCount(), 0u) << "a saved document closes without a question";

    panels.answerOpen({path});
    controller.openDocument();
    ASSERT_EQ(controller.documents().size(), 1);
    auto* reopened = static_cast<CDocument*>(controller.documents().first());
    EXPECT_EQ(taskNames(reopened), (QStringList{"Untitled Task", "Untitled Task2"}));
    EXPECT_FALSE(reopened->isDocumentEdited());
    EXPECT_FALSE(reopened->undoManager()->canUndo()) << "an opened document offers nothing to undo";
    EXPECT_FALSE(validate(reopened, QStringLiteral("undo")).enabled);
    // value(0) gives an empty string for an empty list, so a missing entry fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(controller.recentDocumentFileNames().value(0), path);
}

TEST_F(CDocumentTest, ClosingAnEditedDocumentAsksAndEachAnswerIsHonoured)
{
    struct Case {
        const char* name;
        AlertResponse answer;
        bool staysOpen;
        int tasksInFile;
    };
    // The file starts with one task and the open document gets a second. Save therefore leaves two
    // tasks in the file; the other two answers leave one, and only Cancel keeps the document open.
    const Case cases[] = {
        {"Save", AlertResponse::Default, false, 2},
        {"Don't Save", AlertResponse::Other, false, 1},
        {"Cancel", AlertResponse::Alternate, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CModel model;
        model.addTask(std::make_shared<CTask>(QStringLiteral("Read"), kToday, CTask::defaultTargetRangeInfo()));
        // Writes the same file anew in each pass, undoing what the Save case stored in it.
        const QString path = writeFile(QStringLiteral("close.trevance"),
                                       trevance::documentData(model, CModel::sDocumentTypeName, std::nullopt).value());
        CDocument* document = open(path);
        ASSERT_NE(document, nullptr);
        addTasks(document, {"Run"});
        // Drops alerts shown so far, so the count below covers the close alone.
        alerts.clearPresentations();
        alerts.enqueue(c.answer);
        windowOf(document)->close();
        flushDeletes();
        ASSERT_EQ(alerts.presentationCount(), 1u);
        EXPECT_EQ(alerts.last().alert.otherButton, QStringLiteral("Don't Save"));
        EXPECT_EQ(controller.documents().size(), c.staysOpen ? 1 : 0);

        // The file is read into a separate model, because the document may be gone by now and
        // would not prove what was written.
        CModel saved;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(trevance::readDocumentData(saved, file.readAll(), CModel::sDocumentTypeName).ok());
        EXPECT_EQ(saved.tasksCount(), static_cast<unsigned>(c.tasksInFile));
        if (c.staysOpen) {
            EXPECT_TRUE(document->isDocumentEdited());
            // After Cancel the document is still open, so the pass closes it itself.
            document->close();
            flushDeletes();
        }
    }
}

// Two of three saved tasks are deleted, then the file is read again; all three must return, with
// nothing selected and nothing to undo.
TEST_F(CDocumentTest, RevertReadsTheFileAgainWithAFreshHistory)
{
    CDocument* document = makeNew();
    addTasks(document, {"Read", "Run", "Rest"});
    panels.answerSave(QStringLiteral("revert"));
    document->saveDocument();
    document->windowController()->setRowSelection({1, 2});
    command([&] { document->actionDelete(); });
    EXPECT_EQ(taskNames(document), (QStringList{"Read"}));

    // Queued before the action, because reverting asks for confirmation first.
    alerts.enqueue(AlertResponse::Default);
    platform::ResponderChain::sendAction(QStringLiteral("revertDocumentToSaved"), nullptr, windowOf(document));
    EXPECT_EQ(taskNames(document), (QStringList{"Read", "Run", "Rest"}));
    EXPECT_FALSE(document->isDocumentEdited());
    // The step for the delete belongs to tasks that have just been replaced. Were it kept, undoing
    // it would act on a list it wasn't made for.
    EXPECT_FALSE(document->undoManager()->canUndo());
    EXPECT_TRUE(document->windowController()->noRowsSelected());
    EXPECT_GT(document->model().taskAtIndex(0)->dayCount(), 0u);
}

// With 50 levels, 51 commands leave 50 steps. Undoing them all goes from 51 tasks down to one, the
// task whose own step was dropped.
TEST_F(CDocumentTest, TheFiftyFirstCommandDropsTheOldestUndoStep)
{
    CDocument* document = makeNew();
    for (int i = 0; i < 51; ++i)
        command([&] { document->newTask(); });
    ASSERT_EQ(document->model().tasksCount(), 51u);
    int undone = 0;
    while (document->undoManager()->canUndo()) {
        document->undoManager()->undo();
        ++undone;
    }
    EXPECT_EQ(undone, 50);
    EXPECT_EQ(taskNames(document), (QStringList{"Untitled Task"}));
    // The unedited state was the empty document, 51 steps back, and only 50 can be taken.
    EXPECT_TRUE(document->isDocumentEdited()) << "the step back to the empty document is gone";
}

// The file holds Read. Undoing past the save and then adding Run discards the redo step that led
// back to the saved state.
TEST_F(CDocumentTest, SavingThenUndoingThenEditingLeavesTheDocumentEdited)
{
    CDocument* document = makeNew();
    addTasks(document, {"Read"});
    panels.answerSave(QStringLiteral("edited"));
    document->saveDocument();
    ASSERT_FALSE(document->isDocumentEdited());
    document->undoManager()->undo();
    EXPECT_TRUE(document->isDocumentEdited());
    addTasks(document, {"Run"});
    // A plain count of steps since the save would be misled here: the undo makes it -1 and the new
    // task brings it back to 0, as if nothing had changed.
    EXPECT_TRUE(document->isDocumentEdited());
    document->undoManager()->undo();
    EXPECT_TRUE(document->isDocumentEdited()) << "the saved state cannot be reached any more";
    // The document is empty while the file still holds one task, so it does differ from what was
    // saved.
    EXPECT_TRUE(document->model().tasksCount() == 0);
}

// For each command, the undo and redo titles must carry its name, and undo and redo must switch
// between the lists before and after it.
TEST_F(CDocumentTest, CommandsNameTheirUndoAndRedoItems)
{
    CDocument* document = makeNew();
    document->showWindows();
    EXPECT_EQ(validate(document, QStringLiteral("undo")).enabled, false);
    EXPECT_EQ(validate(document, QStringLiteral("undo")).title, QStringLiteral("Undo"));
    for (const char* action : {"delete", "cut", "copy", "selectAll"})
        EXPECT_FALSE(validate(document, QString::fromLatin1(action)).enabled) << action << " without tasks";

    addTasks(document, {"Read", "Run"});
    struct Case {
        const char* title;
        std::function<void()> run;
        QStringList tasksAfter;
    };
    // Each case starts from Read and Run, since the loop ends by undoing its command. Pasting a
    // copy of Read adds it after the last row under the same name, without a number.
    const Case cases[] = {
        {"New Task", [&] { document->newTask(); }, {"Read", "Run", "Untitled Task"}},
        {"Delete Task",
         [&] {
             document->windowController()->setRowSelection({0});
             document->actionDelete();
         },
         {"Run"}},
        {"Cut Task",
         [&] {
             document->windowController()->setRowSelection({1});
             document->actionCut();
         },
         {"Read"}},
        {"Paste Task",
         [&] {
             document->windowController()->setRowSelection({0});
             // Copying adds no step of its own: the step is named after the paste, and one undo
             // returns to the two tasks.
             document->internalCopy();
             document->actionPaste();
         },
         {"Read", "Run", "Read"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const QString name = QString::fromLatin1(c.title);
        command(c.run);
        EXPECT_EQ(taskNames(document), c.tasksAfter);
        EXPECT_EQ(validate(document, QStringLiteral("undo")).title, QStringLiteral("Undo ") + name);
        EXPECT_TRUE(validate(document, QStringLiteral("undo")).enabled);
        platform::ResponderChain::sendAction(QStringLiteral("undo"), nullptr, windowOf(document));
        EXPECT_EQ(taskNames(document), (QStringList{"Read", "Run"}));
        EXPECT_EQ(validate(document, QStringLiteral("redo")).title, QStringLiteral("Redo ") + name);
        platform::ResponderChain::sendAction(QStringLiteral("redo"), nullptr, windowOf(document));
        EXPECT_EQ(taskNames(document), c.tasksAfter) << "redone";
        // Takes back the redone command, so the next case finds Read and Run again.
        document->undoManager()->undo();
    }
}

TEST_F(CDocumentTest, UndoingADeleteRestoresTheRowsAndTheSelection)
{
    CDocument* document = makeNew();
    addTasks(document, {"A", "B", "C", "D", "E"});
    // Two rows that aren't adjacent, B and D: the undo has to put each back in its own place, not
    // both together.
    document->windowController()->setRowSelection({1, 3});
    command([&] { document->actionCut(); });
    EXPECT_EQ(taskNames(document), (QStringList{"A", "C", "E"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("B\nD\n"));
    // Emptied so that the text found after the redo can only have been put there by the redo.
    QGuiApplication::clipboard()->clear();
    document->undoManager()->undo();
    EXPECT_EQ(taskNames(document), (QStringList{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(document->windowController()->rowSelection(), (CDocumentWindowController::RowSelection{1, 3}));
    document->undoManager()->redo();
    EXPECT_EQ(taskNames(document), (QStringList{"A", "C", "E"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("B\nD\n")) << "a redone cut copies again";
}

TEST_F(CDocumentTest, TasksAreCopiedInRowOrderAndPastedIntoAnotherDocument)
{
    CDocument* source = makeNew();
    addTasks(source, {"Walk", "Read", "Cook", "Swim", "Run"});
    // The rows are given as 4 and 1, but the copy follows the row order: Read from row 1, then Run
    // from row 4.
    source->windowController()->setRowSelection({4, 1});
    platform::ResponderChain::sendAction(QStringLiteral("copy"), nullptr, windowOf(source));

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("Read\nRun\n"));
    const auto copied = trevance::tasksFromPasteboardData(data->data(trevance::kTrevanceTasksMimeType));
    ASSERT_TRUE(copied.ok()) << copied.errorString().toStdString();
    ASSERT_EQ(copied.value().size(), 2u);
    EXPECT_EQ(copied.value()[0]->name(), QStringLiteral("Read"));
    EXPECT_EQ(copied.value()[1]->name(), QStringLiteral("Run"));

    CDocument* target = makeNew();
    addTasks(target, {"Sleep"});
    EXPECT_TRUE(validate(target, QStringLiteral("paste")).enabled);
    platform::ResponderChain::sendAction(QStringLiteral("paste"), nullptr, windowOf(target));
    // The action was sent directly, so the group is closed here to make the paste a step separate
    // from what follows.
    platform::UndoManager::closeEventGroups();
    EXPECT_EQ(taskNames(target), (QStringList{"Sleep", "Read", "Run"}));
    EXPECT_EQ(target->windowController()->rowSelection(), (CDocumentWindowController::RowSelection{1, 2}));
    // Row 1 is Read in both documents: in the source by its own order, in the target because Sleep
    // holds row 0.
    EXPECT_TRUE(doctest::sameTask(*source->model().taskAtIndex(1), *target->model().taskAtIndex(1)));
    target->undoManager()->undo();
    EXPECT_EQ(taskNames(target), (QStringList{"Sleep"})) << "one step removes every pasted task";
    EXPECT_EQ(taskNames(source), (QStringList{"Walk", "Read", "Cook", "Swim", "Run"}));
}

// The clipboard claims to hold tasks but doesn't. A paste then beeps once, adds no task and leaves
// New Task as the latest undo step.
TEST_F(CDocumentTest, ForeignDataUnderTheTasksTypeIsRefusedWithABeep)
{
    CDocument* document = makeNew();
    command([&] { document->newTask(); });
    const QByteArray notTasks = doctest::xml(QVariantList{QVariantMap{{QStringLiteral("Name"), 3}}});
    // Three stages of wrong data: bytes that aren't a property list, a property list that is a
    // string and not a list, and a list whose entry has a number for its name.
    for (const QByteArray& garbage :
         {QByteArray("\x01\x02 not a list"), doctest::xml(QStringLiteral("text")), notTasks}) {
        SCOPED_TRACE(garbage.left(40).toStdString());
        // Made with new for each pass and not deleted here, because the clipboard takes ownership
        // of it.
        auto* data = new QMimeData;
        data->setData(trevance::kTrevanceTasksMimeType, garbage);
        QGuiApplication::clipboard()->setMimeData(data);
        platform::ScopedBeepCounter beeps;
        command([&] { document->actionPaste(); });
        EXPECT_EQ(beeps.count(), 1);
        EXPECT_EQ(taskNames(document), (QStringList{"Untitled Task"}));
        EXPECT_EQ(document->undoManager()->undoActionName(), QStringLiteral("New Task"));
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("Read\n"));
    EXPECT_FALSE(validate(document, QStringLiteral("paste")).enabled) << "plain text holds no tasks";
}

TEST_F(CDocumentTest, AFileOfALaterVersionIsRefusedWithItsAlertAndNoWindow)
{
    // An ordinary document with one task, apart from a major version of 2, so the refusal can only
    // come from the version.
    const QString path = writeFile(QStringLiteral("later.trevance"),
                                   doctest::xml(doctest::with(doctest::documentDictionary({doctest::taskDictionary()}),
                                                              QStringLiteral("MajorVerion"), 2)));
    EXPECT_EQ(open(path), nullptr);
    EXPECT_TRUE(controller.documents().isEmpty());
    EXPECT_EQ(visibleWindowCount(), 0);
    // Its own alert says why; no second one follows.
    ASSERT_EQ(alerts.presentationCount(), 1u);
    EXPECT_EQ(alerts.presentations().front().alert.title, QStringLiteral("Incompatible File Version"));
    EXPECT_EQ(alerts.presentations().front().alert.style, platform::AlertStyle::Critical);
}

TEST_F(CDocumentTest, RevertingToAFileOfALaterVersionKeepsTheDocumentWithOneAlert)
{
    CDocument* document = makeNew();
    addTasks(document, {"Read"});
    panels.answerSave(QStringLiteral("later"));
    document->saveDocument();
    // The file is replaced on disk while the document stays open, so the revert meets a version it
    // can't read.
    QFile file(document->fileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << document->fileName().toStdString();
    file.write(doctest::xml(
        doctest::with(doctest::documentDictionary({doctest::taskDictionary()}), QStringLiteral("MajorVerion"), 2)));
    // Closed before the revert, so that the buffered bytes are in the file when it is read.
    file.close();

    // Answers the question whether to revert; the version alert comes after it as the second
    // presentation.
    alerts.enqueue(AlertResponse::Default);
    platform::ResponderChain::sendAction(QStringLiteral("revertDocumentToSaved"), nullptr, windowOf(document));
    ASSERT_EQ(alerts.presentationCount(), 2u) << "the question, then the version alert alone";
    EXPECT_EQ(alerts.presentations().back().alert.title, QStringLiteral("Incompatible File Version"));
    // The old tasks must survive, so they may not be dropped before the new file has proved
    // readable.
    EXPECT_EQ(taskNames(document), (QStringList{"Read"}));
}

// The save fails because the folder of the file is removed once the document is open. One alert
// follows, and the failure is remembered until the next change.
TEST_F(CDocumentTest, ASaveErrorIsShownOnceAndLeavesTheDocumentEdited)
{
    const QString path = writeFile(QStringLiteral("gone/doc.trevance"),
                                   trevance::documentData(CModel(), CModel::sDocumentTypeName, std::nullopt).value());
    CDocument* document = open(path);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(QDir(inFolder(QStringLiteral("gone"))).removeRecursively());
    addTasks(document, {"Read"});
    // Leaves only the alerts of the save to be counted.
    alerts.clearPresentations();
    document->saveDocument();
    EXPECT_EQ(alerts.presentationCount(), 1u);
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_TRUE(document->saveFailedSinceLastChange()) << "automatic saves skip it until it changes";
    addTasks(document, {"Run"});
    EXPECT_FALSE(document->saveFailedSinceLastChange());
}

TEST_F(CDocumentTest, UpAndDownInADocumentWithoutTasksSelectNothing)
{
    CDocument* document = makeNew();
    document->showWindows();
    QWidget* window = windowOf(document);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* view = window->findChild<QWidget*>(QStringLiteral("mDocumentView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), view->findChild<QWidget*>(QStringLiteral("mainGrid")))
        << "the day cells have the focus";
    // Counts across all the keys that follow: three arrow keys and one Delete give one beep in
    // total, so the arrows must be silent.
    platform::ScopedBeepCounter beeps;
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(view, key);
    EXPECT_TRUE(document->windowController()->noRowsSelected());
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(beeps.count(), 1) << "nothing to delete";
    EXPECT_FALSE(document->undoManager()->canUndo());

    addTasks(document, {"Read", "Run"});
    // Removes any selection left from adding the tasks. The first Down then selects row 0 and the
    // second row 1, so Delete removes Run.
    document->windowController()->clearSelection();
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(document->windowController()->rowSelection(), (CDocumentWindowController::RowSelection{1}));
    QTest::keyClick(view, Qt::Key_Delete);
    platform::UndoManager::closeEventGroups();
    EXPECT_EQ(taskNames(document), (QStringList{"Read"}));
}

} // namespace
