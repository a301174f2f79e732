/*
 * Drives the sort, start-date and menu-switch commands of a document and checks what they leave in
 * the model, the undo history, the selection and the edited flag. The fixture supplies a shown
 * window and tasks in known rows; commands reach the document by a direct call or as an action
 * name sent along the responder chain. Snapshots taken around a command compare object identity as
 * well as contents, so an undo that rebuilt equal tasks would fail. The undo and refusal tables
 * open a new document for each case, so no step or selection carries over.
 */
#include "platform/actions/MenuAction.h"
#include "platform/actions/MenuItemState.h"
#include "platform/actions/ResponderChain.h"
#include "platform/services/Beep.h"
#include "tests/trevance/DocumentTestSupport.h"
#include "tests/trevance/TrevanceDocumentFixture.h"
#include "trevance/model/DocumentLimits.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Rows = CDocumentWindowController::RowSelection;

// The tasks of a document as objects and as copies of their contents at one moment.
struct Snapshot {
    // Shared ownership keeps these tasks alive as long as the snapshot, so a new task can't take
    // the address of a deleted one and pass for it.
    std::vector<std::shared_ptr<CTask>> objects;
    // Copies are needed because a start-date change alters a task in place: compared with itself,
    // a changed task would still look equal. Index n here belongs to index n of the objects.
    std::vector<std::unique_ptr<CTask>> contents;

    explicit Snapshot(const CModel& model) : objects(model.tasksCopy())
    {
        for (const auto& task : objects)
            contents.push_back(task->copy());
    }

    // The model holds these very objects, in this order, with these contents.
    ::testing::AssertionResult heldBy(const CModel& model) const
    {
        // The counts are compared first, so the loop below never asks the model for a row it
        // doesn't have.
        if (model.tasksCount() != objects.size())
            return ::testing::AssertionFailure() << model.tasksCount() << " tasks instead of " << objects.size();
        for (unsigned row = 0; row < objects.size(); ++row) {
            if (model.taskAtIndex(row) != objects[row])
                return ::testing::AssertionFailure()
                    << "row " << row << " holds another object (" << model.taskAtIndex(row)->name().toStdString()
                    << " instead of " << objects[row]->name().toStdString() << ")";
            // The second operand is the live task, the first its copy from the time of the
            // snapshot.
            const auto same = doctest::sameTask(*contents[row], *model.taskAtIndex(row));
            if (!same)
                return ::testing::AssertionFailure() << "row " << row << ": " << same.message();
        }
        return ::testing::AssertionSuccess();
    }
};

