/*
 * Renders the grid of a document to an image and compares its pixels with what the model says of
 * the cells, then drives the grid with keys, clicks and menu actions and reads back selection,
 * completion and undo state. The two fixtures build on the same document fixture, which supplies
 * the window, the grid, the cell side and the cell origins. Render tests take a picture with
 * grabGrid and look up the matching record with info. Input tests mostly send events to the
 * window, and close the undo group of an event before they undo it.
 */
#include "trevance/views/CMainGridView.h"

#include "kelmora_kit/cocoa/drawing/CUImageExtensions.h"
#include "kelmora_kit/cocoa/geometry/Alignment.h"
#include "kelmora_kit/cocoa/strings/CTextDrawing.h"
#include "platform/actions/ResponderChain.h"
#include "platform/graphics/CompositingOperation.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/services/Beep.h"
#include "tests/trevance/views/GridDocumentFixture.h"
#include "trevance/views/CompletionMarkerImages.h"
#include "trevance/views/CountdownTextCache.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace {

using gridtest::GridDocumentFixture;

// The colour names of the cells, with the colours written out here.
QRgb expectedColor(const QString& name)
{
    static const std::map<QString, QColor> colors = {
        {QStringLiteral("BackgroundLightGray"), QColor::fromRgbF(0.875f, 0.875f, 0.875f)},
        {QStringLiteral("BackgroundRed"), QColor::fromRgbF(1, 0, 0)},
        {QStringLiteral("BackgroundLightRed"), QColor::fromRgbF(1, 0.8f, 0.8f)},
        {QStringLiteral("BackgroundYellow"), QColor::fromRgbF(1, 0.9f, 0)},
        {QStringLiteral("BackgroundLightYellow"), QColor::fromRgbF(1, 0.97f, 0.7f)},
        {QStringLiteral("BackgroundGreen"), QColor::fromRgbF(0, 0.8f, 0)},
        {QStringLiteral("BackgroundLightGreen"), QColor::fromRgbF(0.8f, 1, 0.8f)},
        {QStringLiteral("BackgroundBlue"), QColor::fromRgbF(0.3f, 0.3f, 1)},
        {QStringLiteral("BackgroundLightBlue"), QColor::fromRgbF(0.8f, 0.8f, 1)},
    };
    const auto found = colors.find(name);
    // An unknown name fails here without ending the test. The 0 returned then has zero alpha, so
    // it equals no pixel of an RGB32 image, and the comparison that follows fails as well.
    EXPECT_NE(found, colors.end()) << name.toStdString();
    return found == colors.end() ? 0 : found->second.rgb();
}

// The largest difference in one of the three channels; alpha is ignored. Colours (255, 204, 204)
// and (250, 204, 202) are 5 apart.
int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Rounds each channel to the nearest whole value, halves away from zero: 204 * 0.875 is 178.5 and
// becomes 179. The result is opaque.
QRgb scaled(QRgb color, double factor)
{
    return qRgb(static_cast<int>(std::lround(qRed(color) * factor)),
                static_cast<int>(std::lround(qGreen(color) * factor)),
                static_cast<int>(std::lround(qBlue(color) * factor)));
}

// Pixels of the square (x, y, size) that differ from the colour.
int inkIn(const QImage& image, QPoint origin, int from, int to, QRgb background)
{
    // The square runs from "from" up to but not including "to" on both axes, counted from the
    // origin. Differences of up to 8 in a channel do not count as ink.
    int ink = 0;
    for (int y = from; y < to; ++y)
        for (int x = from; x < to; ++x)
            ink += channelDistance(image.pixel(origin + QPoint(x, y)), background) > 8 ? 1 : 0;
    return ink;
}

class CMainGridViewRenderTest : public GridDocumentFixture {
protected:
    void TearDown() override
    {
        // The picture is named after the running test, so failures of different tests do not
        // overwrite each other. A test that fails before its first grab has a null image and saves
        // nothing.
        if (HasFailure() && !lastGrab.isNull())
            lastGrab.save(QStringLiteral("CMainGridViewRenderTest-%1.png")
                              .arg(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())));
        GridDocumentFixture::TearDown();
    }

    // Draws the grid afresh and keeps the picture for TearDown. RGB32 makes pixel() return opaque
    // colours that can be compared with qRgb values. The tests use widget coordinates as pixel
    // coordinates, which holds at a device pixel ratio of 1.
    QImage grabGrid()
    {
        lastGrab = grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return lastGrab;
    }

    // Empty when the task has no record for that day. The row must exist, since the task pointer
    // is dereferenced unchecked.
    std::optional<trevance::CellInfo> info(unsigned row, unsigned column) const
    {
        return model().infoForTaskColumn(*model().taskAtIndex(row), column);
    }

    QImage lastGrab;
};

