/*
 * Drives a CDocumentWindowController over a real CModel and checks both the selection it ends up
 * with and the exact calls it sends to its view. RecordingView takes the view's place and turns
 * each operation into one text in a log. The fixture builds a new model and controller for each
 * test, and a test typically sets up a selection, empties the log with takeCalls, performs an
 * operation and compares the new log. A selected cell and selected rows exclude each other, which
 * is why many expected logs show one being cleared when the other is set. Tables of cases share
 * one controller, so each case first replaces the state the previous one left.
 */
#include "trevance/document/CDocumentWindowController.h"

#include "platform/notifications/NotificationCenter.h"
#include "platform/services/Beep.h"
#include "tests/support/GeometryPrinters.h"
#include "tests/trevance/QStringPrinter.h"
#include "tests/trevance/TodayFixture.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/model/NoIndex.h"
#include "trevance/views/DocumentViewOperations.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = CDocumentWindowController::RowSelection;
using Calls = std::vector<std::string>;
// The unsigned form of "no index", used for arguments and for results such as firstRowSelected.
// The getters of the selected cell return int and report the same state as -1.
constexpr unsigned kNone = trevance::kNoUnsignedIndex;

// Writes kNone as -1, so a log reads "cellSelectionChanged -1 -1" when no cell was selected
// before, whatever number kNone holds.
std::string indexText(unsigned value)
{
    return value == kNone ? "-1" : std::to_string(value);
}

// Records every operation the controller sends, one text per call.
class RecordingView : public trevance::DocumentViewOperations {
public:
    // Grows until takeCalls empties it. Neither setDocumentView in SetUp nor addTasks logs
    // anything, so a test may expect an empty log straight after adding its tasks.
    Calls calls;
    // Returned by isBusy, which leaves no text in the log: it is a question and not an operation.
    bool busy = false;
    // Differs from the window size and the screen size in ZoomingKeepsTheTopLeftCorner, so the
    // resulting frame shows which of the three was used.
    NSSize idealSize{900, 700};
    // Not owned. It stays null until windowDidLoad leads to setController.
    CDocumentWindowController* controller = nullptr;

    void setController(CDocumentWindowController* c) override
    {
        controller = c;
        calls.push_back("setController");
    }
    bool isBusy() const override { return busy; }
    void abortRename() override { calls.push_back("abortRename"); }
    void finishRename() override { calls.push_back("finishRename"); }
    void initiateRenameForSelectedRow() override { calls.push_back("initiateRenameForSelectedRow"); }
    void setMainGridViewNeedsDisplay() override { calls.push_back("setMainGridViewNeedsDisplay"); }
    // The arguments are the cell that was selected before, not the new one: going from 2, 5 to 3,
    // 6 logs "cellSelectionChanged 2 5".
    void cellSelectionChangedWithOldRowOldColumn(unsigned row, unsigned column) override
    {
        calls.push_back("cellSelectionChanged " + indexText(row) + " " + indexText(column));
    }
    void mainGridChangedInRow(unsigned row) override { calls.push_back("mainGridChangedInRow " + indexText(row)); }
    void taskNameChangedForRow(unsigned row) override { calls.push_back("taskNameChangedForRow " + indexText(row)); }
    void rowSelectionChanged() override { calls.push_back("rowSelectionChanged"); }
    void revealRow(unsigned row) override { calls.push_back("revealRow " + indexText(row)); }
    void revealRowColumn(unsigned row, unsigned column) override
    {
        calls.push_back("revealRowColumn " + indexText(row) + " " + indexText(column));
    }
    void revealColumn(unsigned column) override { calls.push_back("revealColumn " + indexText(column)); }
    void displayColumn(unsigned column) override { calls.push_back("displayColumn " + indexText(column)); }
    // Cuts y to a whole number to keep decimals out of the text: 42 becomes "scrollToY 42" and not
    // "scrollToY 42.000000".
    void scrollToY(float y) override { calls.push_back("scrollToY " + std::to_string(static_cast<int>(y))); }
    void makeMainViewFirstResponder() override { calls.push_back("makeMainViewFirstResponder"); }
    void makeTasksViewFirstResponder() override { calls.push_back("makeTasksViewFirstResponder"); }
    void setHorizontalSplitterToIdeal() override { calls.push_back("setHorizontalSplitterToIdeal"); }
    void setVerticalSplitterToIdeal() override { calls.push_back("setVerticalSplitterToIdeal"); }
    // Ignores the frame it is given; the log shows that the question was asked and idealSize
    // decides the answer.
    NSSize idealWindowSizeForDefaultFrame(const NSRect&) override
    {
        calls.push_back("idealWindowSizeForDefaultFrame");
        return idealSize;
    }
};

// A document whose tasks all start ten days before today, so column 0 is their start day,
// column 10 is today and there are 130 columns.
class CDocumentWindowControllerTest : public TodayFixture {
protected:
    // Has to agree with the ten days in start(), because columns count the days from the earliest
    // task start.
    static constexpr unsigned kTodayColumn = 10;

    // The model has to exist before the controller built on it. The controller gets only the
    // address of mView, which the fixture keeps.
    void SetUp() override
    {
        TodayFixture::SetUp();
        mModel = std::make_unique<CModel>();
        mController = std::make_unique<CDocumentWindowController>(*mModel);
        mController->setDocumentView(&mView);
    }