// A shown document window. Tasks are made without undo steps:
//   "Fresh" starts today;
//   "OldDone" started ten days ago and is completed today;
//   "Old" started ten days ago and was last completed three days ago, when overdue.
class DocumentCommandsTest : public doctest::TrevanceDocumentFixture {
protected:
    void SetUp() override
    {
        TrevanceDocumentFixture::SetUp();
        document = makeNew();
        document->showWindows();
        window = windowOf(document);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    void TearDown() override
    {
        // The runner is set on the class and not on one document, so it would outlast the test
        // that set it, along with any locals it holds by reference.
        CDocument::setStartDateSheetRunner({});
        TrevanceDocumentFixture::TearDown();
    }

    // Adds a task that starts the given number of days from kToday, so -10 means ten days ago. It
    // goes straight into the model, past the document's commands.
    std::shared_ptr<CTask> add(const char* name, int startOffset)
    {
        auto task = std::make_shared<CTask>(QString::fromUtf8(name), kToday.addDays(startOffset),
                                            CTask::defaultTargetRangeInfo());
        document->model().addTask(task);
        // The model was changed behind the window's back, so its controller is told here that the
        // grid has grown.
        document->windowController()->controllerGridSizeChanged();
        return task;
    }
    // The order of these calls fixes the rows that tests select by number: Fresh is row 0, OldDone
    // row 1, Old row 2.
    void addStandardTasks()
    {
        add("Fresh", 0);
        add("OldDone", -10)->toggleCompletionForDate(kToday);
        add("Old", -10)->toggleCompletionForDate(kToday.addDays(-3));
    }

    // Sends the action starting at the window and tells whether something handled it. Closing the
    // event groups afterwards makes two actions sent in a row two undo steps rather than one.
    bool send(const QString& action)
    {
        const bool handled = platform::ResponderChain::sendAction(action, nullptr, window);
        platform::UndoManager::closeEventGroups();
        return handled;
    }
    // Returns the item as validation left it, for tests that read its check mark; whether it is
    // enabled is the call's own result, which enabled() passes on.
    platform::MenuItemState validated(const QString& action) const
    {
        platform::MenuItemState item;
        item.action = action;
        platform::ResponderChain::validateAction(action, item, window);
        return item;
    }
    bool enabled(const QString& action) const
    {
        platform::MenuItemState item;
        item.action = action;
        return platform::ResponderChain::validateAction(action, item, window);
    }
    // Searches the window's descendants by action name and gives the first match, or null when
    // there is none.
    platform::MenuAction* menuItem(const QString& action) const
    {
        for (platform::MenuAction* item : window->findChildren<platform::MenuAction*>())
            if (item->actionName() == action)
                return item;
        return nullptr;
    }

    CDocument* document = nullptr;
    QWidget* window = nullptr;
};

// Each case runs one command, undoes it and redoes it, comparing the model with a snapshot from
// before the command and one from after it.
TEST_F(DocumentCommandsTest, EachCommandUndoesToTheSameObjectsAndRedoesToTheSameResult)
{
    // Five days before the earliest start among the standard tasks, which is ten days ago, so the
    // change moves both selected tasks back.
    const CFixedDate fiveEarlier = kToday.addDays(-15);
    struct Case {
        const char* name;
        Rows selection;
        std::function<void(CDocument&)> run;
        QStringList namesAfter;
        QString undoName;
        // Empty for the sorts, even in the case that had row 1 selected; a start-date change gets
        // its selected rows back.
        Rows selectionAfterUndo;
    };
    // All cases start from the rows Fresh, OldDone, Old, b, b. By character code capitals come
    // before small letters, and Old before the longer OldDone, so sorting by name gives Fresh,
    // Old, OldDone, b, b.
    const Case cases[] = {
        {"Sort by Name is by character code, ties in row order",
         {1},
         [](CDocument& d) { d.sortTasksByName(); },
         {"Fresh", "Old", "OldDone", "b", "b"},
         "Sort by Name",
         {}},
        {"Sort by Due Date: the largest countdown first",
         {},
         [](CDocument& d) { d.sortTasksByDueDate(); },
         {"OldDone", "Old", "b", "b", "Fresh"},
         "Sort by Due Date",
         {}},
        {"Sort by Priority: a task done today sinks",
         {},
         [](CDocument& d) { d.sortTasksByPriority(); },
         {"Old", "b", "b", "Fresh", "OldDone"},
         "Sort by Priority",
         {}},
        {"Sort by Trevance: the late one first, the rest in row order",
         {},
         [](CDocument& d) { d.sortTasksByTrevance(); },
         {"Old", "Fresh", "OldDone", "b", "b"},
         "Sort by Trevance",
         {}},
        {"Change Start Date of two rows",
         {0, 2},
         [&](CDocument& d) { d.actionChangeTaskStartDate(fiveEarlier); },
         {"Fresh", "OldDone", "Old", "b", "b"},
         "Change Start Date",
         {0, 2}},
        {"Change Start Date later, past every record",
         {1},
         [&](CDocument& d) { d.actionChangeTaskStartDate(kToday.addDays(400)); },
         {"Fresh", "OldDone", "Old", "b", "b"},
         "Change Start Date",
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (platform::Document* old : controller.documents())
            old->close();
        // Lets the deletion of the closed documents finish before the next one is made. From here
        // until the assignment below, the fixture's document pointer must not be used.
        flushDeletes();
        document = makeNew();
        document->showWindows();
        window = windowOf(document);
        addStandardTasks();
        // Two tasks of one name, told apart by their start days.
        add("b", -1);
        add("b", -2);
        // Taken once all five tasks are in, so it describes the state that undo has to bring back.
        const Snapshot before(document->model());
        document->windowController()->setRowSelection(c.selection);

        command([&] { c.run(*document); });
        EXPECT_EQ(taskNames(document), c.namesAfter);
        EXPECT_EQ(document->undoManager()->undoActionName(), c.undoName);
        EXPECT_TRUE(document->isDocumentEdited());
        const Snapshot after(document->model());

        ASSERT_TRUE(send(QStringLiteral("undo")));
        EXPECT_TRUE(before.heldBy(document->model()));
        EXPECT_EQ(document->windowController()->rowSelection(), c.selectionAfterUndo);
        EXPECT_EQ(document->undoManager()->redoActionName(), c.undoName);
        // Adding the tasks made no step, so undoing the single command returns to the unedited
        // state.
        EXPECT_FALSE(document->isDocumentEdited());

        ASSERT_TRUE(send(QStringLiteral("redo")));
        EXPECT_TRUE(after.heldBy(document->model())) << "redone";
        EXPECT_EQ(document->undoManager()->undoActionName(), c.undoName) << "a redone step keeps its name";
        // Rows 3 and 4 share a name, so only their start days show which is which: the b added
        // first starts one day ago, the other two days ago, and the later date must come first.
        if (QString::fromLatin1(c.name).startsWith(QLatin1String("Sort by Name"))) {
            EXPECT_GT(document->model().taskAtIndex(3)->startDate(), document->model().taskAtIndex(4)->startDate())
                << "the b added first stays first";
        }
    }
}

// Works on OldDone in row 1, which started ten days ago and is completed today. Today is day
// offset 10 of that task, becomes offset 3 when the start moves to three days ago, and is offset
// 10 again after the undo.
TEST_F(DocumentCommandsTest, AStartDateChangeMovesTheRecordsAndItsUndoRestoresThemInPlace)
{
    addStandardTasks();
    // The reference is kept across change and undo, which works only because both alter this same
    // object instead of replacing it.
    CTask& old = *document->model().taskAtIndex(1);
    ASSERT_TRUE(old.completionForDate(kToday));
    platform::ScopedBeepCounter beeps;
    // Without a selection the worker reports failure and records nothing, so the history is still
    // empty afterwards.
    EXPECT_FALSE(document->changeStartDateOfSelectedTasks(kToday.addDays(-3))) << "no rows selected";
    EXPECT_FALSE(document->undoManager()->canUndo());
    document->windowController()->setRowSelection({1});
    command([&] { EXPECT_TRUE(document->changeStartDateOfSelectedTasks(kToday.addDays(-3))); });
    EXPECT_EQ(beeps.count(), 0) << "the worker leaves beeping to the command";
    EXPECT_EQ(old.startDate(), kToday.addDays(-3));
    EXPECT_TRUE(old.completionForDate(kToday)) << "completions stay on their days";
    EXPECT_EQ(old.targetRanges().size(), 1u);
    document->undoManager()->undo();
    EXPECT_EQ(old.startDate(), kToday.addDays(-10));
    EXPECT_TRUE(old.completionForDate(kToday));
    EXPECT_TRUE(old.completionForDayOffset(10));
}

TEST_F(DocumentCommandsTest, SortThenChangeStartDateThenUndoTwiceGivesBackTheFirstDocument)
{
    // Undoing the start-date change restores the same objects that the sort's undo then puts
    // back in their old order.
    add("Cook", -4);
    add("Apply", -2);
    add("Bake", -6);
    const Snapshot first(document->model());

    command([&] { document->sortTasksByName(); });
    ASSERT_EQ(taskNames(document), (QStringList{"Apply", "Bake", "Cook"}));
    // After the sort, rows 0 and 2 are Apply, started two days ago, and Cook, started four days
    // ago. The earliest selected start is therefore four days ago; Bake, at six days, is in row 1
    // and doesn't count.
    document->windowController()->setRowSelection({0, 2});
    EXPECT_EQ(document->earliestStartDateOfSelectedTasks(), kToday.addDays(-4));
    command([&] { document->actionChangeTaskStartDate(kToday.addDays(-20)); });
    ASSERT_EQ(document->model().taskAtIndex(0)->startDate(), kToday.addDays(-20));
    const Snapshot changed(document->model());

    // The first undo restores the two start dates while the rows are still sorted; the second
    // restores the row order.
    ASSERT_TRUE(send(QStringLiteral("undo")));
    ASSERT_TRUE(send(QStringLiteral("undo")));
    EXPECT_TRUE(first.heldBy(document->model()));
    EXPECT_FALSE(document->isDocumentEdited());

    // Redo runs the other way round: the sort first, so that the start-date change finds its tasks
    // in the rows it was made for.
    ASSERT_TRUE(send(QStringLiteral("redo")));
    ASSERT_TRUE(send(QStringLiteral("redo")));
    EXPECT_TRUE(changed.heldBy(document->model()));
    EXPECT_EQ(document->undoManager()->undoActionName(), QStringLiteral("Change Start Date"));
}

// Each refused command must beep exactly once and leave the history, the edited flag and the tasks
// as they were.
TEST_F(DocumentCommandsTest, RefusalsThroughSendActionBeepAndAddNoStep)
{
    struct Case {
        const char* name;
        bool withTasks;
        Rows selection;
        std::function<void()> run;
    };
    // Builds a function that sends the named action later. It captures the fixture, not the
    // document, so it acts on the document that is current when the case runs, although the table
    // is filled before that document exists.
    const auto action = [this](const char* name) { return [this, name] { send(QString::fromLatin1(name)); }; };
    const Case cases[] = {
        {"Sort by Trevance without tasks", false, {}, action("sortTasksByTrevance")},
        {"Sort by Name without tasks", false, {}, action("sortTasksByName")},
        {"Sort by Due Date without tasks", false, {}, action("sortTasksByDueDate")},
        {"Sort by Priority without tasks", false, {}, action("sortTasksByPriority")},
        {"Select All without tasks", false, {}, action("selectAll")},
        {"Change Start Date without rows", true, {}, action("changeTaskStartDate")},
        {"Change Start Date while its sheet is up",
         true,
         {0},
         [this] {
             // With no runner set, the first send puts up the sheet and the second is refused
             // because of it, so the one beep expected comes from the second.
             CDocument::setStartDateSheetRunner({});
             send(QStringLiteral("changeTaskStartDate"));
             send(QStringLiteral("changeTaskStartDate"));
         }},
        {"the start date itself without rows",
         true,
         {},
         [this] { command([&] { document->actionChangeTaskStartDate(kToday.addDays(-1)); }); }},
        {"a start more records back than a task holds",
         true,
         {0, 1},
         [this] {
             // Counting both the start day and today, a start exactly the maximum number of days
             // ago spans one day more than the maximum. The limit is cast to int before the minus
             // sign, so the negation is done on a signed number.
             command(
                 [&] { document->actionChangeTaskStartDate(kToday.addDays(-int(trevance::kMaximumTaskDayCount))); });
         }},
        {"a start before the year 1",
         true,
         {0},
         [this] { command([&] { document->actionChangeTaskStartDate(CFixedDate(0, 12, 31)); }); }},
        {"Delete without rows", true, {}, action("delete")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (platform::Document* old : controller.documents())
            old->close();
        flushDeletes();
        document = makeNew();
        document->showWindows();
        window = windowOf(document);
        if (c.withTasks)
            addStandardTasks();
        document->windowController()->setRowSelection(c.selection);
        const Snapshot before(document->model());
        // Created after the set-up, so only beeps of the command itself are counted.
        platform::ScopedBeepCounter beeps;
        c.run();
        EXPECT_EQ(beeps.count(), 1);
        EXPECT_FALSE(document->undoManager()->canUndo());
        EXPECT_FALSE(document->isDocumentEdited());
        // Also catches a refusal that comes too late, after the first of two selected tasks has
        // already been changed.
        EXPECT_TRUE(before.heldBy(document->model()));
    }
}

TEST_F(DocumentCommandsTest, MenuValidationFollowsTasksSelectionAndSwitches)
{
    for (const char* sort : {"sortTasksByName", "sortTasksByDueDate", "sortTasksByPriority", "sortTasksByTrevance"})
        EXPECT_FALSE(enabled(QString::fromLatin1(sort))) << sort << " without tasks";
    EXPECT_FALSE(enabled(QStringLiteral("changeTaskStartDate")));
    addStandardTasks();
    for (const char* sort : {"sortTasksByName", "sortTasksByDueDate", "sortTasksByPriority", "sortTasksByTrevance"})
        EXPECT_TRUE(enabled(QString::fromLatin1(sort))) << sort;
    EXPECT_FALSE(enabled(QStringLiteral("changeTaskStartDate"))) << "no rows selected";
    document->windowController()->setRowSelection({2});
    EXPECT_TRUE(enabled(QStringLiteral("changeTaskStartDate")));

    panels.answerSave(QStringLiteral("switches"));
    // Saving first gives the switches an unedited document, so an edited flag seen in the loop
    // would come from a switch.
    document->saveDocument();
    ASSERT_FALSE(document->isDocumentEdited());
    struct Case {
        const char* action;
        // The model's getter for the switch, called through a member pointer so that one loop body
        // serves all three.
        bool (CModel::*shown)() const;
    };
    const Case cases[] = {
        {"toggleCountdownPast", &CModel::showCountdownPast},
        {"toggleCountdownPresent", &CModel::showCountdownPresent},
        {"toggleCountdownFuture", &CModel::showCountdownFuture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const QString action = QString::fromLatin1(c.action);
        // Read from the model instead of assumed, so the test holds whichever way a switch is set
        // at first.
        const bool was = (document->model().*c.shown)();
        EXPECT_EQ(validated(action).checked, was);
        platform::MenuAction* item = menuItem(action);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isCheckable());
        ASSERT_TRUE(item->validate());
        EXPECT_EQ(item->isChecked(), was);
        item->trigger();
        // The item is triggered directly and not through send(), so the group is closed here; a
        // step recorded by mistake would then show in canUndo() below.
        platform::UndoManager::closeEventGroups();
        EXPECT_EQ((document->model().*c.shown)(), !was);
        EXPECT_TRUE(item->validate());
        EXPECT_EQ(item->isChecked(), !was) << "checked from the model";
        EXPECT_FALSE(document->isDocumentEdited()) << "a switch adds no step";
        EXPECT_FALSE(document->undoManager()->canUndo());
    }
}

TEST_F(DocumentCommandsTest, ChangeStartDateProposesTheEarliestSelectedStartToTheSheet)
{
    addStandardTasks();
    std::vector<CFixedDate> proposed;
    // Stands in for the sheet and only records the proposed day. It confirms nothing, so no start
    // date changes. It holds locals by reference and is cleared in TearDown().
    CDocument::setStartDateSheetRunner([&](CDocument& sheetDocument, const CFixedDate& day) {
        EXPECT_EQ(&sheetDocument, document);
        proposed.push_back(day);
    });
    document->windowController()->setRowSelection({0, 2});
    platform::ScopedBeepCounter beeps;
    ASSERT_TRUE(send(QStringLiteral("changeTaskStartDate")));
    // Row 0 starts today and row 2 ten days ago, so ten days ago is proposed, and in a single
    // call.
    EXPECT_EQ(proposed, (std::vector<CFixedDate>{kToday.addDays(-10)}));
    EXPECT_EQ(beeps.count(), 0);
    EXPECT_FALSE(document->undoManager()->canUndo()) << "the sheet's confirmation makes the step";
}

TEST_F(DocumentCommandsTest, TheMenusHoldTheNewRowsAndWindowZoomZooms)
{
    auto* bar = static_cast<QMainWindow*>(window)->menuBar();
    QStringList titles;
    for (QAction* menu : bar->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "Task", "View", "Go", "Window", "Help"}));
    for (const char* action : {"changeTaskStartDate", "sortTasksByName", "sortTasksByDueDate", "sortTasksByPriority",
                               "sortTasksByTrevance", "performZoom"})
        EXPECT_NE(menuItem(QString::fromLatin1(action)), nullptr) << action;
    EXPECT_EQ(menuItem(QStringLiteral("changeTaskStartDate"))->title(), QStringLiteral("Change Start Date\u2026"));
    EXPECT_EQ(menuItem(QStringLiteral("performZoom"))->title(), QStringLiteral("Zoom"));

    window->setGeometry(QRect(40, 60, 300, 200));
    // Read back after setting, since the window system may not grant exactly the requested frame.
    const QRect user = window->geometry();
    platform::MenuAction* zoom = menuItem(QStringLiteral("performZoom"));
    // Validated first, because triggering a disabled item would do nothing and the frame checks
    // would fail for the wrong reason.
    ASSERT_TRUE(zoom->validate());
    zoom->trigger();
    EXPECT_NE(window->geometry(), user) << "to the standard frame";
    zoom->trigger();
    EXPECT_EQ(window->geometry(), user) << "and back to the user's frame";
}

} // namespace