TEST_F(CMainGridViewRenderTest, CellSideIsOneWholePixelCountFromTheSmallFont)
{
    const float spacing = static_cast<float>(QFontMetricsF(CGridView::titleFont()).lineSpacing());
    // A line spacing of 12.3, for example, is rounded up to 13 and gives a side of 17.
    EXPECT_EQ(CGridView::columnWidth(), std::ceil(spacing) + 4);
    EXPECT_EQ(CGridView::rowHeight(), CGridView::columnWidth());
    EXPECT_EQ(grid->width(), side * static_cast<int>(model().columnCount()));
    EXPECT_EQ(grid->height(), side * static_cast<int>(model().rowCount()));
}

TEST_F(CMainGridViewRenderTest, EveryCellShowsItsColourMarkerMarkAndCountdown)
{
    const QImage image = grabGrid();
    // The selected cell carries an outline, so its position is needed to leave it out of the
    // countdown counts below.
    const unsigned selectedRow = trevance::unsignedIndex(windowController().selectedCellRow());
    const unsigned selectedColumn = trevance::unsignedIndex(windowController().selectedCellColumn());
    ASSERT_LT(selectedRow, model().rowCount()) << "today's cell is selected";
    const QRgb empty = grid->palette().color(QPalette::Window).rgb();

    // What the loop has met. The checks after it use these to make sure that no branch passed
    // merely because the document had no such cell.
    std::set<std::tuple<QString, int, bool>> combinations;
    std::set<QString> names;
    int countdownCells = 0;
    int hiddenCountdownCells = 0;
    int emptyCells = 0;
    int marks = 0;
    for (unsigned row = 0; row < model().rowCount(); ++row)
        for (unsigned column = 0; column < model().columnCount(); ++column) {
            SCOPED_TRACE(::testing::Message() << "row " << row << " column " << column);
            const QPoint origin = cellOrigin(row, column);
            const auto cell = info(row, column);
            if (!cell) {
                ++emptyCells;
                EXPECT_EQ(image.pixel(origin + QPoint(1, 1)), empty) << "a day without a record is not filled";
                continue;
            }
            const QRgb background = expectedColor(cell->backgroundColor);
            names.insert(cell->backgroundColor);
            combinations.emplace(cell->backgroundColor, model().tenseForColumnDate(model().dateForColumn(column)),
                                 cell->completion);
            // This pixel lies just inside the outline, which runs along pixel 0, so the check
            // holds for the selected cell too. A wrong background ends the test, because the
            // checks that follow are all measured against it.
            ASSERT_EQ(image.pixel(origin + QPoint(1, 1)), background);
            // The divider column and row: the background darkened once, also where they cross.
            const QRgb divider = image.pixel(origin + QPoint(side - 1, 4));
            // One step of tolerance covers rounding: 178.5 may be drawn as 178 while scaled()
            // gives 179.
            EXPECT_LE(channelDistance(divider, scaled(background, 0.875)), 1);
            EXPECT_EQ(image.pixel(origin + QPoint(4, side - 1)), divider);
            EXPECT_EQ(image.pixel(origin + QPoint(side - 1, side - 1)), divider) << "a crossing is no darker";
            const bool selected = row == selectedRow && column == selectedColumn;
            if (cell->hasTargetRange) {
                ++marks;
                // With a side of 18, 17 * 0.25 is cut to 4 and the corner lies at 17 - 2 - 4 = 11.
                // The mark then covers pixels 11 to 14, two pixels stay free and pixel 17 is the
                // divider.
                const int markSide = static_cast<int>((side - 1) * 0.25f);
                const QPoint corner = origin + QPoint(side - 1 - 2 - markSide, side - 1 - 2 - markSide);
                const QRgb foreground =
                    cell->foregroundColor == QStringLiteral("ForegroundGray") ? qRgb(128, 128, 128) : qRgb(0, 0, 0);
                EXPECT_LE(channelDistance(image.pixel(corner), foreground), 1) << "the mark's outline";
                EXPECT_EQ(image.pixel(corner + QPoint(markSide / 2, markSide / 2)), qRgb(255, 255, 255));
            }
            // Only cells whose sole possible content is a countdown are counted. With a side of 18
            // the probed square covers pixels 3 to 10 both ways, clear of the cell's edges and
            // dividers, so ink there can only be the text.
            if (!cell->completion && !cell->hasTargetRange && !selected) {
                const int ink = inkIn(image, origin, 3, side - 7, background);
                if (cell->showCountdown) {
                    ++countdownCells;
                    EXPECT_GT(ink, 0) << "the countdown is drawn";
                } else {
                    ++hiddenCountdownCells;
                    EXPECT_EQ(ink, 0) << "no countdown where its switch is off";
                }
            }
            // Ink shows that something is drawn, but not whether it is the marker or a countdown;
            // the pixel comparison in the next test settles that.
            if (cell->completion && !cell->hasTargetRange) {
                EXPECT_GT(inkIn(image, origin, 3, side - 4, background), 0) << "the marker is drawn";
            }
        }
    // Nine is the size of the table in expectedColor, so the document must hold at least one cell
    // of each colour in it.
    EXPECT_EQ(names.size(), 9u) << "every background colour appears";
    EXPECT_GE(combinations.size(), 14u);
    EXPECT_GT(countdownCells, 0);
    EXPECT_GT(hiddenCountdownCells, 0);
    EXPECT_GT(emptyCells, 0);
    EXPECT_GT(marks, 0);
}

