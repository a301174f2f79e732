/*
 * Runs commands against a shown document window over three tasks dated around today, and checks
 * what they leave in the tasks, the selection, the undo stack and the edited flag. Input arrives
 * as key presses in the view, as validated menu items, as actions sent down the responder chain or
 * as direct calls on the window controller. Target-range commands open a sheet, which the
 * controller exposes while it runs and which the helpers fill in and dismiss. The key and menu
 * helpers close the undo groups after acting, so each command stays a step of its own. Tests that
 * loop over cases share one document, so a case has to leave nothing to undo for the next.
 */
#include "platform/actions/MenuAction.h"
#include "platform/actions/ResponderChain.h"
#include "platform/services/AssertionHandler.h"
#include "platform/services/Beep.h"
#include "tests/support/TypeInto.h"
#include "tests/trevance/TrevanceDocumentFixture.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/sheets/CTargetRangeSheetController.h"
#include "trevance/views/CDocumentView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>
#include <string>

namespace {

using testsupport::typeInto;

using Rows = CDocumentWindowController::RowSelection;

// A document view standing in for the task column: it records dropped renames.
class RenamingView : public CDocumentView {
public:
    // Counts the aborts, so a test can tell a dropped rename from one that was left running.
    int abortedRenames = 0;
    // Set by the test to pretend that a rename is under way; abortRename clears it, so the view
    // reports itself idle again after the abort.
    bool renaming = false;
    bool isBusy() const override { return renaming; }
    void abortRename() override
    {
        ++abortedRenames;
        renaming = false;
    }
};

// A shown document window over three tasks, made without undo steps:
//   row 0 "Early" started three days ago (one range, from its first day),
//   row 1 "Later" starts tomorrow,
//   row 2 "Ranged" started five days ago, with a second range {4, 7, inactive} from yesterday.
class WindowCommandsTest : public doctest::TrevanceDocumentFixture {
protected:
    static inline const CFixedDate kTomorrow = kToday.addDays(1);
    static inline const CFixedDate kYesterday = kToday.addDays(-1);
    // Starts on a day other than the task's first, because a range on the first day can be neither
    // added again nor deleted. It is inactive, so the sheet opens on it with its switch off.
    static inline const trevance::TargetRangeInfo kSecondRange{4, 7, false};

    // The tasks go straight into the model instead of through the controller's actions. The last
    // assertion confirms that this leaves the document unedited, which the later checks of the
    // edited flag and of canUndo build on. A fatal failure in here makes GoogleTest skip the test
    // body, so the tests can use window and view without checking them.
    void SetUp() override
    {
        TrevanceDocumentFixture::SetUp();
        document = makeNew();
        CModel& model = document->model();
        model.addTask(
            std::make_shared<CTask>(QStringLiteral("Early"), kToday.addDays(-3), CTask::defaultTargetRangeInfo()));
        model.addTask(std::make_shared<CTask>(QStringLiteral("Later"), kTomorrow, CTask::defaultTargetRangeInfo()));
        auto ranged =
            std::make_shared<CTask>(QStringLiteral("Ranged"), kToday.addDays(-5), CTask::defaultTargetRangeInfo());
        // A range started yesterday is also the one in force today. The edit case depends on this:
        // it selects today's cell and expects the range stored at yesterday to change.
        ranged->addTargetRangeForDate(kYesterday);
        ranged->setTargetRangeInfoForDate(kSecondRange, kYesterday);
        model.addTask(ranged);
        document->showWindows();
        windowController()->controllerGridSizeChanged();
        window = windowOf(document);
        // Activation is up to the window system and comes some time after the window is shown, so
        // the test has to wait before it relies on focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        view = window->findChild<CDocumentView*>(QStringLiteral("mDocumentView"));
        ASSERT_NE(view, nullptr);
        ASSERT_FALSE(document->isDocumentEdited());
    }

    CDocumentWindowController* windowController() const { return document->windowController(); }
    CTask& task(unsigned row) const { return *document->model().taskAtIndex(row); }
    // Lets the tests name days instead of column numbers. The cast does no checking, so pass a
    // date for which the model has a column.
    unsigned column(const CFixedDate& date) const
    {
        return static_cast<unsigned>(document->model().columnForDate(date));
    }
    void selectCell(unsigned row, const CFixedDate& date) { windowController()->setSelectedCellRow(row, column(date)); }