    // Undoes SetUp backwards: the controller goes while its model and view still exist, and the
    // base fixture comes last.
    void TearDown() override
    {
        mController.reset();
        mModel.reset();
        TodayFixture::TearDown();
    }

    // Counts from the constant kToday, so a later setToday moves the current day but not the day
    // the tasks start on.
    CFixedDate start() const { return kToday.addDays(-10); }

    // Appends the tasks to those already there and calls gridSizeChanged once after the last one.
    // With a count of 0 it adds nothing but still makes that call.
    void addTasks(unsigned count)
    {
        for (unsigned i = 0; i < count; ++i)
            model().addTask(
                std::make_shared<CTask>(QStringLiteral("Task %1").arg(i), start(), CTask::defaultTargetRangeInfo()));
        model().gridSizeChanged();
    }

    CModel& model() { return *mModel; }
    CDocumentWindowController& controller() { return *mController; }
    // Hands out the log and leaves an empty one, so a comparison covers just the calls since the
    // previous takeCalls. Tests drop the result when they only want to forget their setup.
    Calls takeCalls() { return std::exchange(mView.calls, {}); }

    // Expects -1, -1 for no cell. A failure is reported at the lines in here, so loops set a
    // SCOPED_TRACE to tell which case it was.
    void expectCell(int row, int column)
    {
        EXPECT_EQ(controller().selectedCellRow(), row);
        EXPECT_EQ(controller().selectedCellColumn(), column);
    }

    std::unique_ptr<CModel> mModel;
    // Declared before mController and therefore destroyed after it, so the controller's pointer to
    // the view stays valid for the controller's whole life.
    RecordingView mView;
    std::unique_ptr<CDocumentWindowController> mController;
};

// Selecting cells.

TEST_F(CDocumentWindowControllerTest, SelectingACellEmptiesTheRowsAndCommitsTheRename)
{
    addTasks(4);
    // Gives the cell selection some rows to clear; without them finishRename and
    // rowSelectionChanged would not be sent.
    controller().setRowSelection({1, 3});
    takeCalls();

    controller().setSelectedCellRow(2, 5);

    expectCell(2, 5);
    EXPECT_TRUE(controller().cellSelected());
    EXPECT_TRUE(controller().noRowsSelected());
    // The new cell is revealed first, then the rename is finished and the rows are emptied, and
    // the cell change comes last. It carries -1 -1 because no cell was selected before.
    EXPECT_EQ(takeCalls(),
              (Calls{"revealRowColumn 2 5", "finishRename", "rowSelectionChanged", "cellSelectionChanged -1 -1"}));

    // Another cell: only the cells change.
    controller().setSelectedCellRow(3, 6);
    expectCell(3, 6);
    EXPECT_EQ(takeCalls(), (Calls{"revealRowColumn 3 6", "cellSelectionChanged 2 5"}));
}

TEST_F(CDocumentWindowControllerTest, SelectingTheSelectedCellOnlyRevealsIt)
{
    addTasks(4);
    controller().setSelectedCellRow(2, 5);
    takeCalls();

    // The rows are already empty and the cell stays the same, so neither finishRename nor a change
    // message is due. The reveal is still sent.
    controller().setSelectedCellRow(2, 5);

    expectCell(2, 5);
    EXPECT_EQ(takeCalls(), Calls{"revealRowColumn 2 5"});
}