TEST_F(CMainGridViewRenderTest, MarkersMatchTheImageDrawnAloneAndCompletedDaysShowNoCountdown)
{
    // The first completed cell without a mark of today or earlier (black marker) and of a
    // later day (grey marker).
    const QImage image = grabGrid();
    const unsigned selectedColumn = trevance::unsignedIndex(windowController().selectedCellColumn());
    std::map<QString, std::pair<unsigned, unsigned>> found;
    for (unsigned row = 0; row < model().rowCount(); ++row)
        for (unsigned column = 0; column < model().columnCount(); ++column) {
            const auto cell = info(row, column);
            // The selected column is skipped because the outline would differ from a marker drawn
            // alone. emplace keeps the first cell found for a foreground colour and ignores later
            // ones.
            if (cell && cell->completion && !cell->hasTargetRange && column != selectedColumn)
                found.emplace(cell->foregroundColor, std::make_pair(row, column));
        }
    ASSERT_EQ(found.size(), 2u) << "a completed past and a completed future day";
    // The comparison holds only while the grid itself draws marker 0.
    const auto& markers = trevance::CompletionMarkerImages::forMarker(0);
    for (const auto& [foreground, at] : found) {
        SCOPED_TRACE(foreground.toStdString());
        const auto cell = info(at.first, at.second);
        ASSERT_TRUE(cell);
        // One pixel smaller than the cell, which leaves out the divider column and row.
        QImage alone(side - 1, side - 1, QImage::Format_RGB32);
        alone.fill(expectedColor(cell->backgroundColor));
        {
            // The inner scope ends the context guard and then the painter before the image is
            // read.
            QPainter painter(&alone);
            platform::GraphicsContextGuard context(&painter, true);
            drawFlippedInRect(foreground == QStringLiteral("ForegroundGray") ? markers.gray : markers.normal,
                              NSMakeRect(0, 0, side - 1, side - 1), NSMakeRect(0, 0, side - 1, side - 1),
                              NSCompositeSourceOver, 1);
        }
        const QPoint origin = cellOrigin(at.first, at.second);
        // Counting the differing pixels gives one message for a cell instead of one for each
        // pixel.
        int differing = 0;
        for (int y = 0; y < side - 1; ++y)
            for (int x = 0; x < side - 1; ++x)
                differing += image.pixel(origin + QPoint(x, y)) != alone.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "the cell is the marker over its colour, without a countdown";
    }
    // A black marker would have a red value near 0 at this pixel.
    const auto grayPixel = markers.gray.representations().front().image().pixelColor(8, 8);
    EXPECT_GT(grayPixel.red(), 64) << "the grey marker is grey";
}

