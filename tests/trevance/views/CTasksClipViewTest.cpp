/*
 * Drags tasks over the clip view around the tasks column and checks what lands in the document,
 * where the insertion bar shows and what undo takes back. There are two ways in: dragFromRow()
 * presses and moves in a window, so that the view starts a drag of its own, and dropFromOutside()
 * sends hand-built events that have no source. A DragPlayer or ScopedDragRunner must exist before
 * dragFromRow() is called, because the drag runs within that call. Targets come from boundary() in
 * the clip view's coordinates; inWindow() turns them into window coordinates for a player's path.
 */
#include "trevance/views/CTasksClipView.h"

#include "kelmora_kit/cocoa/events/CCursorUtils.h"
#include "tests/support/DragPlayer.h"
#include "tests/trevance/DocumentTestSupport.h"
#include "tests/trevance/views/TasksColumnFixture.h"
#include "trevance/model/DocumentLimits.h"
#include "trevance/model/TaskListReading.h"
#include "trevance/model/TaskPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace columntest {
namespace {

using Rows = CDocumentWindowController::RowSelection;
const Qt::DropActions kCopyOrMove = Qt::CopyAction | Qt::MoveAction;

class CTasksClipViewTest : public TasksColumnFixture {
protected:
    // The point of the column's row boundary (0 to rowCount) in the clip view; the last
    // boundary's point lies inside the last row.
    QPoint boundary(unsigned index, ColumnWindow* window = nullptr) const
    {
        ColumnWindow* shown = window ? window : host;
        // Boundary i is the top edge of row i, so boundary 2 is at y = 2 * side. The last one has
        // no row below it and is moved up a pixel: with five rows it is at 5 * side - 1, still
        // within the column.
        const int y = static_cast<int>(index) * side - (index == model().rowCount() ? 1 : 0);
        return shown->column->mapTo(shown->clip, QPoint(40, y));
    }
    QPoint inWindow(QPoint inClip, ColumnWindow* window = nullptr) const
    {
        ColumnWindow* shown = window ? window : host;
        return shown->clip->mapTo(shown, inClip);
    }