TEST_F(CDocumentWindowControllerTest, AnIndexOfMinusOneClearsTheCell)
{
    addTasks(6);
    // One unusable index is enough to clear the cell, even if the other one exists, as row 5 does
    // among six tasks. 0x80000000 is 2147483648, one more than the largest 32-bit int; converted
    // to int it would be negative but not -1, and a test against -1 alone would take it for a
    // cell.
    const struct {
        unsigned row;
        unsigned column;
    } cases[] = {{5, kNone},
                 {kNone, 3},
                 {kNone, kNone},
                 // The cell is stored as int: an index without an int value is none too, never a
                 // negative index that would count as selected.
                 {0x80000000u, 3},
                 {5, 0x80000000u},
                 {kNone - 1, kNone - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(indexText(c.row) + " " + indexText(c.column));
        // Starts each case from a real cell, so that clearing has an old cell to report. No
        // revealRowColumn follows, as there is no new cell to show.
        controller().setSelectedCellRow(2, 5);
        takeCalls();

        controller().setSelectedCellRow(c.row, c.column);
        expectCell(-1, -1);
        EXPECT_FALSE(controller().cellSelected());
        EXPECT_EQ(takeCalls(), Calls{"cellSelectionChanged 2 5"});

        // Clearing again, or clearing rows that are not there, does nothing.
        controller().setSelectedCellRow(c.row, c.column);
        controller().clearSelection();
        EXPECT_EQ(takeCalls(), Calls{});
    }
}

TEST_F(CDocumentWindowControllerTest, CellMovesStayInsideTheGrid)
{
    addTasks(3);
    // Columns count from 0, so with 130 columns this is 129. It is taken from the model because
    // the number of columns belongs to the grid, not to this test.
    const unsigned lastColumn = model().columnCount() - 1;
    using Move = void (CDocumentWindowController::*)();
    // A move at an edge keeps the cell; it neither wraps round nor clears it. With three tasks the
    // rows are 0 to 2, so down from row 2 stays on row 2. The expected values are int because the
    // last case ends without a cell.
    const struct {
        const char* name;
        Move move;
        unsigned row, column;
        int expectedRow, expectedColumn;
    } cases[] = {
        {"right", &CDocumentWindowController::moveCellSelectionRight, 1, 5, 1, 6},
        {"right at the last column", &CDocumentWindowController::moveCellSelectionRight, 1, lastColumn, 1,
         static_cast<int>(lastColumn)},
        {"left", &CDocumentWindowController::moveCellSelectionLeft, 1, 5, 1, 4},
        {"left at column 0", &CDocumentWindowController::moveCellSelectionLeft, 1, 0, 1, 0},
        {"down", &CDocumentWindowController::moveCellSelectionDown, 1, 5, 2, 5},
        {"down at the last row", &CDocumentWindowController::moveCellSelectionDown, 2, 5, 2, 5},
        {"up", &CDocumentWindowController::moveCellSelectionUp, 1, 5, 0, 5},
        {"up at row 0", &CDocumentWindowController::moveCellSelectionUp, 0, 5, 0, 5},
        {"without a cell", &CDocumentWindowController::moveCellSelectionRight, kNone, kNone, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears the cell left by the case before when it is given kNone, so the cases do not
        // depend on their order.
        controller().setSelectedCellRow(c.row, c.column);
        (controller().*c.move)();
        expectCell(c.expectedRow, c.expectedColumn);
    }

    // Without a cell these two operations do nothing and stay silent, whereas the moves to a
    // target range beep in the same situation.
    platform::ScopedBeepCounter beeps;
    controller().clearSelection();
    takeCalls();
    controller().moveCellSelectionDown();
    controller().selectTaskForCellSelection();
    EXPECT_EQ(takeCalls(), Calls{});
    EXPECT_EQ(beeps.count(), 0);
}

// Row selection.

TEST_F(CDocumentWindowControllerTest, RowMovesAndExtensions)
{
    using Op = std::function<void(CDocumentWindowController&)>;
    // A move replaces the whole selection by one row next to its outer end: from {2, 5}, down
    // gives 5 + 1 = 6 and up gives 2 - 1 = 1. The result is kept within the rows, so down from row
    // 5 of six stays on 5, and from an empty selection both directions give row 0. Extending down
    // or up adds that same neighbour and keeps the rows already selected.
    const struct {
        const char* name;
        unsigned rowCount;
        Rows selected;
        Op op;
        // Extending {3, 7} to a row above fills from that row to the highest one: 1 to 7.
        // Extending to a row below or between fills from the lowest one to that row: 9 gives 3 to
        // 9, while 5 gives 3 to 5 and leaves 7 selected. From nothing the fill starts at row 0. A
        // target that is not a row changes nothing.
        Rows expected;
    } cases[] = {
        {"down", 10, {2, 5}, &CDocumentWindowController::moveRowSelectionDown, {6}},
        {"down from the last row", 6, {2, 5}, &CDocumentWindowController::moveRowSelectionDown, {5}},
        {"down from nothing", 10, {}, &CDocumentWindowController::moveRowSelectionDown, {0}},
        {"up", 10, {2, 5}, &CDocumentWindowController::moveRowSelectionUp, {1}},
        {"up from row 0", 10, {0}, &CDocumentWindowController::moveRowSelectionUp, {0}},
        {"up from nothing", 10, {}, &CDocumentWindowController::moveRowSelectionUp, {0}},
        {"extend down", 10, {2, 5}, &CDocumentWindowController::extendRowSelectionDown, {2, 5, 6}},
        {"extend up", 10, {2, 5}, &CDocumentWindowController::extendRowSelectionUp, {1, 2, 5}},
        {"extend to a row above", 10, {3, 7}, [](auto& c) { c.extendRowSelectionToRow(1); }, {1, 2, 3, 4, 5, 6, 7}},
        {"extend to a row below", 10, {3, 7}, [](auto& c) { c.extendRowSelectionToRow(9); }, {3, 4, 5, 6, 7, 8, 9}},
        {"extend to a row between", 10, {3, 7}, [](auto& c) { c.extendRowSelectionToRow(5); }, {3, 4, 5, 7}},
        {"extend from nothing", 10, {}, [](auto& c) { c.extendRowSelectionToRow(2); }, {0, 1, 2}},
        {"extend past the rows", 10, {3}, [](auto& c) { c.extendRowSelectionToRow(10); }, {3}},
        {"extend to -1", 10, {}, [](auto& c) { c.extendRowSelectionToRow(kNone); }, {}},
        {"add a row that is not there", 10, {3}, [](auto& c) { c.addRowSelectionRow(10); }, {3}},
        {"set rows that are not there",
         4,
         {},
         [](auto& c) {
             // Rows are judged one by one: 1 exists among the four and stays, while 7 and kNone
             // are dropped without rejecting the whole set.
             c.setRowSelection({1, 7, kNone});
         },
         {1}},
        {"select all", 4, {2}, &CDocumentWindowController::selectAllRows, {0, 1, 2, 3}},
        {"toggle in", 4, {2}, [](auto& c) { c.toggleRowSelectionRow(0); }, {0, 2}},
        {"toggle out", 4, {0, 2}, [](auto& c) { c.toggleRowSelectionRow(0); }, {2}},
        {"remove", 4, {0, 2}, [](auto& c) { c.removeRowSelectionRow(2); }, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // addTasks appends, so the tasks of the previous case have to go first for rowCount to be
        // the real number of rows.
        model().setTasks({});
        addTasks(c.rowCount);
        // Replaces what the previous case selected. An empty set clears it, which the "from
        // nothing" cases rely on.
        controller().setRowSelection(c.selected);
        c.op(controller());
        EXPECT_EQ(controller().rowSelection(), c.expected);
    }
}

// Without tasks there is no row to select: Up and Down once selected row 0 of an empty list,
// which a later Delete would have tried to remove.
TEST_F(CDocumentWindowControllerTest, AnEmptyDocumentSelectsNoRow)
{
    model().gridSizeChanged();
    // An empty selection alone gives 0 here, as RowSelectionQuestions shows for ten tasks; it is
    // the missing rows that turn the answer into kNone.
    EXPECT_EQ(controller().nextRowIndexDown(), kNone);
    EXPECT_EQ(controller().nextRowIndexUp(), kNone);
    // Row 0 is the smallest index that a list without rows lacks, so it checks the limit exactly.
    // rowInsertedAtIndex is called without inserting a task and must not select the row it is told
    // about.
    const std::function<void(CDocumentWindowController&)> ops[] = {
        &CDocumentWindowController::moveRowSelectionDown,
        &CDocumentWindowController::moveRowSelectionUp,
        &CDocumentWindowController::extendRowSelectionDown,
        &CDocumentWindowController::extendRowSelectionUp,
        [](auto& c) { c.extendRowSelectionToRow(0); },
        [](auto& c) { c.setRowSelectionRow(0); },
        [](auto& c) { c.setRowSelection({0}); },
        [](auto& c) { c.rowInsertedAtIndex(0); },
    };
    for (const auto& op : ops) {
        op(controller());
        EXPECT_TRUE(controller().noRowsSelected());
        EXPECT_EQ(controller().firstRowSelected(), kNone);
    }
    // Covers all the operations together: since the selection never changed, none of them had
    // anything to tell the view.
    EXPECT_EQ(takeCalls(), Calls{});
}

TEST_F(CDocumentWindowControllerTest, RowSelectionQuestions)
{
    addTasks(10);
    // Down counts from the highest row and up from the lowest. {7, 2, 9} gives 2 and 9 as its ends
    // although it is written out of order; up is 1, and down stays on 9, the last of ten rows. The
    // low and high of the empty case are not compared.
    const struct {
        Rows rows;
        bool single, multiple;
        int low, high;
        unsigned down, up;
    } cases[] = {
        {{}, false, false, 0, 0, 0, 0},
        {{4}, true, false, 4, 4, 5, 3},
        {{7, 2, 9}, false, true, 2, 9, 9, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.size());
        controller().setRowSelection(c.rows);
        EXPECT_EQ(controller().noRowsSelected(), c.rows.empty());
        EXPECT_EQ(controller().rowsSelected(), !c.rows.empty());
        EXPECT_EQ(controller().singleRowSelected(), c.single);
        EXPECT_EQ(controller().multipleRowsSelected(), c.multiple);
        // A value that no case expects, so the comparisons below can pass only if
        // rowSelectionExtremaLow has written both results.
        int low = -7;
        int high = -7;
        EXPECT_EQ(controller().rowSelectionExtremaLow(low, high), !c.rows.empty());
        if (!c.rows.empty()) {
            EXPECT_EQ(low, c.low);
            EXPECT_EQ(high, c.high);
            EXPECT_EQ(controller().firstRowSelected(), static_cast<unsigned>(c.low));
        } else {
            EXPECT_EQ(controller().firstRowSelected(), kNone);
        }
        EXPECT_EQ(controller().nextRowIndexDown(), c.down);
        EXPECT_EQ(controller().nextRowIndexUp(), c.up);
        for (unsigned row = 0; row < 10; ++row)
            EXPECT_EQ(controller().rowSelectionContainsRow(row), c.rows.contains(row)) << row;
    }
}

TEST_F(CDocumentWindowControllerTest, RowChangesTellTheView)
{
    addTasks(4);
    controller().setSelectedCellRow(1, 5);
    takeCalls();

    // Selecting a row takes away the cell, and the view hears of that first, with the old cell 1,
    // 5, and then of the row.
    controller().addRowSelectionRow(2);
    expectCell(-1, -1);
    EXPECT_EQ(takeCalls(), (Calls{"cellSelectionChanged 1 5", "rowSelectionChanged"}));

    controller().addRowSelectionRow(2);    // already selected
    controller().removeRowSelectionRow(3); // not selected
    EXPECT_EQ(takeCalls(), Calls{});

    // Replaces {2} by {3} in two steps, hence two rowSelectionChanged: emptying the rows sends
    // finishRename and the first one, as when a cell is selected, and adding row 3 sends the
    // second.
    controller().setRowSelectionRow(3);
    EXPECT_EQ(controller().rowSelection(), Rows{3});
    EXPECT_EQ(takeCalls(), (Calls{"finishRename", "rowSelectionChanged", "rowSelectionChanged"}));

    // Row 3 is already selected, so only rows 0, 1 and 2 are added, with one rowSelectionChanged
    // each. The selection is not emptied first, so no finishRename appears. The keyboard focus
    // goes to the task list at the end.
    controller().selectAllRows();
    EXPECT_EQ(
        takeCalls(),
        (Calls{"rowSelectionChanged", "rowSelectionChanged", "rowSelectionChanged", "makeTasksViewFirstResponder"}));

    controller().setRowSelection({1}); // no redraw request
    EXPECT_EQ(takeCalls(), Calls{});
}

TEST_F(CDocumentWindowControllerTest, SelectingTheTaskOfTheSelectedCell)
{
    addTasks(4);
    controller().setSelectedCellRow(2, 7);
    takeCalls();

    // Reveals the row before changing the selection, then sends the same pair as
    // addRowSelectionRow and finally moves the focus. A selected cell means that no rows were
    // selected, so there is no rename to finish.
    controller().selectTaskForCellSelection();

    expectCell(-1, -1);
    EXPECT_EQ(controller().rowSelection(), Rows{2});
    EXPECT_EQ(takeCalls(),
              (Calls{"revealRow 2", "cellSelectionChanged 2 7", "rowSelectionChanged", "makeTasksViewFirstResponder"}));
}

TEST_F(CDocumentWindowControllerTest, InsertedRowsShiftTheSelection)
{
    addTasks(5);
    // Selected rows at or below the insertion point move down by one and those above it stay.
    // Inserting at 2 keeps row 1 and turns row 3 into 4; inserting at 5, after the last row, moves
    // nothing. The new row itself is not selected, so the same tasks stay selected as before.
    const struct {
        unsigned inserted;
        Rows expected;
    } cases[] = {{0, {2, 4}}, {1, {2, 4}}, {2, {1, 4}}, {3, {1, 4}}, {4, {1, 3}}, {5, {1, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inserted);
        model().setTasks({});
        addTasks(5);
        controller().setRowSelection({1, 3});
        model().insertTaskAtIndex(
            std::make_shared<CTask>(QStringLiteral("New"), start(), CTask::defaultTargetRangeInfo()), c.inserted);
        // Told after the model has the new task, and with the same index, so that the shifted rows
        // are rows of the longer list.
        controller().rowInsertedAtIndex(c.inserted);
        EXPECT_EQ(controller().rowSelection(), c.expected);
    }
}

TEST_F(CDocumentWindowControllerTest, RevealingTheRowSelectionShowsTheTopLast)
{
    addTasks(8);
    controller().revealRowSelection();
    EXPECT_EQ(takeCalls(), Calls{});

    // Only the ends are revealed: the highest row 6 first and the lowest row 1 last, so the top of
    // the selection has the final say over the scroll position. Row 4 is not mentioned.
    controller().setRowSelection({4, 1, 6});
    controller().revealRowSelection();
    EXPECT_EQ(takeCalls(), (Calls{"revealRow 6", "revealRow 1"}));
    controller().revealRowSelectionBottom();
    controller().revealRowSelectionTop();
    EXPECT_EQ(takeCalls(), (Calls{"revealRow 6", "revealRow 1"}));
}

// Dates and target ranges.

TEST_F(CDocumentWindowControllerTest, JumpingToADateChoosesTheRow)
{
    // The row comes from the smallest selected row, otherwise from the selected cell, otherwise it
    // is row 0. The date is five days after today: 10 + 5 = column 15 when the tasks start ten
    // days back, and column 5 when there are no tasks.
    const struct {
        const char* name;
        unsigned tasks;
        Rows rows;
        unsigned cellRow;
        int expectedRow;
        int expectedColumn;
    } cases[] = {
        {"the smallest selected row", 6, {4, 2}, kNone, 2, 15},
        {"the selected cell's row", 6, {}, 3, 3, 15},
        {"the first row", 6, {}, kNone, 0, 15},
        // Without tasks the columns start today.
        {"no row without tasks", 0, {}, kNone, -1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model().setTasks({});
        addTasks(c.tasks);
        controller().setRowSelection(c.rows);
        // The rows have to be set before this call. With kNone as the row it clears a cell left by
        // the previous case but keeps the selected rows, which the first case needs.
        controller().setSelectedCellRow(c.cellRow, 20);
        takeCalls();

        controller().jumpToDate(kToday.addDays(5));

        EXPECT_EQ(controller().selectedCellRow(), c.expectedRow);
        EXPECT_EQ(controller().selectedCellColumn(), c.expectedRow == -1 ? -1 : c.expectedColumn);
        EXPECT_TRUE(controller().noRowsSelected());
        const Calls calls = takeCalls();
        // front and back must not be called on an empty vector, so the test stops here if nothing
        // was sent.
        ASSERT_FALSE(calls.empty());
        // Only the first and last calls are compared, because those between depend on what was
        // selected before. The column is displayed even without tasks, when there is no cell to
        // select.
        EXPECT_EQ(calls.front(), "displayColumn " + std::to_string(c.expectedColumn));
        EXPECT_EQ(calls.back(), "makeMainViewFirstResponder");
    }
}

TEST_F(CDocumentWindowControllerTest, JumpingOutsideTheColumnsClearsTheCell)
{
    addTasks(3);
    // The two dates nearest to the grid on either side: the day before column 0, and the day after
    // the last column, whose index would equal columnCount. Neither has a column to display, so
    // only the clearing and the change of focus reach the view.
    for (const CFixedDate& date : {start().addDays(-1), start().addDays(static_cast<int>(model().columnCount()))}) {
        controller().setSelectedCellRow(1, 4);
        takeCalls();
        controller().jumpToDate(date);
        expectCell(-1, -1);
        EXPECT_EQ(takeCalls(), (Calls{"cellSelectionChanged 1 4", "makeMainViewFirstResponder"}));
    }
}

TEST_F(CDocumentWindowControllerTest, JumpingToToday)
{
    addTasks(3);
    // Nothing is selected yet, so the jump falls back to row 0 and reports -1 -1 as the old cell.
    controller().jumpToToday();
    expectCell(0, kTodayColumn);
    EXPECT_EQ(takeCalls(),
              (Calls{"displayColumn 10", "revealRowColumn 0 10", "cellSelectionChanged -1 -1",
                     "makeMainViewFirstResponder"}));

    // The columns still begin on the tasks' start day, so a today that is two days later lies on
    // column 12 instead of 10.
    setToday(kToday.addDays(2));
    controller().jumpToToday();
    expectCell(0, kTodayColumn + 2);
}

TEST_F(CDocumentWindowControllerTest, NextAndPreviousTargetRange)
{
    addTasks(2);
    // Row 1 has ranges starting on its start day (column 0) and on column 20.
    model().taskAtIndex(1)->addTargetRangeForDate(start().addDays(20));

    using Op = void (CDocumentWindowController::*)();
    const Op next = &CDocumentWindowController::moveCellSelectionToNextTargetRange;
    const Op previous = &CDocumentWindowController::moveCellSelectionToPreviousTargetRange;
    // Both moves look for a range that starts strictly after or before the cell. From column 0
    // next therefore gives 20, and from column 20 previous gives 0 and not 20 again. From column
    // 25 previous gives 20, the nearest earlier start. Only ranges of the cell's own row count.
    const struct {
        const char* name;
        Op op;
        unsigned row, column;
        int expectedColumn; // -1: beeps and keeps the selection
    } cases[] = {
        {"next from the first range", next, 1, 5, 20},
        {"next from the start day", next, 1, 0, 20},
        {"previous from the second range", previous, 1, 25, 20},
        {"previous from the second range's start", previous, 1, 20, 0},
        {"previous at column 0", previous, 1, 0, -1},
        {"next from the latest range", next, 1, 25, -1},
        {"next in a row with one range", next, 0, 5, -1},
        {"previous in a row with one range", previous, 0, 5, 0},
        {"next without a cell", next, kNone, kNone, -1},
        {"previous without a cell", previous, kNone, kNone, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller().setSelectedCellRow(c.row, c.column);
        // Made after the cell is set and anew for each case, so the count belongs to the one move
        // below.
        platform::ScopedBeepCounter beeps;
        (controller().*c.op)();
        if (c.expectedColumn == -1) {
            EXPECT_EQ(beeps.count(), 1);
            EXPECT_EQ(controller().selectedCellRow(), c.row == kNone ? -1 : static_cast<int>(c.row));
            EXPECT_EQ(controller().selectedCellColumn(), c.column == kNone ? -1 : static_cast<int>(c.column));
        } else {
            EXPECT_EQ(beeps.count(), 0);
            expectCell(static_cast<int>(c.row), c.expectedColumn);
        }
    }
}

TEST_F(CDocumentWindowControllerTest, MenuValidationQuestions)
{
    addTasks(2);
    // Row 0 has a second range from column 20; row 1 starts on column 5.
    model().taskAtIndex(0)->addTargetRangeForDate(start().addDays(20));
    model().replaceTaskAtIndexWithTask(
        1, std::make_shared<CTask>(QStringLiteral("Later"), start().addDays(5), CTask::defaultTargetRangeInfo()));
    model().gridSizeChanged();

    // Each answer depends on the task of the cell's row. Column 2 lies after the start of row 0
    // but before that of row 1, so row 1 is not eligible there. The first cell of row 1 is column
    // 5, where its task starts, and not column 0. Column 20 starts a range of row 0 without being
    // its first cell.
    const struct {
        const char* name;
        unsigned row, column;
        bool eligible, hasRange, firstCell;
    } cases[] = {
        {"no cell", kNone, kNone, false, false, false},
        {"the start day", 0, 0, true, true, true},
        {"a range start", 0, 20, true, true, false},
        {"an ordinary day", 0, 12, true, false, false},
        {"before the task's start", 1, 2, false, false, false},
        {"the later task's start day", 1, 5, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller().setSelectedCellRow(c.row, c.column);
        EXPECT_EQ(controller().selectedCellIsEligibleForTargetRange(), c.eligible);
        EXPECT_EQ(controller().selectedCellHasTargetRange(), c.hasRange);
        EXPECT_EQ(controller().firstCellInTaskSelected(), c.firstCell);
    }
}

// A cell selection left behind by a removed task answers like no selection instead of reaching
// the model with a row it no longer has.
TEST_F(CDocumentWindowControllerTest, ACellOfARemovedTaskIsNotUsed)
{
    addTasks(3);
    // Column 0 is the start day and has a range, so all three questions below would be answered
    // with true if the task were still there.
    controller().setSelectedCellRow(2, 0);
    model().removeTaskAtIndex(2);
    model().gridSizeChanged();
    takeCalls();

    EXPECT_FALSE(controller().selectedCellIsEligibleForTargetRange());
    EXPECT_FALSE(controller().selectedCellHasTargetRange());
    EXPECT_FALSE(controller().firstCellInTaskSelected());
    // Row 1 above the lost row does exist, yet the move does not go there: the stale cell counts
    // as no cell, and the view hears nothing.
    controller().moveCellSelectionUp();
    controller().selectTaskForCellSelection();
    EXPECT_TRUE(controller().noRowsSelected());
    EXPECT_EQ(takeCalls(), Calls{});
    {
        platform::ScopedBeepCounter beeps;
        controller().moveCellSelectionToNextTargetRange();
        controller().moveCellSelectionToPreviousTargetRange();
        // One beep for each of the two moves, the same as without a selected cell.
        EXPECT_EQ(beeps.count(), 2);
    }

    controller().jumpToToday(); // falls back to the first row
    expectCell(0, kTodayColumn);
}

TEST_F(CDocumentWindowControllerTest, WorksWithoutAView)
{
    addTasks(3);
    // From here on the selection has to work with no view to tell. The jump selects a cell in row
    // 0, selecting its task turns that into row 0, and moving down ends on row 1.
    controller().setDocumentView(nullptr);
    controller().windowDidLoad();
    controller().jumpToToday();
    expectCell(0, kTodayColumn);
    controller().selectTaskForCellSelection();
    controller().moveRowSelectionDown();
    controller().revealRowSelection();
    controller().scrollToY(10);
    controller().setMainGridViewNeedsDisplay();
    controller().initiateRenameForSelectedRow();
    // mView still exists but is no longer connected: without a view the answer is false, and the
    // log below must have stayed empty since SetUp.
    EXPECT_FALSE(controller().isBusy());
    EXPECT_EQ(controller().rowSelection(), Rows{1});
    EXPECT_EQ(mView.calls, Calls{});
}

// Plumbing and setup.

TEST_F(CDocumentWindowControllerTest, WindowDidLoadWiresTheViewAndSizesTheGrid)
{
    addTasks(2);
    int gridSizeChanges = 0;
    // Listens for this model's notifications only. The counter it captures by reference is
    // declared before the token and so outlives it.
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        GridSizeChangedNotification, mModel.get(), [&](const platform::Notification&) { ++gridSizeChanges; });

    EXPECT_FALSE(controller().needsSetup());
    controller().windowDidLoad();

    EXPECT_TRUE(controller().needsSetup());
    EXPECT_EQ(mView.controller, &controller());
    EXPECT_EQ(takeCalls(), (Calls{"setController", "setHorizontalSplitterToIdeal", "setVerticalSplitterToIdeal"}));
    // The test asks for at least one notification and leaves the exact number open.
    EXPECT_GE(gridSizeChanges, 1);
    expectCell(-1, -1);

    // isBusy passes on the view's answer, and the four calls that follow reach the view unchanged,
    // one text each and in the same order.
    mView.busy = true;
    EXPECT_TRUE(controller().isBusy());
    controller().scrollToY(42);
    controller().revealRow(1);
    controller().setMainGridViewNeedsDisplay();
    controller().initiateRenameForSelectedRow();
    EXPECT_EQ(takeCalls(),
              (Calls{"scrollToY 42", "revealRow 1", "setMainGridViewNeedsDisplay", "initiateRenameForSelectedRow"}));
}

// Colours.

TEST_F(CDocumentWindowControllerTest, EveryColourNameOfTheModelIsInTheTable)
{
    addTasks(1);
    QStringList names;
    // Columns 0 to 9 are past, 10 is today and 11 to 19 are future, so the three kinds of column
    // colour all occur.
    for (unsigned column = 0; column < 20; ++column)
        names << model().infoForColumn(column).backgroundColor;
    CTask& task = *model().taskAtIndex(0);
    // Goes through 6 areas, 3 tenses and 2 completion values, which makes 36 combinations with two
    // names each. Together with the 20 column names that is 92 names before the duplicates are
    // removed.
    for (int area = 0; area <= 5; ++area)
        for (int tense = -1; tense <= 1; ++tense)
            for (char completion = 0; completion <= 1; ++completion) {
                // Overwrites the same day in each round. The tense is passed in as an argument, so
                // one day is enough for past, present and future.
                task.setDayDataForOffset(_DayData{completion, 0, area, 0}, 0);
                const std::optional<trevance::CellInfo> info = model().infoForTaskDayOffsetTense(task, 0, tense);
                ASSERT_TRUE(info);
                names << info->backgroundColor << info->foregroundColor;
            }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 15);

    const CDocumentWindowController::ColorTable& table = CDocumentWindowController::sharedColors();
    for (const QString& name : names) {
        EXPECT_TRUE(table.contains(name)) << name.toStdString();
        // BackgroundNoColor is a known name that stands for no colour: the table contains it, but
        // looking it up gives an empty result, just as for an unknown name.
        EXPECT_EQ(CDocumentWindowController::sharedColorForName(name).has_value(),
                  name != QStringLiteral("BackgroundNoColor"))
            << name.toStdString();
    }
    // As large as the set of names found above, and all of those are in the table, so it holds no
    // name that this walk through the model did not produce.
    EXPECT_EQ(table.size(), 15u);
    EXPECT_FALSE(table.contains(QStringLiteral("NoSuchColor")));
    EXPECT_FALSE(CDocumentWindowController::sharedColorForName(QStringLiteral("NoSuchColor")));
    EXPECT_FALSE(CDocumentWindowController::sharedColorForName(QString()));
    // The same address again: the table is shared and not built for each call.
    EXPECT_EQ(&CDocumentWindowController::sharedColors(), &table);
}

TEST_F(CDocumentWindowControllerTest, ColourComponents)
{
    // The 14 names that have a colour; with BackgroundNoColor they make up the 15 entries of the
    // table. All of them are opaque, as the alpha check below expects.
    const struct {
        const char* name;
        float red, green, blue;
    } cases[] = {
        {"PastColumnColor", 0.87f, 0.78f, 0.89f},
        {"PresentColumnColor", 1.0f, 0.81f, 0.45f},
        {"FutureColumnColor", 1, 1, 1},
        {"ForegroundBlack", 0, 0, 0},
        {"ForegroundGray", 0.5f, 0.5f, 0.5f},
        {"BackgroundLightGray", 0.875f, 0.875f, 0.875f},
        {"BackgroundRed", 1, 0, 0},
        {"BackgroundLightRed", 1, 0.8f, 0.8f},
        {"BackgroundLightYellow", 1, 0.97f, 0.7f},
        {"BackgroundYellow", 1, 0.9f, 0},
        {"BackgroundGreen", 0, 0.8f, 0},
        {"BackgroundLightGreen", 0.8f, 1, 0.8f},
        {"BackgroundBlue", 0.3f, 0.3f, 1},
        {"BackgroundLightBlue", 0.8f, 0.8f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<platform::Color> color =
            CDocumentWindowController::sharedColorForName(QString::fromLatin1(c.name));
        ASSERT_TRUE(color);
        EXPECT_FLOAT_EQ(color->red, c.red);
        EXPECT_FLOAT_EQ(color->green, c.green);
        EXPECT_FLOAT_EQ(color->blue, c.blue);
        EXPECT_FLOAT_EQ(color->alpha, 1);
    }

    trevance::CellInfo info;
    info.backgroundColor = QStringLiteral("BackgroundLightBlue");
    info.foregroundColor = QStringLiteral("BackgroundNoColor");
    // The member pointer picks which name of the info is looked up, so the background gives a
    // colour while the foreground, with BackgroundNoColor, gives none. The red part 0.8 becomes
    // 0.8 * 255 = 204 in the QColor.
    const std::optional<platform::Color> blue =
        CDocumentWindowController::sharedColorInDictionaryForKey(info, &trevance::CellInfo::backgroundColor);
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->toQColor().blue(), 255);
    EXPECT_EQ(blue->toQColor().red(), 204);
    EXPECT_FALSE(CDocumentWindowController::sharedColorInDictionaryForKey(info, &trevance::CellInfo::foregroundColor));
    // The same lookup also accepts a ColumnInfo, with a pointer to a member of that type.
    trevance::ColumnInfo column{QStringLiteral("Wed"), QStringLiteral("PresentColumnColor")};
    EXPECT_TRUE(
        CDocumentWindowController::sharedColorInDictionaryForKey(column, &trevance::ColumnInfo::backgroundColor));
}

// Window frame.

TEST_F(CDocumentWindowControllerTest, ZoomingKeepsTheTopLeftCorner)
{
    const NSRect window = NSMakeRect(100, 200, 500, 400); // top edge 600
    const NSRect screen = NSMakeRect(0, 0, 1280, 800);

    // The y axis points up and the origin is the lower left corner, so keeping the top edge means
    // moving y: 600 - 700 = -100. The frame may reach below the screen; it is not pushed back
    // inside.
    const NSRect zoomed = controller().windowWillUseStandardFrame(window, screen);
    EXPECT_EQ(zoomed, NSMakeRect(100, -100, 900, 700));
    EXPECT_EQ(NSMaxY(zoomed), NSMaxY(window));
    EXPECT_EQ(takeCalls(), Calls{"idealWindowSizeForDefaultFrame"});

    // A smaller size works the same way and raises the lower edge: 600 - 250 = 350.
    EXPECT_EQ(CDocumentWindowController::standardFrameForWindowFrame(window, screen, NSMakeSize(300, 250)),
              NSMakeRect(100, 350, 300, 250));

    // Without a view to ask, the size of the screen frame is used, and y becomes 600 - 800 = -200.
    controller().setDocumentView(nullptr);
    EXPECT_EQ(controller().windowWillUseStandardFrame(window, screen), NSMakeRect(100, -200, 1280, 800));
}

TEST_F(CDocumentWindowControllerTest, WindowFrameKey)
{
    EXPECT_EQ(CDocumentWindowController::windowFrameKeyForFilePath(QStringLiteral("/home/a/b.trevance")),
              QStringLiteral("DocumentFrame /home/a/b.trevance"));
    // A percent sign and "%1" in a path must come through unchanged. QString::arg would take "%1"
    // for a place to fill in if the path were part of the format.
    EXPECT_EQ(CDocumentWindowController::windowFrameKeyForFilePath(QStringLiteral("/tmp/100% %1 done.trevance")),
              QStringLiteral("DocumentFrame /tmp/100% %1 done.trevance"));
}

} // namespace