TEST_F(CMainGridViewRenderTest, TheBulletPreferenceDrawsBullets)
{
    // The two images must differ first, or the checks below could not tell which marker is in use.
    EXPECT_NE(trevance::CompletionMarkerImages::forMarker(1).normal.representations().front().image(),
              trevance::CompletionMarkerImages::forMarker(0).normal.representations().front().image());
    // Addresses are compared: the preference must lead to the very same marker object. The values
    // 2 and -1 name no marker of their own and fall back to marker 0.
    for (const int value : {0, 2, -1}) {
        preferences.setInteger(value, QString(trevance::kCompletionMarkerPreferenceKey));
        EXPECT_EQ(&trevance::CompletionMarkerImages::forPreference(), &trevance::CompletionMarkerImages::forMarker(0))
            << value;
    }
    preferences.setInteger(1, QString(trevance::kCompletionMarkerPreferenceKey));
    EXPECT_EQ(&trevance::CompletionMarkerImages::forPreference(), &trevance::CompletionMarkerImages::forMarker(1));
    // The grid reads the preference when it draws, so a new grab is enough to show the change. The
    // returned image is a copy and survives the second grab.
    const QImage bullets = grabGrid();
    preferences.setInteger(0, QString(trevance::kCompletionMarkerPreferenceKey));
    const QImage stars = grabGrid();
    EXPECT_NE(bullets, stars);
}

TEST_F(CMainGridViewRenderTest, TheOutlineIsBlackInTheActiveWindowAndGreyOtherwise)
{
    const unsigned row = trevance::unsignedIndex(windowController().selectedCellRow());
    const unsigned column = trevance::unsignedIndex(windowController().selectedCellColumn());
    const QPoint origin = cellOrigin(row, column);
    QImage image = grabGrid();
    EXPECT_EQ(image.pixel(origin + QPoint(0, 5)), qRgb(0, 0, 0));
    // The right edge is probed at side - 2, because the pixel at side - 1 belongs to the divider.
    EXPECT_EQ(image.pixel(origin + QPoint(side - 2, 5)), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(origin + QPoint(5, 0)), qRgb(0, 0, 0));
    const QImage title = dates->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(title.pixel(origin.x(), title.height() / 2), qRgb(0, 0, 0)) << "the selected column's title";
    EXPECT_EQ(title.pixel(origin.x() + side - 2, title.height() / 2), qRgb(0, 0, 0));
    // Just inside the next column, where the title must not be drawn as selected.
    EXPECT_NE(title.pixel(origin.x() + side + 1, title.height() / 2), qRgb(0, 0, 0));

    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    // Activation arrives asynchronously. Without this wait the grab could still show the black
    // outline of the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    image = grabGrid();
    EXPECT_LE(channelDistance(image.pixel(origin + QPoint(0, 5)), qRgb(128, 128, 128)), 1);
}

TEST_F(CMainGridViewRenderTest, AtRatioTwoTheProbesLandAtTwiceTheCoordinates)
{
    const QImage single = grabGrid();
    QImage doubled(grid->size() * 2, QImage::Format_RGB32);
    doubled.setDevicePixelRatio(2);
    // A new QImage has undefined contents, so places the grid does not paint need the window
    // colour first.
    doubled.fill(grid->palette().color(QPalette::Window));
    grid->render(&doubled);
    int probes = 0;
    // A sample of cells is enough here. With three probes to a cell, the count checked at the end
    // needs at least 34 cells.
    for (unsigned row = 0; row < model().rowCount(); row += 3)
        for (unsigned column = 0; column < model().columnCount(); column += 7) {
            const QPoint origin = cellOrigin(row, column);
            for (const QPoint offset : {QPoint(1, 1), QPoint(side - 1, 4), QPoint(side - 1, side - 1)}) {
                const QPoint p = origin + offset;
                // One point covers a block of two by two pixels: (1, 1) becomes (2, 2) to (3, 3).
                // The first and the last pixel of the block are compared.
                EXPECT_EQ(doubled.pixel(p * 2), single.pixel(p)) << row << " " << column;
                EXPECT_EQ(doubled.pixel(p * 2 + QPoint(1, 1)), single.pixel(p));
                ++probes;
            }
        }
    EXPECT_GT(probes, 100);
}

class CMainGridViewInputTest : public GridDocumentFixture {
protected:
    void SetUp() override
    {
        GridDocumentFixture::SetUp();
        grid->setFocus();
        QApplication::processEvents();
        // Keys sent to the window go to the widget with the focus. A fatal failure in SetUp keeps
        // the test body from running, so no key reaches another widget.
        ASSERT_EQ(QApplication::focusWidget(), grid);
    }

