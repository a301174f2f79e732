/*
 * Checks the arithmetic by which the grid turns points and rectangles into cell indexes and
 * indexes back into rectangles. The fixture puts tasks into a model, joins model and grid through
 * a controller and then sizes the grid, so the tests can call its geometry methods directly,
 * without a window or drawing. The cell side and the column count are read once in SetUp, and the
 * expected values are computed from them.
 */
#include "trevance/views/CGridView.h"

#include "tests/trevance/TodayFixture.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/model/NoIndex.h"

#include <cmath>

namespace {

constexpr unsigned kNone = trevance::kNoUnsignedIndex;

// A grid over a model of three tasks that started 3000 days before today.
class CGridViewTest : public TodayFixture {
protected:
    void SetUp() override
    {
        TodayFixture::SetUp();
        for (int i = 0; i < 3; ++i)
            model.addTask(std::make_shared<CTask>(QStringLiteral("Task %1").arg(i), kToday.addDays(-3000),
                                                  CTask::defaultTargetRangeInfo()));
        model.updateForCurrentDate();
        grid.setController(&controller);
        grid.resize(static_cast<int>(grid.widthForColumns()), static_cast<int>(grid.heightForRows()));
        w = CGridView::columnWidth();
        columns = model.columnCount();
    }

    CModel model;
    // Holds on to the model by reference, so the model is declared first and destroyed last.
    CDocumentWindowController controller{model};
    CGridView grid;
    float w = 0;
    unsigned columns = 0;
};

TEST_F(CGridViewTest, TheCellSideIsWholeSoFarClicksLandInTheirColumn)
{
    EXPECT_EQ(w, std::floor(w));
    // Thousands of columns make a rounding error visible: a side off by 0.001 would shift column
    // 2500 by 2.5 points.
    ASSERT_GT(columns, 3000u);
    for (const unsigned column : {0u, 1u, 999u, 2500u, columns - 1}) {
        const float left = static_cast<float>(column) * w;
        EXPECT_EQ(grid.columnIndexForPoint(NSMakePoint(left + 0.25f, 1), false), column);
        EXPECT_EQ(grid.columnIndexForPoint(NSMakePoint(left + w - 0.25f, 1), false), column);
        const NSRect cell = grid.rectForRowIndexColumnIndex(2, column);
        EXPECT_EQ(NSMinX(cell), left) << "drawing and hit testing use one side";
        EXPECT_EQ(grid.horizontalCellRangeForRect(NSInsetRect(cell, 1, 1)), (NSRange{column, 1}));
    }
}

TEST_F(CGridViewTest, PointsMapToIndexesByTruncation)
{
    struct Case {
        float x;
        bool forInsert;
        unsigned column;
    };
    // The quotient is cut towards zero: -(w - 0.5) / w is above -1 and gives column 0, while -(w +
    // 1) / w gives -1, which is no column. For an insertion, a point past the end gives the column
    // count.
    const Case cases[] = {
        {-3, false, 0},
        {-(w - 0.5f), false, 0},
        {-(w + 1), false, kNone},
        {-(w + 1), true, kNone},
        {w * 2.5f, false, 2},
        {columns * w - 0.5f, false, columns - 1},
        {columns * w, false, kNone},
        {columns * w + 7, true, columns},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.columnIndexForPoint(NSMakePoint(c.x, 1), c.forInsert), c.column) << c.x << " " << c.forInsert;
    EXPECT_EQ(grid.rowIndexForPoint(NSMakePoint(1, 3 * w + 1), false), kNone) << "below the last row";
    EXPECT_EQ(grid.rowIndexForPoint(NSMakePoint(1, 3 * w + 1), true), 3u);
    EXPECT_EQ(grid.rowIndexForPoint(NSMakePoint(1, -3), false), 0u);
}

TEST_F(CGridViewTest, RectanglesCoverTheCellsTheyTouch)
{
    struct Case {
        NSRect rect;
        NSRange columns;
    };
    const float end = columns * w;
    // The last cell comes from the truncated right edge: 2 * w / w is 2, so cells 0 to 2 are
    // covered, three in all. An edge at 2 * w - 1 still falls in cell 1.
    const Case cases[] = {
        {NSMakeRect(0, 0, 2 * w, w), {0, 3}}, // ends on a boundary: the next cell too
        {NSMakeRect(0.5f, 0, 0.5f, w), {0, 1}},
        {NSMakeRect(w, 0, w - 1, w), {1, 1}},
        {NSMakeRect(end - 1, 0, 40, w), {columns - 1, 1}}, // clamped to the last column
        {NSMakeRect(end + 50, 0, 10, w), {columns, 0}},    // beyond the last cell: empty
        {NSMakeRect(1.0e9f, 0, 10, w), {columns, 0}},
    };
    for (const Case& c : cases) {
        const NSRange range = grid.horizontalCellRangeForRect(c.rect);
        EXPECT_EQ(range, c.columns) << NSMinX(c.rect) << " " << NSWidth(c.rect) << ": " << range.location << "+"
                                    << range.length;
    }
    EXPECT_EQ(grid.verticalCellRangeForRect(NSMakeRect(0, 10 * w, 5, 5)), (NSRange{3, 0}));
    // The lower edge at 3 * w would touch row 3, but there are only rows 0 to 2, so the length
    // stays 3.
    EXPECT_EQ(grid.verticalCellRangeForRect(NSMakeRect(0, 0, 5, 3 * w)), (NSRange{0, 3}));
}

TEST_F(CGridViewTest, ContentRectsLeaveTheLastPointToTheDivider)
{
    const NSRect content = grid.contentRectForRowIndexColumnIndex(1, 4);
    EXPECT_EQ(content.origin.x, 4 * w);
    EXPECT_EQ(content.origin.y, w);
    EXPECT_EQ(content.size.width, w - 1);
    EXPECT_EQ(content.size.height, w - 1);
}

} // namespace