    // Looks the item up by action name and not by title, since the titles of undo and redo change
    // with the step they would act on. Answers null when the window has no such item.
    platform::MenuAction* menuItem(const QString& action) const
    {
        for (platform::MenuAction* item : window->findChildren<platform::MenuAction*>())
            if (item->actionName() == action)
                return item;
        return nullptr;
    }
    // Validates the menu item as its menu would; triggers it when enabled. Answers whether it was.
    bool chooseMenuItem(const char* action)
    {
        platform::MenuAction* item = menuItem(QString::fromLatin1(action));
        EXPECT_NE(item, nullptr) << action;
        // A refused validation ends here without triggering, so false means that the command did
        // not run. The tests of refused commands rely on that.
        if (!item || !item->validate())
            return false;
        item->trigger();
        // Ends the undo group of this command, so that the next command in the same test does not
        // join its step.
        platform::UndoManager::closeEventGroups();
        return true;
    }
    // Validates before reading, so that a title which depends on the current undo step is up to
    // date. Pass an action that the window has.
    QString menuTitle(const char* action) const
    {
        platform::MenuAction* item = menuItem(QString::fromLatin1(action));
        item->validate();
        return item->title();
    }
    void pressInView(Qt::Key key)
    {
        QTest::keyClick(view, key);
        platform::UndoManager::closeEventGroups();
    }