    // Returns the centre of a cell in window coordinates. Revealing the cell may scroll the grid,
    // and the layout must be flushed before mapTo, or the point would belong to the old scroll
    // position. For the same reason a point should be fetched anew for each click.
    QPoint windowPointOfCell(unsigned row, unsigned column)
    {
        view->revealRowColumn(row, column);
        view->flushGridLayout();
        return grid->mapTo(window, cellOrigin(row, column) + QPoint(side / 2, side / 2));
    }

    bool completionAt(unsigned row, unsigned column) const
    {
        // The record is dereferenced unchecked, so callers must pass a cell that has one.
        return model().infoForTaskColumn(*model().taskAtIndex(row), column)->completion;
    }

    unsigned selectedRow() const { return trevance::unsignedIndex(windowController().selectedCellRow()); }
    unsigned selectedColumn() const { return trevance::unsignedIndex(windowController().selectedCellColumn()); }
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    const char* text;
    bool toggles;
    int beeps;
};

TEST_F(CMainGridViewInputTest, KeysToggleBeepOrSelectTheTask)
{
    const KeyCase cases[] = {
        {"Return", Qt::Key_Return, "\r", true, 0},
        {"Enter", Qt::Key_Enter, "\r", true, 0},
        {"Space", Qt::Key_Space, " ", true, 0},
        {"x", Qt::Key_X, "x", false, 1},
    };
    const unsigned row = selectedRow();
    const unsigned column = selectedColumn();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool before = completionAt(row, column);
        // Created anew for each case, so that the count covers this one key.
        platform::ScopedBeepCounter beeps;
        QTest::keyClick(window->windowHandle(), c.key);
        // Closes the undo group of the key event, so that undo() below takes back the toggle as
        // one finished step.
        platform::UndoManager::closeEventGroups();
        EXPECT_EQ(completionAt(row, column), c.toggles ? !before : before);
        EXPECT_EQ(beeps.count(), c.beeps);
        if (c.toggles) {
            EXPECT_FALSE(document->undoManager()->undoActionName().isEmpty()) << "the step is named";
            // Undoing here also lets the next case start from the same state.
            document->undoManager()->undo();
            EXPECT_EQ(completionAt(row, column), before) << "undo restores the day";
        }
    }
    // Tab comes last because it replaces the cell selection by a row selection, and the keys above
    // need a selected cell.
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(windowController().rowSelection(), (CDocumentWindowController::RowSelection{row}));
    EXPECT_FALSE(windowController().cellSelected());
}

TEST_F(CMainGridViewInputTest, ArrowsMoveTheCellAndStopAtTheEdges)
{
    const unsigned lastRow = model().rowCount() - 1;
    const unsigned lastColumn = model().columnCount() - 1;
    struct ArrowCase {
        unsigned fromRow, fromColumn;
        Qt::Key key;
        unsigned toRow, toColumn;
    };
    const ArrowCase cases[] = {
        {0, 0, Qt::Key_Left, 0, 0},
        {0, 0, Qt::Key_Up, 0, 0},
        {0, 0, Qt::Key_Right, 0, 1},
        {0, 0, Qt::Key_Down, 1, 0},
        {lastRow, lastColumn, Qt::Key_Right, lastRow, lastColumn},
        {lastRow, lastColumn, Qt::Key_Down, lastRow, lastColumn},
        {lastRow, lastColumn, Qt::Key_Left, lastRow, lastColumn - 1},
    };
    for (const ArrowCase& c : cases) {
        // Sets the start cell directly, so a case does not depend on where the one before it
        // ended.
        windowController().setSelectedCellRow(c.fromRow, c.fromColumn);
        QTest::keyClick(window->windowHandle(), c.key);
        EXPECT_EQ(selectedRow(), c.toRow) << c.fromRow << "," << c.fromColumn << " key " << c.key;
        EXPECT_EQ(selectedColumn(), c.toColumn) << c.fromRow << "," << c.fromColumn << " key " << c.key;
    }
}

