/*
 * Clicks on, types into and paints the column of task names, then checks the row selection, the
 * undo steps, the rename editor and single pixels. Clicks and single keys go to the window, and Qt
 * hands them to the widget under the pointer or with the focus, while names are typed straight
 * into the editor. Tables of cases drive the click, key and rename tests; separate tests cover
 * what doesn't fit a table. User actions are wrapped up by closeEventGroups() or command() before
 * the undo stack is read, so that their step is complete by then.
 */
#include "trevance/views/CTasksGridView.h"

#include "platform/actions/ResponderChain.h"
#include "platform/services/Beep.h"
#include "tests/support/CaseNames.h"
#include "tests/trevance/views/TasksColumnFixture.h"
#include "trevance/app/CAppController.h"
#include "trevance/views/DimpleImages.h"

#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace columntest {
namespace {

using Rows = CDocumentWindowController::RowSelection;

enum class Click { Single, Double };

// x picks the part of the row: 20 is in the dimple's area, 30 and 40 are on the name. before and
// after are whole selections, so a row that should have been dropped is noticed as well.
struct ClickCase {
    friend void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    Rows before;
    unsigned row;
    int x;
    Click click;
    Qt::KeyboardModifiers modifiers;
    Rows after;
    bool toggles; // today's completion of the clicked task
    bool renames; // the rename editor opens on the clicked row
};

// The dimple's area ends somewhere between x = 20 and x = 30, and the same click toggles on one
// side and renames on the other. ControlModifier is the Command key, as Qt maps it on macOS. A
// Shift-click fills the gap: from row 1 to row 3 it selects 1, 2 and 3, and from 3 up to 1 the
// same.
const ClickCase kClickCases[] = {
    {"plain click selects the row", {1, 3}, 2, 40, Click::Single, Qt::NoModifier, {2}, false, false},
    {"double click in the dimple area toggles", {}, 1, 20, Click::Double, Qt::NoModifier, {1}, true, false},
    {"double click on the name renames", {}, 1, 30, Click::Double, Qt::NoModifier, {1}, false, true},
    {"Option-click on the name renames at once", {0}, 3, 30, Click::Single, Qt::AltModifier, {3}, false, true},
    {"Option-click on the dimple toggles at once", {0}, 3, 20, Click::Single, Qt::AltModifier, {3}, true, false},
    {"Command-click deselects a selected row", {1, 3}, 3, 40, Click::Single, Qt::ControlModifier, {1}, false, false},
    {"Command-click adds a row", {1}, 3, 40, Click::Single, Qt::ControlModifier, {1, 3}, false, false},
    {"Shift-click extends downwards", {1}, 3, 40, Click::Single, Qt::ShiftModifier, {1, 2, 3}, false, false},
    {"Shift-click extends upwards", {3}, 1, 40, Click::Single, Qt::ShiftModifier, {1, 2, 3}, false, false},
};

class CTasksGridViewClickTest : public TasksColumnFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(CTasksGridViewClickTest, ClickSelectsTogglesOrRenames)
{
    const ClickCase& c = GetParam();
    select(std::initializer_list<unsigned>{});
    windowController().setRowSelection(c.before);
    const bool completedBefore = model().taskAtIndex(c.row)->completionForDate(kToday);
    const QPoint at = rowPoint(c.row, c.x);
    if (c.click == Click::Double)
        QTest::mouseDClick(windowHandle(), Qt::LeftButton, c.modifiers, at);
    else
        QTest::mouseClick(windowHandle(), Qt::LeftButton, c.modifiers, at);
    platform::UndoManager::closeEventGroups();