    // The running target-range sheet, active.
    CTargetRangeSheetController* sheet() const
    {
        // Null when no sheet runs, which callers assert on. Otherwise this waits until the sheet
        // is the active window, because the clicks and typing that follow are meant for it. A wait
        // that times out is reported as a failure, but the controller is still returned.
        CTargetRangeSheetController* running = windowController()->targetRangeSheetController();
        if (running) {
            EXPECT_TRUE(QTest::qWaitFor([running] { return QApplication::activeWindow() == running->sheet(); }));
        }
        return running;
    }
    // Presses a button of the sheet by its object name, then closes the undo group and carries out
    // pending deletions. Either button ends the sheet, so do not use the passed controller after
    // this call.
    static void clickButton(CTargetRangeSheetController* running, const char* name)
    {
        QTest::mouseClick(running->sheet()->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
        platform::UndoManager::closeEventGroups();
        flushDeletes();
    }
    // Enters a range in the running sheet and clicks OK.
    void enterRange(const trevance::TargetRangeInfo& info)
    {
        CTargetRangeSheetController* running = sheet();
        // A fatal assertion returns from this helper alone; the calling test goes on and fails at
        // its own checks.
        ASSERT_NE(running, nullptr);
        // A click flips the switch, so it is made only when the state differs from the wanted one.
        // It lands 8 pixels from the left edge at half height, because a button such as a check
        // box takes clicks on its indicator and label and not across the whole width of its
        // widget.
        if (running->activeSwitch()->isChecked() != info.active)
            QTest::mouseClick(running->activeSwitch(), Qt::LeftButton, {},
                              QPoint(8, running->activeSwitch()->height() / 2));
        // With the switch off the fields are disabled and take no typing, so the numbers are left
        // as they are. This check has to come after the click on the switch, which may just have
        // enabled them.
        if (info.active || running->minDaysCell()->isEnabled()) {
            typeInto(running->minDaysCell(), QString::number(info.minimumDays));
            typeInto(running->maxDaysCell(), QString::number(info.maximumDays));
        }
        clickButton(running, "mOKButton");
    }

    CDocument* document = nullptr;
    QWidget* window = nullptr;
    CDocumentView* view = nullptr;
    // Counts for the whole life of the fixture, so a test resets it right before the step it
    // measures.
    platform::ScopedBeepCounter beeps;
};

// Both keys go through the same cases on one document. A case that makes a step ends by undoing
// it, so canUndo is false again when the next case compares it with its own expectation.
TEST_F(WindowCommandsTest, ToggleCommandsThroughKeysWithUndoAndRedo)
{
    struct Case {
        const char* name;
        std::function<void()> select;
        int beeps;
        bool step;
        // Tells whether the toggle is in effect. It stays null in cases without a step, as the
        // loop leaves those before calling it.
        std::function<bool()> done;
        Rows selectionAfterUndo;
    };
    // Three outcomes are told apart. With rows 0 and 1 selected, row 0 is toggled for today and
    // row 1, which starts tomorrow, is passed over, all in one step. With row 1 alone nothing
    // changes and nothing beeps. An empty selection, or a cell before its task's first day, beeps
    // once.
    const Case cases[] = {
        {"task selection, one task starting tomorrow",
         [&] {
             windowController()->setRowSelection({0, 1});
         },
         0, true, [&] { return task(0).completionForDate(kToday) && !task(1).completionForDate(kTomorrow); },
         Rows{0, 1}},
        {"task selection, all starting later",
         [&] { windowController()->setRowSelection({1}); },
         0,
         false,
         nullptr,
         {}},
        {"no rows", [&] { windowController()->clearSelection(); }, 1, false, nullptr, {}},
        {"cell outside its task's days", [&] { selectCell(1, kToday); }, 1, false, nullptr, {}},
        {"cell of a past day",
         [&] { selectCell(2, kYesterday); },
         0,
         true,
         [&] { return task(2).completionForDate(kYesterday); },
         {}},
    };
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (key == Qt::Key_Space ? " (Space)" : " (Return)"));
            beeps.reset();
            c.select();
            pressInView(key);
            EXPECT_EQ(beeps.count(), c.beeps);
            EXPECT_EQ(document->undoManager()->canUndo(), c.step);
            EXPECT_EQ(document->isDocumentEdited(), c.step);
            EXPECT_EQ(window->isWindowModified(), c.step);
            // Runs only for cases without a step: three rows times three days, so a toggle that
            // landed on a wrong task or day would show as well.
            for (unsigned row = 0; row < 3 && !c.step; ++row)
                for (const CFixedDate& day : {kYesterday, kToday, kTomorrow})
                    EXPECT_FALSE(task(row).completionForDate(day)) << row;
            if (!c.step)
                continue;
            EXPECT_TRUE(c.done());
            EXPECT_EQ(menuTitle("undo"), QStringLiteral("Undo Toggle Completion"));
            // Emptied first, so that a selection found after the undo must have been put back by
            // the undo itself: rows 0 and 1 in the first case, no rows in the case of a single
            // cell.
            windowController()->clearSelection();
            ASSERT_TRUE(chooseMenuItem("undo"));
            EXPECT_FALSE(c.done());
            EXPECT_EQ(windowController()->rowSelection(), c.selectionAfterUndo);
            EXPECT_FALSE(document->isDocumentEdited());
            EXPECT_EQ(menuTitle("redo"), QStringLiteral("Redo Toggle Completion"));
            ASSERT_TRUE(chooseMenuItem("redo"));
            EXPECT_TRUE(c.done());
            EXPECT_TRUE(document->isDocumentEdited());
            // Undone a second time to hand the next case an untouched document.
            ASSERT_TRUE(chooseMenuItem("undo"));
            EXPECT_FALSE(document->undoManager()->canUndo());
        }
}

// A step has to remember the date it toggled. If undo worked on whatever day is current, it would
// clear tomorrow's mark here and leave today's standing.
TEST_F(WindowCommandsTest, UndoAfterMidnightUndoesTheDayThatWasToggled)
{
    windowController()->setRowSelection({0});
    pressInView(Qt::Key_Space);
    ASSERT_TRUE(task(0).completionForDate(kToday));
    // Midnight: the user also marks the new day on the task itself.
    setToday(kTomorrow);
    document->model().updateForCurrentDate();
    // Toggled on the task directly, which registers no undo step, so the menu's undo still refers
    // to the key press made before midnight.
    task(0).toggleCompletionForDate(kTomorrow);
    ASSERT_TRUE(chooseMenuItem("undo"));
    EXPECT_FALSE(task(0).completionForDate(kToday)) << "yesterday's completion undone";
    EXPECT_TRUE(task(0).completionForDate(kTomorrow)) << "the new day left alone";
    ASSERT_TRUE(chooseMenuItem("redo"));
    EXPECT_TRUE(task(0).completionForDate(kToday));
    EXPECT_TRUE(task(0).completionForDate(kTomorrow));
}