TEST_F(CMainGridViewInputTest, ClicksSelectToggleAndOpenTheMenu)
{
    // A past cell of the second row.
    const unsigned row = 1;
    // Three days before the selected cell of today. The subtraction is unsigned, so today must be
    // at least the fourth column, and rows 1 and 2 need a record on this day because completionAt
    // reads it unchecked.
    const unsigned column = selectedColumn() - 3;
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);

    const bool before = completionAt(row, column);
    QTest::mouseClick(handle, Qt::LeftButton, {}, windowPointOfCell(row, column));
    EXPECT_EQ(selectedRow(), row);
    EXPECT_EQ(selectedColumn(), column);
    EXPECT_EQ(completionAt(row, column), before) << "one click only selects";

    QTest::mouseDClick(handle, Qt::LeftButton, {}, windowPointOfCell(row, column));
    platform::UndoManager::closeEventGroups();
    // Exactly one flip in total: if both clicks toggled, the value would be back where it began.
    EXPECT_EQ(completionAt(row, column), !before) << "the second click of a double click toggles";
    document->undoManager()->undo();
    EXPECT_EQ(completionAt(row, column), before);

    const bool alt = completionAt(row + 1, column);
    // Uses another row, so that this one click has to show both the new selection and the toggle.
    QTest::mouseClick(handle, Qt::LeftButton, Qt::AltModifier, windowPointOfCell(row + 1, column));
    platform::UndoManager::closeEventGroups();
    EXPECT_EQ(selectedRow(), row + 1);
    EXPECT_EQ(completionAt(row + 1, column), !alt) << "Alt-click toggles at once";
    document->undoManager()->undo();
    EXPECT_EQ(completionAt(row + 1, column), alt) << "undo restores the day";

    // A right click and a left click with Meta must lead to the same menu. The first round moves
    // the selection to the next column, the second must leave it there.
    for (const auto& [button, modifiers] : {std::make_pair(Qt::RightButton, Qt::KeyboardModifiers{}),
                                            std::make_pair(Qt::LeftButton, Qt::KeyboardModifiers{Qt::MetaModifier})}) {
        QTest::mouseClick(handle, button, modifiers, windowPointOfCell(row, column + 1));
        EXPECT_EQ(selectedColumn(), column + 1);
        ASSERT_NE(grid->cellMenu(), nullptr);
        // If the menu ran its own event loop, mouseClick would not return while it is open and the
        // checks here could not inspect it.
        EXPECT_TRUE(grid->cellMenu()->isVisible()) << "the cell menu pops up without blocking";
        QStringList titles;
        for (QAction* action : grid->cellMenu()->actions())
            if (!action->isSeparator())
                titles << action->text();
        EXPECT_EQ(titles.first(), QStringLiteral("Toggle Completion"));
        // An open popup would catch the next click, so it is closed and pending events are handled
        // before going on.
        grid->cellMenu()->close();
        QApplication::processEvents();
    }

    // Outside the cells nothing changes.
    const unsigned selected = selectedColumn();
    const bool canUndo = document->undoManager()->canUndo();
    // Sent to the grid itself, since a window point outside it would reach another widget. The
    // first point lies past the last column. The second is more than one cell to the left: with a
    // side of 18, -20 / 18 is cut to -1, whereas -3 would still count as column 0.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(grid->width() + 4, 4));
    QTest::mouseDClick(grid, Qt::LeftButton, {}, QPoint(-side - 2, 4));
    EXPECT_EQ(selectedColumn(), selected);
    EXPECT_EQ(document->undoManager()->canUndo(), canUndo);
}

TEST_F(CMainGridViewInputTest, TheGoMenuMovesBetweenTargetRanges)
{
    // A row with a range start after the first day.
    unsigned row = trevance::kNoUnsignedIndex;
    std::optional<CFixedDate> next;
    for (unsigned r = 0; r < model().rowCount() && !next; ++r) {
        const CTask& task = *model().taskAtIndex(r);
        // The loop ends as soon as a date is found, and row is set in the same pass, so both
        // belong to the same task.
        next = task.dateOfTargetRangeAfterDate(task.startDate());
        row = r;
    }
    // Must hold before row is used: with no match, row would name a task without a later range, or
    // no task at all.
    ASSERT_TRUE(next);
    const CTask& task = *model().taskAtIndex(row);
    windowController().setSelectedCellRow(row, static_cast<unsigned>(model().columnForDate(task.startDate())));
    // sendAction returns whether a responder handled the action, so a missing handler fails here
    // and not as a wrong column below.
    ASSERT_TRUE(platform::ResponderChain::sendAction(QStringLiteral("goToNextTargetRange"), nullptr, window));
    EXPECT_EQ(selectedColumn(), static_cast<unsigned>(model().columnForDate(*next)));
    ASSERT_TRUE(platform::ResponderChain::sendAction(QStringLiteral("goToPreviousTargetRange"), nullptr, window));
    // Going back from the first range after the start must end on the start date, which makes the
    // two actions exact opposites here.
    EXPECT_EQ(selectedColumn(), static_cast<unsigned>(model().columnForDate(task.startDate())));
}

} // namespace