    EXPECT_EQ(windowController().rowSelection(), c.after);
    // The inequality works as an exclusive or: with toggles false the completion must be as
    // before, with toggles true the opposite. A task not completed before gives false != true, so
    // it must be completed now.
    EXPECT_EQ(model().taskAtIndex(c.row)->completionForDate(kToday), completedBefore != c.toggles);
    if (c.toggles)
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Toggle Completion"));
    else
        EXPECT_FALSE(undo().canUndo());
    ASSERT_EQ(column->isRenaming(), c.renames);
    if (c.renames) {
        EXPECT_EQ(column->fieldEditor()->text(), model().taskAtIndex(c.row)->name());
        EXPECT_TRUE(column->fieldEditor()->hasFocus());
        // The whole name is selected, so the first key typed replaces it. The rename tests rely on
        // this when they type Jog over Bravo.
        EXPECT_EQ(column->fieldEditor()->selectedText(), model().taskAtIndex(c.row)->name());
        // The row's content less its top point, right of the dimple; the column cuts its width.
        const int left = static_cast<int>(CTasksGridView::kDimpleSide + CGridView::TEXT_LEFT_MARGIN);
        // For row 3 the editor starts at y = 3 * side + 1 and is side - 2 tall, which leaves one
        // pixel of the row free above and below it.
        EXPECT_EQ(column->fieldEditor()->geometry(), QRect(left, static_cast<int>(c.row) * side + 1, 10000, side - 2));
        EXPECT_EQ(column->fieldEditor()->font(), CGridView::titleFont());
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, CTasksGridViewClickTest, ::testing::ValuesIn(kClickCases), testsupport::NameOfCase());

class CTasksGridViewTest : public TasksColumnFixture {};

TEST_F(CTasksGridViewTest, ClickBelowTheRowsClearsTheSelection)
{
    select({1});
    // Below the last row lies the clip view's background.
    QTest::mouseClick(windowHandle(), Qt::LeftButton, {}, QPoint(40, 5 * side + 10));
    EXPECT_TRUE(windowController().noRowsSelected());
    EXPECT_FALSE(windowController().cellSelected());
}

struct KeyCase {
    friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    Rows before;
    int key;
    Qt::KeyboardModifiers modifiers;
    Rows after;
    bool renames;
    int beeps;
    unsigned rowCount;
    const char* undoName; // null: no undo step
};

// The arrows leave a block as a whole: from rows 1 and 2, Down goes to 3, just below it, and Up to
// 0, just above. With Shift the new row is added instead. Deleting empties the selection: five
// tasks less rows 1 and 3 leave three. A text key without a use here beeps once, and so does
// Delete with nothing selected.
const KeyCase kKeyCases[] = {
    {"Down moves the selection", {1, 2}, Qt::Key_Down, Qt::NoModifier, {3}, false, 0, 5, nullptr},
    {"Up moves the selection", {1, 2}, Qt::Key_Up, Qt::NoModifier, {0}, false, 0, 5, nullptr},
    {"Shift-Down extends", {1}, Qt::Key_Down, Qt::ShiftModifier, {1, 2}, false, 0, 5, nullptr},
    {"Shift-Up extends", {1}, Qt::Key_Up, Qt::ShiftModifier, {0, 1}, false, 0, 5, nullptr},
    {"Return with one row renames", {2}, Qt::Key_Return, Qt::NoModifier, {2}, true, 0, 5, nullptr},
    {"Return with two rows does nothing", {1, 2}, Qt::Key_Return, Qt::NoModifier, {1, 2}, false, 0, 5, nullptr},
    {"Space toggles today's completion", {2}, Qt::Key_Space, Qt::NoModifier, {2}, false, 0, 5, "Toggle Completion"},
    {"other text beeps", {2}, Qt::Key_X, Qt::NoModifier, {2}, false, 1, 5, nullptr},
    {"Backspace deletes the selected tasks", {1, 3}, Qt::Key_Backspace, Qt::NoModifier, {}, false, 0, 3, "Delete Task"},
    {"Delete deletes the selected task", {0}, Qt::Key_Delete, Qt::NoModifier, {}, false, 0, 4, "Delete Task"},
    {"Delete without a selection beeps", {}, Qt::Key_Delete, Qt::NoModifier, {}, false, 1, 5, nullptr},
};

class CTasksGridViewKeyTest : public TasksColumnFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CTasksGridViewKeyTest, KeyActsOnTheRowSelection)
{
    const KeyCase& c = GetParam();
    windowController().setRowSelection(c.before);
    // The key is sent to the window and Qt passes it to the focus widget, so without this line the
    // column might not get it.
    column->setFocus(Qt::OtherFocusReason);
    // Row 2 is the one Space acts on. The value is compared only in cases that leave no undo step;
    // those keep all five rows, so index 2 is still the same task.
    const bool completedBefore = model().taskAtIndex(2)->completionForDate(kToday);
    platform::ScopedBeepCounter beeps;
    QTest::keyClick(windowHandle(), static_cast<Qt::Key>(c.key), c.modifiers);
    platform::UndoManager::closeEventGroups();