// Each case selects a cell, runs the command from the menu, answers the sheet if there is one, and
// then goes through undo, redo and undo. The final undo returns the document to its starting state
// for the next case.
TEST_F(WindowCommandsTest, TargetRangeCommandsThroughTheTaskMenuWithUndoAndRedo)
{
    const trevance::TargetRangeInfo original = CTask::defaultTargetRangeInfo();
    struct Case {
        const char* name;
        unsigned row;
        CFixedDate day;
        const char* action;
        std::optional<trevance::TargetRangeInfo> prefilled; // the sheet's info; nothing: no sheet
        // Read only when a sheet is expected; the delete case leaves it empty.
        trevance::TargetRangeInfo entered;
        const char* undoName;
        std::function<bool()> done;
        std::function<bool()> undone;
    };
    // Adding on today's cell offers the range in force there, the default one that began three
    // days ago, and undoing it makes that range apply again. The edit is made on today's cell but
    // changes the range that started yesterday, from {4, 7, inactive} to {6, 9, active}, so the
    // switch has to be clicked before the numbers can be typed.
    const Case cases[] = {
        {"add",
         0,
         kToday,
         "newTargetRange",
         original,
         {2, 4, true},
         "Add Target Range",
         [&] {
             return task(0).targetRangeInfoForDate(kToday) == trevance::TargetRangeInfo{2, 4, true};
         },
         [&] {
             return !task(0).hasTargetRangeForDate(kToday)
                 && task(0).targetRangeInfoApplicableToDate(kToday) == original;
         }},
        {"edit the range in force",
         2,
         kToday,
         "editTargetRange",
         kSecondRange,
         {6, 9, true},
         "Edit Target Range",
         [&] {
             return task(2).targetRangeInfoApplicableToDate(kToday) == trevance::TargetRangeInfo{6, 9, true}
             && task(2).targetRangeInfoForDate(kYesterday) == trevance::TargetRangeInfo{6, 9, true};
         },
         [&] { return task(2).targetRangeInfoForDate(kYesterday) == kSecondRange; }},
        {"delete",
         2,
         kYesterday,
         "deleteTargetRange",
         std::nullopt,
         {},
         "Delete Target Range",
         [&] { return !task(2).hasTargetRangeForDate(kYesterday); },
         [&] { return task(2).targetRangeInfoForDate(kYesterday) == kSecondRange; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beeps.reset();
        selectCell(c.row, c.day);
        ASSERT_TRUE(chooseMenuItem(c.action));
        if (c.prefilled) {
            CTargetRangeSheetController* running = sheet();
            ASSERT_NE(running, nullptr);
            EXPECT_EQ(running->minDaysCell()->text(), QString::number(c.prefilled->minimumDays));
            EXPECT_EQ(running->maxDaysCell()->text(), QString::number(c.prefilled->maximumDays));
            EXPECT_EQ(running->activeSwitch()->isChecked(), c.prefilled->active);
            enterRange(c.entered);
            EXPECT_EQ(windowController()->targetRangeSheetController(), nullptr) << "released at the end";
        }
        EXPECT_EQ(beeps.count(), 0);
        EXPECT_TRUE(c.done());
        EXPECT_TRUE(document->isDocumentEdited());
        EXPECT_EQ(menuTitle("undo"), QStringLiteral("Undo ") + QString::fromLatin1(c.undoName));
        windowController()->clearSelection();
        ASSERT_TRUE(chooseMenuItem("undo"));
        EXPECT_TRUE(c.undone());
        EXPECT_EQ(windowController()->selectedCellRow(), static_cast<int>(c.row)) << "the cell is selected again";
        // For the edit case this is today's column, the cell the command was given, and not
        // yesterday's, where the changed range starts.
        EXPECT_EQ(windowController()->selectedCellColumn(), static_cast<int>(column(c.day)));
        EXPECT_FALSE(document->isDocumentEdited());
        EXPECT_EQ(menuTitle("redo"), QStringLiteral("Redo ") + QString::fromLatin1(c.undoName));
        ASSERT_TRUE(chooseMenuItem("redo"));
        EXPECT_TRUE(c.done());
        ASSERT_TRUE(chooseMenuItem("undo"));
        EXPECT_TRUE(c.undone());
        EXPECT_FALSE(document->undoManager()->canUndo());
    }
}

// The cell lies inside a range that began three days earlier. Confirming that range unchanged, or
// cancelling, must neither register a step nor start a range at today.
TEST_F(WindowCommandsTest, AnUnchangedEditAndACancelledSheetLeaveNoStep)
{
    struct Case {
        const char* name;
        const char* action;
        const char* button;
    };
    const Case cases[] = {
        {"unchanged edit", "editTargetRange", "mOKButton"},
        {"cancelled edit", "editTargetRange", "mCancelButton"},
        {"cancelled new range", "newTargetRange", "mCancelButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectCell(0, kToday);
        ASSERT_TRUE(chooseMenuItem(c.action));
        CTargetRangeSheetController* running = sheet();
        ASSERT_NE(running, nullptr);
        clickButton(running, c.button);
        EXPECT_EQ(windowController()->targetRangeSheetController(), nullptr);
        EXPECT_FALSE(document->undoManager()->canUndo());
        EXPECT_FALSE(document->isDocumentEdited());
        EXPECT_FALSE(task(0).hasTargetRangeForDate(kToday));
    }
}

// Commands are refused in two places. Validation disables the menu item, and the action itself
// checks again, because an action sent down the responder chain skips validation.
TEST_F(WindowCommandsTest, RefusedTargetRangeCommandsBeepEvenPastTheMenu)
{
    struct Case {
        const char* name;
        unsigned row;
        CFixedDate day;
        const char* action;
    };
    // Row 0 began three days ago and its first range starts on that very cell, so no second one
    // can be added there and the first cannot be deleted. Row 1 starts tomorrow, which puts today
    // outside its days.
    const Case cases[] = {
        {"add where a range starts", 2, kYesterday, "newTargetRange"},
        {"add on the first cell", 0, kToday.addDays(-3), "newTargetRange"},
        {"delete on the first cell", 0, kToday.addDays(-3), "deleteTargetRange"},
        {"delete where no range starts", 0, kToday, "deleteTargetRange"},
        {"edit outside the task's days", 1, kToday, "editTargetRange"},
        {"add outside the task's days", 1, kToday, "newTargetRange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectCell(c.row, c.day);
        EXPECT_FALSE(chooseMenuItem(c.action)) << "the menu item is disabled";
        beeps.reset();
        EXPECT_NO_THROW(platform::ResponderChain::sendAction(QString::fromLatin1(c.action), nullptr, window));
        EXPECT_EQ(beeps.count(), 1);
        EXPECT_EQ(windowController()->targetRangeSheetController(), nullptr) << "no sheet";
        EXPECT_FALSE(document->undoManager()->canUndo());
    }
    // The workers' own entry points check too.
    beeps.reset();
    // Four calls, four beeps: a range already starts there, the first range must stay, the day
    // lies before the task begins, and row 7 does not exist among three tasks.
    windowController()->actionAddTargetRange({1, 2, true}, 2, column(kYesterday));
    windowController()->actionDeleteTargetRangeRow(0, column(kToday.addDays(-3)));
    windowController()->actionEditTargetRangeForTargetRangeInfo({1, 2, true}, 1, column(kToday));
    windowController()->actionAddTargetRange({1, 2, true}, 7, 0);
    EXPECT_EQ(beeps.count(), 4);
    EXPECT_EQ(task(2).targetRangeInfoForDate(kYesterday), kSecondRange);
    EXPECT_TRUE(task(0).hasTargetRangeForDate(kToday.addDays(-3)));
    EXPECT_FALSE(document->undoManager()->canUndo());
    // Without a selected cell the commands do nothing, silently.
    windowController()->clearSelection();
    beeps.reset();
    for (const char* action : {"newTargetRange", "editTargetRange", "deleteTargetRange"})
        platform::ResponderChain::sendAction(QString::fromLatin1(action), nullptr, window);
    EXPECT_EQ(beeps.count(), 0);
}

TEST_F(WindowCommandsTest, OneSheetAtATimeAndTheWindowTakesNoKeysMeanwhile)
{
    selectCell(0, kToday);
    ASSERT_TRUE(chooseMenuItem("newTargetRange"));
    CTargetRangeSheetController* running = sheet();
    ASSERT_NE(running, nullptr);
    beeps.reset();
    // This same cell accepts an edit when no sheet is up, so the beep comes from the running sheet
    // and not from the selection.
    platform::ResponderChain::sendAction(QStringLiteral("editTargetRange"), nullptr, window);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(windowController()->targetRangeSheetController(), running) << "the first sheet runs on";
    // Sent to the window handle and not to the view, so that the key takes Qt's window-level
    // route, where input to a window blocked by a modal dialog is dropped. A key sent directly to
    // the widget would bypass that.
    QTest::keyClick(window->windowHandle(), Qt::Key_Space);
    EXPECT_FALSE(task(0).completionForDate(kToday));
    clickButton(running, "mCancelButton");
}

TEST_F(WindowCommandsTest, ClosingTheDocumentOrQuittingCancelsTheSheetFirst)
{
    for (const bool quitting : {false, true}) {
        SCOPED_TRACE(quitting ? "quitting" : "closing the document");
        if (quitting) {
            // A second, unedited document: quitting asks nothing.
            document = makeNew();
            document->model().addTask(
                std::make_shared<CTask>(QStringLiteral("Early"), kToday.addDays(-3), CTask::defaultTargetRangeInfo()));
            document->showWindows();
            windowController()->controllerGridSizeChanged();
            window = windowOf(document);
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        }
        selectCell(0, kToday);
        ASSERT_TRUE(chooseMenuItem("newTargetRange"));
        CTargetRangeSheetController* running = sheet();
        ASSERT_NE(running, nullptr);
        // Taken before closing, since the task is examined after its document has closed.
        const auto early = document->model().taskAtIndex(0);
        // A QPointer turns null when its object is destroyed. The test accepts either a destroyed
        // controller or a living one that has let go of its sheet.
        QPointer<CDocumentWindowController> alive = windowController();
        QPointer<QDialog> dialog = running->sheet();
        // Stays empty until the callback runs, so the comparison with true also shows that closing
        // finished without waiting for an answer.
        std::optional<bool> allClosed;
        if (quitting)
            controller.closeAllDocuments([&](bool closed) { allClosed = closed; });
        else
            document->close();
        EXPECT_TRUE(alive.isNull() || alive->targetRangeSheetController() == nullptr);
        EXPECT_FALSE(dialog && dialog->isVisible());
        flushDeletes();
        EXPECT_TRUE(dialog.isNull());
        EXPECT_FALSE(early->hasTargetRangeForDate(kToday)) << "cancelled, not confirmed";
        if (quitting) {
            EXPECT_EQ(allClosed, true);
        }
    }
}

// The window with its sheet drawn where the sheet stands (the two are separate windows).
QImage windowWithSheet(QWidget* window, QDialog* sheet)
{
    QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    // Both geometries are in screen coordinates, so their difference is the sheet's place in the
    // window's picture. With the window at (100, 100) and the sheet at (250, 130), it is drawn at
    // (150, 30).
    painter.drawImage(sheet->geometry().topLeft() - window->geometry().topLeft(), sheet->grab().toImage());
    return image;
}

// Saves a picture of a failed case next to the test log.
void keepPictureOnFailure(const QImage& image, const char* name)
{
    // HasFailure covers the whole test so far, so a picture is also saved when an earlier check
    // failed. The file goes to the current working directory.
    if (::testing::Test::HasFailure())
        image.save(QStringLiteral("%1.png").arg(QString::fromLatin1(name)));
}

TEST_F(WindowCommandsTest, TheSheetHangsUnderTheMenuBarWithItsFieldsFollowingTheSwitch)
{
    selectCell(0, kToday);
    ASSERT_TRUE(chooseMenuItem("editTargetRange"));
    CTargetRangeSheetController* running = sheet();
    ASSERT_NE(running, nullptr);
    QDialog* shown = running->sheet();
    // The sheet's rectangle in the window's coordinates, which the position checks and the pixel
    // lookups below both use.
    const QRect place(shown->geometry().topLeft() - window->geometry().topLeft(), shown->size());
    const int menuBottom = static_cast<QMainWindow*>(window)->menuBar()->geometry().bottom();
    // Two pixels of slack absorb the rounding of halved widths.
    EXPECT_LE(std::abs(place.center().x() - window->width() / 2), 2) << "centred";
    EXPECT_GE(place.top(), menuBottom) << "under the menu bar";
    EXPECT_LE(place.top(), menuBottom + 40) << "hanging from the content's top edge";

    const auto fieldCentre = [&](QLineEdit* field) {
        return place.topLeft() + field->mapTo(shown, field->rect().center());
    };
    const auto fieldBase = [&](const QImage& image, QLineEdit* field) {
        // A point inside the field but clear of its text, at its right end.
        const QPoint right = place.topLeft() + field->mapTo(shown, QPoint(field->width() - 6, field->height() / 2));
        return image.pixelColor(right);
    };
    QImage active = windowWithSheet(window, shown);
    EXPECT_EQ(fieldBase(active, running->minDaysCell()), QColor(Qt::white)) << "an enabled field";
    EXPECT_EQ(fieldBase(active, running->maxDaysCell()), QColor(Qt::white));
    // The sheet covers the window there: its own picture, not the window's.
    const QImage sheetAlone = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A point in the window's picture; subtracting the sheet's corner gives the same point in the
    // picture of the sheet alone.
    const QPoint inSheet = fieldCentre(running->minDaysCell());
    EXPECT_EQ(active.pixelColor(inSheet), sheetAlone.pixelColor(inSheet - place.topLeft()));
    keepPictureOnFailure(active, "sheet-active");

    // The sheet opened with the switch on, so this one click turns it off and should disable both
    // fields.
    QTest::mouseClick(running->activeSwitch(), Qt::LeftButton, {}, QPoint(8, running->activeSwitch()->height() / 2));
    const QImage inactive = windowWithSheet(window, shown);
    for (QLineEdit* field : {running->minDaysCell(), running->maxDaysCell()}) {
        EXPECT_FALSE(field->isEnabled());
        EXPECT_NE(fieldBase(inactive, field), QColor(Qt::white)) << "a disabled field";
        EXPECT_EQ(fieldBase(inactive, field), window->palette().color(QPalette::Disabled, QPalette::Base));
    }
    keepPictureOnFailure(inactive, "sheet-inactive");
    clickButton(running, "mCancelButton");
}

// Undoing a rename while another is being typed must drop the unfinished one, then restore the old
// name and select its row again.
TEST_F(WindowCommandsTest, UndoingARenameDropsTheRenameInProgress)
{
    RenamingView standIn;
    windowController()->setDocumentView(&standIn);
    windowController()->actionSetTitle(QStringLiteral("Morning run"), 0);
    platform::UndoManager::closeEventGroups();
    EXPECT_EQ(task(0).name(), QStringLiteral("Morning run"));
    EXPECT_EQ(menuTitle("undo"), QStringLiteral("Undo Rename Task"));
    windowController()->clearSelection();
    // Begun after the rename was committed, so the abort counted below can only come from the
    // undo.
    standIn.renaming = true;
    ASSERT_TRUE(chooseMenuItem("undo"));
    EXPECT_EQ(standIn.abortedRenames, 1);
    EXPECT_EQ(task(0).name(), QStringLiteral("Early"));
    EXPECT_EQ(windowController()->rowSelection(), Rows{0});
    EXPECT_FALSE(document->isDocumentEdited());
    ASSERT_TRUE(chooseMenuItem("redo"));
    EXPECT_EQ(task(0).name(), QStringLiteral("Morning run"));
    EXPECT_EQ(menuTitle("undo"), QStringLiteral("Undo Rename Task"));
    windowController()->setDocumentView(view);
}

} // namespace
