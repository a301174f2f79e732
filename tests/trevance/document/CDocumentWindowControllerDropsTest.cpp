/*
 * Checks how the window controller inserts dragged tasks, either moving the selected rows or
 * copying them, and how it deletes rows. The fixture fills a document with five named tasks and
 * clears the undo stack, so a step found later belongs to the test. Drags are built from a row
 * selection by the controller's own mime data function and go back in through drop. A
 * parameterised test runs the good drops through undo and redo, while plain tests cover refused
 * drops and deletion.
 */
#include "platform/services/Beep.h"
#include "tests/trevance/DocumentTestSupport.h"
#include "tests/trevance/TrevanceDocumentFixture.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/TaskPasteboard.h"

#include <QMimeData>

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace doctest {
namespace {

using Rows = CDocumentWindowController::RowSelection;

class CDocumentWindowControllerDropsTest : public TrevanceDocumentFixture {
protected:
    void SetUp() override
    {
        TrevanceDocumentFixture::SetUp();
        document = makeNew();
        ASSERT_NE(document, nullptr);
        addTasks(document, {"Alpha", "Bravo", "Charlie", "Delta", "Echo"});
        undo().removeAllActions();
    }

    CDocumentWindowController& controller() const { return *document->windowController(); }
    platform::UndoManager& undo() const { return *document->undoManager(); }

    // The tasks of the rows as the column's drag carries them.
    std::unique_ptr<QMimeData> dragOf(const Rows& rows) const
    {
        // The controller hands out a plain pointer, which the unique_ptr takes over and deletes at
        // the end of the test.
        return std::unique_ptr<QMimeData>(CDocumentWindowController::mimeDataForRowSelection(document->model(), rows));
    }

    bool drop(const QMimeData* data, unsigned row, bool deleteSelectionFirst)
    {
        bool inserted = false;
        command([&] {
            inserted =
                controller().insertTasksFromPasteboardBeforeRowDeleteSelectionFirst(data, row, deleteSelectionFirst);
        });
        return inserted;
    }

    CDocument* document = nullptr;
};

struct DropCase {
    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    Rows selected;
    // Counted in the list as it stands before any selected row is deleted.
    unsigned row;
    bool deleteSelectionFirst;
    QStringList after;
    Rows selectedAfter;
};

// Moving rows 1 and 2 before row 4 removes two rows above the target, so 4 - 2 = 2 and the tasks
// land in rows 2 and 3. Row 99 is cut back to the end, which is row 4 once the moved task is gone.
// A copy deletes nothing, so its target stays 4 and the new rows are 4 and 5.
const DropCase kDropCases[] = {
    // The target row is lowered by the selected rows above it once they are gone.
    {"move before what was row 4", {1, 2}, 4, true, {"Alpha", "Delta", "Bravo", "Charlie", "Echo"}, {2, 3}},
    {"move after row 3", {0, 1}, 3, true, {"Charlie", "Alpha", "Bravo", "Delta", "Echo"}, {1, 2}},
    {"move to the top", {4}, 0, true, {"Echo", "Alpha", "Bravo", "Charlie", "Delta"}, {0}},
    {"move past the end is kept at the end", {0}, 99, true, {"Bravo", "Charlie", "Delta", "Echo", "Alpha"}, {4}},
    {"copy", {1, 2}, 4, false, {"Alpha", "Bravo", "Charlie", "Delta", "Bravo", "Charlie", "Echo"}, {4, 5}},
};

class CDocumentWindowControllerDropCaseTest : public CDocumentWindowControllerDropsTest,
                                              public ::testing::WithParamInterface<DropCase> {};

TEST_P(CDocumentWindowControllerDropCaseTest, DropIsOneUndoableStep)
{
    const DropCase& c = GetParam();
    controller().setRowSelection(c.selected);
    const auto data = dragOf(c.selected);
    ASSERT_TRUE(drop(data.get(), c.row, c.deleteSelectionFirst));
    EXPECT_EQ(taskNames(document), c.after);
    EXPECT_EQ(controller().rowSelection(), c.selectedAfter);

    command([&] { undo().undo(); });
    EXPECT_EQ(taskNames(document), QStringList({"Alpha", "Bravo", "Charlie", "Delta", "Echo"}));
    // A single undo reverted both the deletion and the insertion, so a move is not split into two
    // steps.
    EXPECT_FALSE(undo().canUndo());
    command([&] { undo().redo(); });
    EXPECT_EQ(taskNames(document), c.after);
}

INSTANTIATE_TEST_SUITE_P(Drops, CDocumentWindowControllerDropCaseTest, ::testing::ValuesIn(kDropCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "move to the top" becomes "move_to_the_top". Names must stay
                             // distinct after this replacement. The cast matters because isalnum
                             // is undefined for negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// A move deletes nothing until the dropped tasks are known to be good and there are some.
TEST_F(CDocumentWindowControllerDropsTest, RefusedDropsDeleteNothing)
{
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"unreadable", QByteArrayLiteral("<plist>")},
        {"a task without a name", xml(QVariantList{without(taskDictionary(), QStringLiteral("Name"))})},
        {"no tasks", xml(QVariantList{})},
    };
    for (const auto& [name, bytes] : cases) {
        // Rows are selected and the drop asks for a move, so a deletion made too early would show
        // in the task names.
        controller().setRowSelection({1, 2});
        QMimeData data;
        data.setData(trevance::kTrevanceTasksMimeType, bytes);
        EXPECT_FALSE(drop(&data, 4, true)) << name;
        EXPECT_EQ(taskNames(document), QStringList({"Alpha", "Bravo", "Charlie", "Delta", "Echo"})) << name;
        EXPECT_FALSE(undo().canUndo()) << name;
    }
    // Plain text lacks the task format, even though it spells a task's name, and a null pointer
    // carries no data at all. Both are refused like the bad payloads.
    QMimeData text;
    text.setText(QStringLiteral("Alpha\n"));
    EXPECT_FALSE(drop(&text, 0, true));
    EXPECT_FALSE(drop(nullptr, 0, true));
    EXPECT_EQ(document->model().rowCount(), 5u);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(CDocumentWindowControllerDropsTest, DeleteBeepsWithoutSelectedRows)
{
    controller().clearSelection();
    platform::ScopedBeepCounter beeps;
    command([&] { controller().doDelete(); });
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_FALSE(undo().canUndo());
    // The first and last rows, so the deletion has to cope with a selection that is not
    // contiguous.
    controller().setRowSelection({0, 4});
    command([&] { controller().doDelete(); });
    EXPECT_EQ(taskNames(document), QStringList({"Bravo", "Charlie", "Delta"}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Delete Task"));
}

} // namespace
} // namespace doctest