    EXPECT_EQ(windowController().rowSelection(), c.after);
    EXPECT_EQ(column->isRenaming(), c.renames);
    EXPECT_EQ(beeps.count(), c.beeps);
    EXPECT_EQ(model().rowCount(), c.rowCount);
    if (c.undoName) {
        EXPECT_EQ(undo().undoActionName(), QString::fromLatin1(c.undoName));
    } else {
        EXPECT_FALSE(undo().canUndo());
        EXPECT_EQ(model().taskAtIndex(2)->completionForDate(kToday), completedBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, CTasksGridViewKeyTest, ::testing::ValuesIn(kKeyCases), testsupport::NameOfCase());

TEST_F(CTasksGridViewTest, TabJumpsToTodayInTheDayCells)
{
    select({3});
    column->setFocus(Qt::OtherFocusReason);
    // Tab keeps the row and picks today's column in it. The focus has to move along, so that the
    // next keys act on the cells.
    QTest::keyClick(windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(windowController().cellSelected());
    EXPECT_EQ(windowController().selectedCellRow(), 3);
    EXPECT_EQ(windowController().selectedCellColumn(), model().columnForDate(kToday));
    EXPECT_TRUE(host->cells->hasFocus());
}

// Renames.

enum class Ending { Return, Tab, Backtab, Escape, ClickInDayCells, ClickOtherRow, Deactivation };

// committed means that the name becomes Jog and a step can be undone. focusOnColumn is checked
// only when it is true; false makes no claim about the column.
struct RenameCase {
    friend void PrintTo(const RenameCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    const char* typed; // null: nothing typed
    Ending ending;
    bool committed;
    bool focusOnColumn;
};

// Escape is the one ending that throws typed text away. Return with nothing typed closes the
// editor too, but must not leave a step for an unchanged name.
const RenameCase kRenameCases[] = {
    {"Return without typing keeps the name", nullptr, Ending::Return, false, true},
    {"Return commits", "Jog", Ending::Return, true, true},
    {"Tab commits", "Jog", Ending::Tab, true, true},
    {"Backtab commits", "Jog", Ending::Backtab, true, true},
    {"Escape drops the edit", "Jog", Ending::Escape, false, true},
    {"a click in the day cells commits", "Jog", Ending::ClickInDayCells, true, false},
    {"a click on another row commits", "Jog", Ending::ClickOtherRow, true, true},
    {"the window's deactivation commits", "Jog", Ending::Deactivation, true, false},
};

class CTasksGridViewRenameTest : public TasksColumnFixture, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(CTasksGridViewRenameTest, RenameEnds)
{
    const RenameCase& c = GetParam();
    select({1});
    column->initiateRenameForSelectedRow();
    ASSERT_TRUE(column->isRenaming());
    QLineEdit* editor = column->fieldEditor();
    if (c.typed)
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
    // Declared outside the switch so that the second window lives until the checks are done;
    // destroyed at the end of its case, it could hand the activation back to host.
    QWidget other;
    switch (c.ending) {
    case Ending::Return:
        QTest::keyClick(windowHandle(), Qt::Key_Return);
        break;
    case Ending::Tab:
        QTest::keyClick(windowHandle(), Qt::Key_Tab);
        break;
    case Ending::Backtab:
        QTest::keyClick(windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Ending::Escape:
        QTest::keyClick(windowHandle(), Qt::Key_Escape);
        break;
    case Ending::ClickInDayCells:
        QTest::mouseClick(windowHandle(), Qt::LeftButton, {},
                          host->cells->mapTo(host, QPoint(side / 2, 3 * side + side / 2)));
        break;
    case Ending::ClickOtherRow:
        QTest::mouseClick(windowHandle(), Qt::LeftButton, {}, rowPoint(3, 40));
        break;
    case Ending::Deactivation:
        other.resize(50, 50);
        other.show();
        other.activateWindow();
        // Activation comes from the window system in its own time. Without the wait, the rename
        // might still be open when it is checked.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        break;
    }
    platform::UndoManager::closeEventGroups();

    EXPECT_FALSE(column->isRenaming());
    EXPECT_EQ(model().taskAtIndex(1)->name(), c.committed ? QStringLiteral("Jog") : QStringLiteral("Bravo"));
    if (c.committed) {
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Rename Task"));
        command([&] { undo().undo(); });
        EXPECT_EQ(model().taskAtIndex(1)->name(), QStringLiteral("Bravo"));
    } else {
        EXPECT_FALSE(undo().canUndo());
    }
    if (c.focusOnColumn) {
        EXPECT_TRUE(column->hasFocus());
    }
    if (c.ending == Ending::ClickInDayCells) {
        EXPECT_TRUE(host->cells->hasFocus());
    }
}

INSTANTIATE_TEST_SUITE_P(Renames, CTasksGridViewRenameTest, ::testing::ValuesIn(kRenameCases),
                         testsupport::NameOfCase());

TEST_F(CTasksGridViewTest, RenameCommitsToItsTaskWhenAnotherTakesItsRow)
{
    select({1});
    column->initiateRenameForSelectedRow();
    QTest::keyClicks(column->fieldEditor(), QStringLiteral("Jog"));
    const std::shared_ptr<CTask> bravo = model().taskAtIndex(1);
    // A task arrives above while the editor is open: Alpha's old row 0 stays, Bravo moves to 2.
    model().insertTaskAtIndex(
        std::make_shared<CTask>(QStringLiteral("Newcomer"), kToday, CTask::defaultTargetRangeInfo()), 1);
    // The editor was opened on row 1, but that row is the newcomer's by now. The name must go to
    // the task the rename began with, so the row number can't be used to find it.
    command([&] { column->finishRename(); });
    EXPECT_EQ(bravo->name(), QStringLiteral("Jog"));
    EXPECT_EQ(model().taskAtIndex(1)->name(), QStringLiteral("Newcomer"));
    EXPECT_EQ(model().taskAtIndex(2), bravo);
}

TEST_F(CTasksGridViewTest, RenameOfATaskThatHasGoneIsDropped)
{
    select({1});
    column->initiateRenameForSelectedRow();
    QTest::keyClicks(column->fieldEditor(), QStringLiteral("Jog"));
    // The removal goes straight to the model and registers no step, so canUndo() below can only
    // tell of the rename. Charlie moves up to row 1 and must keep its name.
    model().removeTaskAtIndex(1);
    command([&] { column->finishRename(); });
    EXPECT_FALSE(column->isRenaming());
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(taskNames(document), QStringList({"Alpha", "Charlie", "Delta", "Echo"}));
}

// A menu Undo with the rename open: the field undoes its own typing first; with nothing left to
// undo there, the rename ends (nothing to commit) and the document undoes its last step.
TEST_F(CTasksGridViewTest, MenuUndoWhileRenaming)
{
    // Gives the document a step of its own to undo, and a sixth row that shows whether it was
    // undone.
    addTasks(document, {"Foxtrot"});
    select({1});
    column->initiateRenameForSelectedRow();
    QTest::keyClicks(column->fieldEditor(), QStringLiteral("Jog"));

    // The first Undo stays in the editor: one call takes back all three letters, the rename
    // remains open, and six rows show that the document was not touched.
    ASSERT_TRUE(platform::ResponderChain::sendAction(QStringLiteral("undo"), nullptr, host));
    ASSERT_TRUE(column->isRenaming());
    EXPECT_EQ(column->fieldEditor()->text(), QStringLiteral("Bravo"));
    EXPECT_EQ(model().rowCount(), 6u);

    // ASSERT_TRUE returns only from the function it stands in, here the lambda, so after a failure
    // the checks below would still run.
    command([&] { ASSERT_TRUE(platform::ResponderChain::sendAction(QStringLiteral("undo"), nullptr, host)); });
    EXPECT_FALSE(column->isRenaming());
    EXPECT_EQ(taskNames(document), QStringList({"Alpha", "Bravo", "Charlie", "Delta", "Echo"}));
    EXPECT_TRUE(undo().canRedo());
    // Had a rename been committed on the way, it would have been the step undone, and Foxtrot's
    // would still be on the stack.
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(CTasksGridViewTest, MenuUndoCommitsATypedRenameFirst)
{
    addTasks(document, {"Foxtrot"});
    select({1});
    column->initiateRenameForSelectedRow();
    QTest::keyClicks(column->fieldEditor(), QStringLiteral("Jog"));
    column->fieldEditor()->setModified(false);
    // The field has nothing of its own to undo (its history was cleared), but the user typed.
    column->fieldEditor()->setText(QStringLiteral("Jog"));

    // The Undo finds an open rename whose text is not Bravo, with no typing the editor could take
    // back. The name is committed first, and as that step lies above Foxtrot's, it is the one
    // undone: six rows remain.
    command([&] { ASSERT_TRUE(platform::ResponderChain::sendAction(QStringLiteral("undo"), nullptr, host)); });
    EXPECT_FALSE(column->isRenaming());
    // The rename was committed as its own step and is what the Undo took back.
    EXPECT_EQ(model().taskAtIndex(1)->name(), QStringLiteral("Bravo"));
    EXPECT_EQ(model().rowCount(), 6u);
    EXPECT_EQ(undo().redoActionName(), QStringLiteral("Rename Task"));
}

TEST_F(CTasksGridViewTest, IdealWidthIsBounded)
{
    struct Case {
        QString name;
        float width;
    };
    // The single letter needs no more than the lower bound and gets 100, while 400 wide letters go
    // past the upper bound and get 300. These are the limits and not measured text, so the exact
    // comparison doesn't depend on the font.
    const std::vector<Case> cases = {{QStringLiteral("a"), 100.0f}, {QString(400, QLatin1Char('W')), 300.0f}};
    for (const Case& c : cases) {
        model().setTasks({std::make_shared<CTask>(c.name, kToday, CTask::defaultTargetRangeInfo())});
        EXPECT_EQ(column->idealWidth(), c.width) << c.name.size();
    }
    // With no tasks there is no name to measure, and the lower bound applies.
    model().setTasks({});
    EXPECT_EQ(column->idealWidth(), 100.0f);
}

// Pixels.

class CTasksGridViewPaintTest : public TasksColumnFixture {
protected:
    // RGB32 pixels are fully opaque, so a colour read from the image can be compared directly with
    // an opaque QColor.
    QImage grab() { return column->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The dimple's middle pixel in a row.
    QColor dimpleMiddle(const QImage& image, unsigned row) const
    {
        // The dimple is 16 pixels square and starts at the margin and the row's top, so its middle
        // is 8 in and 8 down. For row 1 that is y = side + 8.
        return image.pixelColor(static_cast<int>(CGridView::TEXT_LEFT_MARGIN) + 8, static_cast<int>(row) * side + 8);
    }
};

TEST_F(CTasksGridViewPaintTest, DimplesShowTodaysStanding)
{
    // Overdue: started long ago with the default range and never completed.
    auto overdue =
        std::make_shared<CTask>(QStringLiteral("Late"), kToday.addDays(-60), CTask::defaultTargetRangeInfo());
    overdue->updateForCurrentDate(kToday);
    model().replaceTaskAtIndexWithTask(0, overdue);
    model().taskAtIndex(1)->setCompletionForDate(true, kToday);
    host->layoutGrids();
    ASSERT_EQ(model().currentTargetAreaForRow(0), trevance::kOverdue);
    const QImage image = grab();

    const QColor red = dimpleMiddle(image, 0);
    EXPECT_GT(red.red(), 150);
    EXPECT_LT(red.green(), 80);
    EXPECT_LT(red.blue(), 80);
    // Completed today: white where the dimple would be.
    EXPECT_EQ(dimpleMiddle(image, 1), QColor(Qt::white));
    // Any other task has its dimple.
    EXPECT_NE(dimpleMiddle(image, 2), QColor(Qt::white));
    EXPECT_EQ(trevance::dimpleImageNameForTargetArea(trevance::kOverdue), QStringLiteral("Dimple16Red"));
    EXPECT_EQ(trevance::dimpleImageForTargetArea(trevance::kOverdue).size(), QSize(16, 16));
}

TEST_F(CTasksGridViewPaintTest, SelectedRowsAreFilledAndTheCellRowOutlined)
{
    const QColor highlight = column->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor lighter = platform::Color::fromQColor(highlight).highlightWithLevel(0.5f).toQColor();
    // x = 100 is right of the short name, so the pixel shows the row's fill and not a letter.
    const QPoint inRow2(100, 2 * side + side / 2);

    select({2});
    column->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(grab().pixelColor(inRow2), highlight.toRgb()) << "active, with focus";
    // The name's lightest and darkest pixels in its row, right of the dimple.
    const auto nameInk = [&](const QImage& shot) {
        // Both start at the far end of the scale, so the first pixel replaces them. Extremes are
        // used because antialiasing blends the letters' edges with the fill, and an average would
        // be mostly fill.
        int lightest = 0;
        int darkest = 255;
        for (int y = 2 * side + 1; y < 3 * side - 1; ++y)
            for (int x = 30; x < 80; ++x) {
                lightest = std::max(lightest, qGray(shot.pixel(x, y)));
                darkest = std::min(darkest, qGray(shot.pixel(x, y)));
            }
        return std::pair{lightest, darkest};
    };
    const int highlightedText = qGray(column->palette().color(QPalette::Active, QPalette::HighlightedText).rgb());
    EXPECT_NEAR(nameInk(grab()).first, highlightedText, 40) << "the name in the highlighted-text colour";
    host->cells->setFocus(Qt::OtherFocusReason);
    EXPECT_LT(nameInk(grab()).second, 80) << "a black name on the lighter fill";
    const QColor unfocused = grab().pixelColor(inRow2);
    EXPECT_NEAR(unfocused.red(), lighter.red(), 1);
    EXPECT_NEAR(unfocused.green(), lighter.green(), 1);
    EXPECT_NEAR(unfocused.blue(), lighter.blue(), 1);
    EXPECT_EQ(grab().pixelColor(100, 1 * side + side / 2), QColor(Qt::white)) << "unselected row";
    // With the focus back but the window inactive, the fill is the lighter one too.
    column->setFocus(Qt::OtherFocusReason);
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    const QColor inactive = grab().pixelColor(inRow2);
    EXPECT_NEAR(inactive.red(), lighter.red(), 1);
    EXPECT_NEAR(inactive.blue(), lighter.blue(), 1);
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host));

    // The row of a selected cell is only outlined: black on its top line but white in the middle,
    // where a selected row would show its fill.
    windowController().setSelectedCellRow(3, 0);
    const QImage outlined = grab();
    EXPECT_EQ(outlined.pixelColor(100, 3 * side), QColor(Qt::black)) << "outline's top edge";
    EXPECT_EQ(outlined.pixelColor(100, 3 * side + side / 2), QColor(Qt::white));
}

TEST_F(CTasksGridViewPaintTest, LongNamesStayOnOneLineOfTheirRow)
{
    model().taskAtIndex(0)->setName(QString(200, QLatin1Char('M')));
    const QImage image = grab();
    // Looks for a pixel that is neither white nor the colour at (0, side - 1), on the last line of
    // row 0, so lines in that colour are not taken for text.
    const auto inked = [&](int fromX, int toX, int fromY, int toY) {
        for (int x = fromX; x < toX; ++x)
            for (int y = fromY; y < toY; ++y)
                if (image.pixelColor(x, y) != QColor(Qt::white)
                    && image.pixelColor(x, y) != image.pixelColor(0, side - 1))
                    return true;
        return false;
    };
    // The name runs to the column's edge, one line within its row; the next row's short name
    // leaves the right part of its row white.
    EXPECT_TRUE(inked(100, ColumnWindow::kColumnWidth, 0, side - 1));
    EXPECT_FALSE(inked(100, ColumnWindow::kColumnWidth, side, 2 * side - 1));
}

// The menu that shows, or null.
QMenu* shownMenu()
{
    // A menu is a top-level widget, so it is looked for here and not among host's children. Closed
    // menus can still be in the list, hence the test for visibility.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            return menu;
    return nullptr;
}

TEST_F(CTasksGridViewTest, ContextMenuByRightButtonOrControlClick)
{
    CAppController application(controller);
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        Rows before;
        Rows after;
    };
    // MetaModifier is the Control key on macOS. The last case clicks the same selected row as the
    // first, but there the selection is cut down to it: {1, 3} becomes {3}.
    const Case cases[] = {
        {Qt::RightButton, Qt::NoModifier, {1, 3}, {1, 3}}, // on a selected row: the selection stays
        {Qt::RightButton, Qt::NoModifier, {1}, {3}},
        {Qt::LeftButton, Qt::MetaModifier, {1, 3}, {3}},
    };
    for (const Case& c : cases) {
        windowController().setRowSelection(c.before);
        QTest::mousePress(windowHandle(), c.button, c.modifiers, rowPoint(3, 40));
        QTest::mouseRelease(windowHandle(), c.button, c.modifiers, rowPoint(3, 40));
        EXPECT_EQ(windowController().rowSelection(), c.after);
        QMenu* shown = shownMenu();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->objectName(), QStringLiteral("taskPopupMenu"));
        // Left open, this menu could be the one that shownMenu() finds in the next case.
        shown->close();
    }
}

TEST_F(CTasksGridViewTest, ContextMenuCommandsServeTheColumnsWindow)
{
    CAppController application(controller);
    select({1, 3});
    QTest::mouseClick(windowHandle(), Qt::RightButton, {}, rowPoint(3, 40));
    QMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("taskPopupMenu"));
    QAction* deleteItem = nullptr;
    QStringList titles;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        titles << action->text();
        if (action->text() == QStringLiteral("Delete"))
            deleteItem = action;
    }
    EXPECT_EQ(titles, QStringList({"Cut", "Copy", "Paste", "Delete", "Change Start Date\u2026", "New Task\u2026"}));
    ASSERT_NE(deleteItem, nullptr);
    EXPECT_TRUE(deleteItem->isEnabled());
    // The right click fell on row 3, which was already selected, so rows 1 and 3 both stay
    // selected for the command, and Bravo and Delta go.
    command([&] { deleteItem->trigger(); });
    EXPECT_EQ(taskNames(document), QStringList({"Alpha", "Charlie", "Echo"}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Delete Task"));
}

} // namespace
} // namespace columntest