    // A hand-built drag from outside (no source) entering, moving and dropping at a point of the
    // clip view; true when the drop was taken.
    bool dropFromOutside(const QMimeData& data, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QDragEnterEvent enter(at, kCopyOrMove, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(host->clip, &enter);
        QDragMoveEvent move(at, kCopyOrMove, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(host->clip, &move);
        QDropEvent drop(QPointF(at), kCopyOrMove, &data, Qt::LeftButton, modifiers);
        // The accepted flag is cleared before the event is sent, so isAccepted() is true
        // afterwards only if a handler took the drop.
        drop.ignore();
        QApplication::sendEvent(host->clip, &drop);
        platform::UndoManager::closeEventGroups();
        return drop.isAccepted();
    }

    // Drags the selected rows of a column window from the row under a press at x = 40.
    void dragFromRow(unsigned row, ColumnWindow* window = nullptr)
    {
        const QPoint start = rowPoint(row, 40, window);
        QTest::mousePress(windowHandle(window), Qt::LeftButton, {}, start);
        // Six pixels with the button down are enough to start the drag, which runs inside this
        // call. The tests press on a row that is already selected, so the selection still stands
        // when the drag begins.
        QTest::mouseMove(windowHandle(window), start + QPoint(0, 6));
        QTest::mouseRelease(windowHandle(window), Qt::LeftButton, {}, start + QPoint(0, 6));
        platform::UndoManager::closeEventGroups();
    }

    static std::unique_ptr<QMimeData> tasksData(const QByteArray& bytes)
    {
        auto data = std::make_unique<QMimeData>();
        data->setData(trevance::kTrevanceTasksMimeType, bytes);
        return data;
    }
};

// One drag within the column. The boundary counts in the order before the drag, with the dragged
// rows still in their places; result is what the drag reports when it ends.
struct MoveCase {
    friend void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    Rows selected;
    unsigned pressRow;
    unsigned boundary;
    Qt::KeyboardModifiers modifiers;
    QStringList after;
    const char* undoName; // null: refused
    Qt::DropAction result;
};

// In the first case Alpha and Bravo go to boundary 3, between Charlie and Delta. With both taken
// out, that gap is index 3 - 2 = 1 of Charlie, Delta, Echo. With rows 1 and 2 selected, boundary 2
// lies inside the block, so a move has nowhere to go, while a copy is put there and parts the old
// pair: Bravo, Bravo, Charlie, Charlie.
const MoveCase kMoveCases[] = {
    {"rows 1 and 2 after row 3",
     {0, 1},
     0,
     3,
     Qt::NoModifier,
     {"Charlie", "Alpha", "Bravo", "Delta", "Echo"},
     "Move Task",
     Qt::MoveAction},
    {"rows 2 and 3 before row 5",
     {1, 2},
     2,
     4,
     Qt::NoModifier,
     {"Alpha", "Delta", "Bravo", "Charlie", "Echo"},
     "Move Task",
     Qt::MoveAction},
    {"a row to the end",
     {1},
     1,
     5,
     Qt::NoModifier,
     {"Alpha", "Charlie", "Delta", "Echo", "Bravo"},
     "Move Task",
     Qt::MoveAction},
    {"a row to the top",
     {3},
     3,
     0,
     Qt::NoModifier,
     {"Delta", "Alpha", "Bravo", "Charlie", "Echo"},
     "Move Task",
     Qt::MoveAction},
    {"Option copies",
     {0, 1},
     1,
     3,
     Qt::AltModifier,
     {"Alpha", "Bravo", "Charlie", "Alpha", "Bravo", "Delta", "Echo"},
     "Drop Task",
     Qt::CopyAction},
    {"Ctrl copies",
     {0},
     0,
     5,
     Qt::ControlModifier,
     {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Alpha"},
     "Drop Task",
     Qt::CopyAction},
    {"a block onto itself is refused",
     {1, 2},
     1,
     2,
     Qt::NoModifier,
     {"Alpha", "Bravo", "Charlie", "Delta", "Echo"},
     nullptr,
     Qt::IgnoreAction},
    {"a block copied onto itself is not",
     {1, 2},
     1,
     2,
     Qt::AltModifier,
     {"Alpha", "Bravo", "Bravo", "Charlie", "Charlie", "Delta", "Echo"},
     "Drop Task",
     Qt::CopyAction},
};

class CTasksClipViewMoveTest : public CTasksClipViewTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CTasksClipViewMoveTest, DragWithinTheColumn)
{
    const MoveCase& c = GetParam();
    const QStringList before = taskNames(document);
    windowController().setRowSelection(c.selected);
    testsupport::DragPlayer player;
    // The path runs from the pressed row to the target boundary, both in window coordinates. The
    // modifiers go to the player because dragFromRow() presses with none: the key counts while
    // dragging, not at the press.
    player.setPath(host, {rowPoint(c.pressRow, 40), inWindow(boundary(c.boundary))}, c.modifiers);
    dragFromRow(c.pressRow);

    ASSERT_EQ(player.dragCount(), 1);
    EXPECT_EQ(player.lastResult(), c.result);
    EXPECT_EQ(taskNames(document), c.after);
    EXPECT_FALSE(column->insertionBarVisible());
    if (!c.undoName) {
        EXPECT_FALSE(undo().canUndo());
        return;
    }
    EXPECT_EQ(undo().undoActionName(), QString::fromLatin1(c.undoName));
    // One step: a single undo restores the order, a redo makes the drop again.
    command([&] { undo().undo(); });
    EXPECT_EQ(taskNames(document), before);
    // Nothing is left after one undo, which shows that taking the rows out and putting them back
    // in was registered as a whole.
    EXPECT_FALSE(undo().canUndo());
    command([&] { undo().redo(); });
    EXPECT_EQ(taskNames(document), c.after);
}

INSTANTIATE_TEST_SUITE_P(Moves, CTasksClipViewMoveTest, ::testing::ValuesIn(kMoveCases), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest wants only letters, digits and underscores in a test's name, so "Option copies"
    // becomes Option_copies. Case names must still differ after this. The cast is needed because
    // isalnum() is undefined for negative char values.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

TEST_F(CTasksClipViewTest, TheRunnerGetsBothTypesAndThePictureOfTheVisibleSelectedRows)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
    select({1, 3});
    // The player gets no path, so the drag is recorded without a drop and the order of the tasks
    // stays as it was.
    testsupport::DragPlayer player;
    dragFromRow(3);

    ASSERT_TRUE(player.lastDrag());
    const auto& drag = *player.lastDrag();
    EXPECT_EQ(drag.source, column);
    EXPECT_TRUE(drag.supportedActions.testFlag(Qt::CopyAction));
    EXPECT_TRUE(drag.supportedActions.testFlag(Qt::MoveAction));
    EXPECT_EQ(QString::fromUtf8(drag.data.value(QStringLiteral("text/plain"))), QStringLiteral("Bravo\nDelta\n"));
    const auto tasks = trevance::tasksFromPasteboardData(drag.data.value(trevance::kTrevanceTasksMimeType));
    ASSERT_TRUE(tasks.ok());
    ASSERT_EQ(tasks.value().size(), 2u);
    EXPECT_EQ(tasks.value()[1]->name(), QStringLiteral("Delta"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("keep"));
    EXPECT_EQ(taskNames(document), QStringList({"Alpha", "Bravo", "Charlie", "Delta", "Echo"}));

    // The picture covers the visible rows; only the selected ones are drawn, on nothing.
    const QImage& image = drag.image;
    ASSERT_EQ(image.height(), 5 * side);
    EXPECT_EQ(image.width(), ColumnWindow::kColumnWidth);
    const auto inkIn = [&](unsigned row) {
        int ink = 0;
        for (int y = static_cast<int>(row) * side; y < static_cast<int>(row + 1) * side; ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        return ink;
    };
    EXPECT_GT(inkIn(1), 0);
    EXPECT_GT(inkIn(3), 0);
    EXPECT_EQ(inkIn(0), 0);
    EXPECT_EQ(inkIn(2), 0);
    EXPECT_EQ(inkIn(4), 0);
    // No fill: the selected row's ground is transparent away from its dimple and name.
    EXPECT_EQ(qAlpha(image.pixel(image.width() - 2, side + side / 2)), 0);
    // The dimple sits at the row's top-left, in from the margin.
    EXPECT_GT(qAlpha(image.pixel(static_cast<int>(CGridView::TEXT_LEFT_MARGIN) + 8, side + 8)), 0);
    // The press point of the picture is under the pointer.
    EXPECT_EQ(drag.hotSpot, QPoint(40, 3 * side + side / 2));
}

TEST_F(CTasksClipViewTest, ADragFromAnotherDocumentCopies)
{
    CDocument* other = makeNew();
    addTasks(other, {"Xray", "Yankee"});
    // Adding the tasks can leave steps to undo. They are cleared so that canUndo() below speaks of
    // the drag alone.
    other->undoManager()->removeAllActions();
    ColumnWindow* otherWindow = openColumnWindow(other);
    other->windowController()->setRowSelection({1});
    testsupport::DragPlayer player;
    // The path is in host's coordinates although the press is in the other window. The drag enters
    // at boundary 2 and drops at boundary 1, between Alpha and Bravo.
    player.setPath(host, {inWindow(boundary(2)), inWindow(boundary(1))});
    dragFromRow(1, otherWindow);

    EXPECT_EQ(player.lastResult(), Qt::CopyAction);
    EXPECT_EQ(taskNames(document), QStringList({"Alpha", "Yankee", "Bravo", "Charlie", "Delta", "Echo"}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Drop Task"));
    EXPECT_EQ(taskNames(other), QStringList({"Xray", "Yankee"}));
    EXPECT_FALSE(other->undoManager()->canUndo());
}

TEST_F(CTasksClipViewTest, ADropWithoutSourceCopies)
{
    const std::unique_ptr<QMimeData> data(CDocumentWindowController::mimeDataForRowSelection(model(), {0}));
    // Row 0 is selected first so that the selection found afterwards must come from the drop:
    // Alpha's copy lands at index 2 and becomes the selected row.
    select({0});
    EXPECT_TRUE(dropFromOutside(*data, boundary(2)));
    EXPECT_EQ(taskNames(document), QStringList({"Alpha", "Bravo", "Alpha", "Charlie", "Delta", "Echo"}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Drop Task"));
    EXPECT_EQ(windowController().rowSelection(), Rows({2}));
}

TEST_F(CTasksClipViewTest, CraftedTasksAreNormalisedAsAFilesAre)
{
    using namespace doctest;
    const QVariantMap crafted = with(taskDictionary(), QStringLiteral("TargetRanges"),
                                     QVariantList{rangeDictionary(3, 9, 2, true), rangeDictionary(6, 1, 4, false)});
    const QByteArray bytes = xml(QVariantList{crafted});
    // The expected ranges come from readTaskList() on the same dictionary and not from fixed
    // numbers, so the drop is held to whatever that reader makes of it.
    const auto expected = trevance::readTaskList(QVariantList{crafted});
    ASSERT_TRUE(expected.ok()) << expected.errorString().toStdString();

    ASSERT_TRUE(dropFromOutside(*tasksData(bytes), boundary(5)));
    ASSERT_EQ(model().rowCount(), 6u);
    const CTask& dropped = *model().taskAtIndex(5);
    EXPECT_EQ(dropped.targetRanges(), expected.value().front()->targetRanges());
    // An empty list would go through the loop without a single comparison.
    ASSERT_FALSE(dropped.targetRanges().empty());
    for (const CTargetRange& range : dropped.targetRanges())
        EXPECT_LE(range.firstTargetOffset(), range.lastTargetOffset());
}

TEST_F(CTasksClipViewTest, BadDropsAreRefusedWithTheOrderUnchanged)
{
    using namespace doctest;
    QByteArray tooManyRecords;
    tooManyRecords.fill('\0', 4 * (qsizetype{trevance::kMaximumTaskDayCount} + 1));
    // The payloads fail at different depths: bytes that can't be parsed, a dictionary where an
    // array is needed, an array whose task holds too much, and a well-formed array with nothing to
    // insert.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"unreadable", QByteArrayLiteral("not a property list")},
        {"no array", xml(taskDictionary())},
        {"too many records", xml(QVariantList{with(taskDictionary(), QStringLiteral("DayData"), tooManyRecords)})},
        {"no tasks", xml(QVariantList{})},
    };
    const QStringList before = taskNames(document);
    for (const auto& [name, bytes] : cases) {
        select({0, 1});
        EXPECT_FALSE(dropFromOutside(*tasksData(bytes), boundary(3))) << name;
        EXPECT_EQ(taskNames(document), before) << name;
        EXPECT_FALSE(undo().canUndo()) << name;
        EXPECT_FALSE(column->insertionBarVisible()) << name;
    }
    // Other data is not taken at all.
    QMimeData text;
    text.setText(QStringLiteral("Alpha\n"));
    QDragEnterEvent enter(boundary(1), kCopyOrMove, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host->clip, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(CTasksClipViewTest, TheBarShowsWhereTheTasksWouldLand)
{
    const std::unique_ptr<QMimeData> data(CDocumentWindowController::mimeDataForRowSelection(model(), {0}));
    const int width = column->width();
    struct Case {
        QPoint at;
        QRect bar; // empty: hidden
    };
    // The bar is three pixels tall. For boundary 2 it covers y = 2 * side - 2 to 2 * side; at the
    // first boundary it sits one pixel lower than that rule gives, at the last one pixel higher,
    // ending at 5 * side - 1. The target changes in the middle of a row, so half a row above
    // boundary 2 and just under half a row below it give the same bar. A point under the last row
    // counts as the end.
    const Case cases[] = {
        {boundary(0), QRect(0, -1, width, 3)},
        {boundary(0) + QPoint(0, side / 2 - 1), QRect(0, -1, width, 3)},
        {boundary(2) - QPoint(0, side / 2), QRect(0, 2 * side - 2, width, 3)},
        {boundary(2) + QPoint(0, side / 2 - 1), QRect(0, 2 * side - 2, width, 3)},
        {boundary(5), QRect(0, 5 * side - 3, width, 3)},
        {QPoint(40, 5 * side + 30), QRect(0, 5 * side - 3, width, 3)},
    };
    QDragEnterEvent enter(boundary(1), kCopyOrMove, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host->clip, &enter);
    EXPECT_TRUE(enter.isAccepted());
    for (const Case& c : cases) {
        QDragMoveEvent move(c.at, kCopyOrMove, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host->clip, &move);
        EXPECT_TRUE(move.isAccepted()) << c.at.y();
        EXPECT_EQ(move.dropAction(), Qt::CopyAction);
        ASSERT_TRUE(column->insertionBarVisible()) << c.at.y();
        EXPECT_EQ(column->insertionBar()->geometry(), c.bar) << c.at.y();
    }
    // The bar is black.
    const QImage image = host->grab().toImage();
    EXPECT_EQ(image.pixelColor(inWindow(boundary(5)) + QPoint(0, -1)), QColor(Qt::black));
    // A copy shows the copy cursor; leaving puts the arrow back.
    EXPECT_EQ(column->cursor().shape(), Qt::BitmapCursor);
    QDragLeaveEvent leave;
    QApplication::sendEvent(host->clip, &leave);
    EXPECT_FALSE(column->insertionBarVisible());
    EXPECT_FALSE(column->autoscrollActive());
    EXPECT_EQ(CurrentCursor(column).shape(), Qt::ArrowCursor);
}

TEST_F(CTasksClipViewTest, AMoveOntoItselfHidesTheBar)
{
    select({2, 3});
    std::vector<bool> shown;
    // This runs in place of the drag loop, inside dragFromRow() below, so the events carry the
    // data of the column's own drag.
    platform::ScopedDragRunner runner([&](platform::DragRunner::Drag& drag) {
        QDragEnterEvent enter(boundary(3), kCopyOrMove, drag.mimeData.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host->clip, &enter);
        // The block is rows 2 and 3. Boundary 3 is inside it and hides the bar. Boundaries 2 and 4
        // are its edges, where a drop would not change the order either, yet the bar shows and the
        // move is accepted, as at boundary 1.
        for (unsigned index : {3u, 2u, 4u, 1u}) {
            QDragMoveEvent move(boundary(index), kCopyOrMove, drag.mimeData.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(host->clip, &move);
            shown.push_back(column->insertionBarVisible() && move.isAccepted());
        }
        QDragLeaveEvent leave;
        QApplication::sendEvent(host->clip, &leave);
        return Qt::IgnoreAction;
    });
    dragFromRow(2);
    EXPECT_EQ(shown, std::vector<bool>({false, true, true, true}));
}

TEST_F(CTasksClipViewTest, ADragRestingNearAnEdgeKeepsScrolling)
{
    // Fifteen more tasks make twenty rows. The column must be taller than the clip view, or there
    // would be nothing to scroll.
    addTasks(document, {"F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T"});
    host->layoutGrids();
    ASSERT_GT(column->height(), host->clip->height());
    const std::unique_ptr<QMimeData> data(CDocumentWindowController::mimeDataForRowSelection(model(), {0}));
    const QPoint nearBottom(40, host->clip->height() - 2);
    QDragEnterEvent enter(nearBottom, kCopyOrMove, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host->clip, &enter);
    const float first = host->clip->boundsOrigin().y;
    EXPECT_GT(first, 0.0f);
    EXPECT_LE(first, 10.0f);
    EXPECT_TRUE(column->autoscrollActive());
    // The next step is called for directly, with no new event, as the pointer is at rest.
    column->continueAutoscroll();
    EXPECT_GT(host->clip->boundsOrigin().y, first);
    QDragLeaveEvent leave;
    QApplication::sendEvent(host->clip, &leave);
    EXPECT_FALSE(column->autoscrollActive());
}

} // namespace
} // namespace columntest
