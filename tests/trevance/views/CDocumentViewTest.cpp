/*
 * Checks the view that holds the day cells, the date row and the task column, each in a clip of
 * its own, with a splitter and two scrollers. Most tests move one part, by wheel, scroller, drag
 * or call, and then check that the others went along: the date row shares the horizontal position
 * and the task column the vertical one. Layout and painting are partly deferred, so tests call
 * flushGridLayout or settle before they look at widgets. Others compare grabbed pixels, record
 * which regions are repainted, or open documents of unusual sizes.
 */
#include "trevance/views/CDocumentView.h"

#include "kelmora_kit/controls/CIconButton.h"
#include "kelmora_kit/controls/CTintedView.h"
#include "kelmora_kit/controls/CVerticalSplitterView.h"
#include "platform/geometry/QtGeometry.h"
#include "platform/graphics/Image.h"
#include "tests/trevance/views/GridDocumentFixture.h"
#include "trevance/app/CPreferencesPanelController.h"
#include "trevance/views/CClipView.h"
#include "trevance/views/CTasksClipView.h"
#include "trevance/views/CTasksGridView.h"

#include <QApplication>
#include <QMainWindow>
#include <QMimeData>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <QtTest/qtestspontaneevent.h>
#include <cmath>
#include <map>
#include <memory>

namespace {

using gridtest::GridDocumentFixture;

// The casts cut towards zero, so fractions are lost rather than rounded.
QRect pixels(NSRect r)
{
    return QRect(static_cast<int>(r.origin.x), static_cast<int>(r.origin.y), static_cast<int>(r.size.width),
                 static_cast<int>(r.size.height));
}

// Collects the regions that the watched widgets are painted in.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(std::initializer_list<QWidget*> widgets)
    {
        for (QWidget* widget : widgets) {
            // Enters the widget even if it is not painted later, so a lookup finds an empty
            // region.
            regions[widget] = QRegion();
            widget->installEventFilter(this);
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions[static_cast<QWidget*>(watched)] += static_cast<QPaintEvent*>(event)->region();
        // The filter just listens. Returning true would swallow the event, and the widget would
        // not paint.
        return false;
    }
    void clear()
    {
        // Empties the regions but keeps the keys, as the filters stay installed.
        for (auto& entry : regions)
            entry.second = QRegion();
    }
    std::map<QWidget*, QRegion> regions;
};

// Lets every pending flush, update and paint run.
void settle()
{
    // Handling one event can queue another, a layout that asks for a repaint for instance, so a
    // single round might stop too early.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void sendWheel(QWidget* target, QPoint pixelDelta, QPoint angleDelta)
{
    // Aims at the target's middle. An empty pixel delta in the event stands for a wheel with
    // notches, a filled one for smooth scrolling.
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // As from the window system (sendEvent would make it synthetic): an event the widget
    // ignores goes on to its parent.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(target, &wheel);
}

TEST(CDocumentViewLayout, FramesOfABareViewFollowItsSize)
{
    QWidget window;
    window.resize(600, 400);
    auto* view = new CDocumentView(&window);
    view->resize(600, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    view->flushGridLayout();
    // The scroll bar's thickness depends on the style, so the expected frames are worked out from
    // it instead of being fixed numbers.
    const int sw = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScroller());
    const int w = 600 - sw;
    const int h = 400 - sw;
    struct Case {
        const char* name;
        QWidget* subview;
        QRect frame;
    };
    // The task column's 100 and the splitter's 9 make 109; the date row's 100 and the line's 1
    // make 101. With scrollers 16 thick, w is 584 and h is 384, so the day cells get 475 by 283.
    // The square where the two scrollers would meet belongs to neither.
    const Case cases[] = {
        {"day cells: 109 in, 101 down", view->mainGridClipView(), QRect(109, 101, w - 109, h - 101)},
        {"date row", view->datesGridClipView(), QRect(109, 0, w - 109, 100)},
        {"task column", view->tasksGridClipView(), QRect(0, 101, 100, h - 101)},
        {"line below the date row", view->horizontalSplitterView(), QRect(0, 100, w, 1)},
        {"splitter right of the task column", view->verticalSplitterView(), QRect(100, 0, 9, h)},
        {"horizontal scroller", view->horizontalScroller(), QRect(0, h, w, sw)},
        {"vertical scroller", view->verticalScroller(), QRect(w, 0, sw, h)},
        {"about button", view->aboutButton(), QRect(4, 4, 32, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.subview->geometry(), c.frame);
    }
    EXPECT_EQ(view->verticalSplitterView()->dragMin(), 100);
    EXPECT_EQ(view->verticalSplitterView()->dragMax(), 300);
    EXPECT_TRUE(view->verticalSplitterView()->isDraggable());

    // A size of zero and a negative one stand for a document without cells. The date row keeps its
    // own height and the task column its own width; just the shared dimension shrinks.
    view->setMainGridSize(NSMakeSize(0, -4));
    view->flushGridLayout();
    EXPECT_EQ(view->mainGridView()->size(), QSize(1, 1)) << "never an empty frame";
    EXPECT_EQ(view->datesGridView()->size(), QSize(1, 100));
    EXPECT_EQ(view->tasksGridView()->size(), QSize(100, 5)) << "the task column at least 5 high";
}

class CDocumentViewTest : public GridDocumentFixture {
protected:
    void SetUp() override
    {
        // Has to come first: the window, view and grid used below are set up by the base.
        GridDocumentFixture::SetUp();
        // Smaller than the zoomed frame: the rows scroll too.
        window->resize(700, 400);
        settle();
        // Guards the premise of the scrolling tests: if the clip were as high as the grid, nothing
        // could move vertically.
        ASSERT_LT(view->mainGridClipView()->height(), grid->height());
    }
    float rh() const { return CGridView::rowHeight(); }
    float cw() const { return CGridView::columnWidth(); }
    // The widgets show what the view keeps.
    void expectWidgetsFollow()
    {
        view->flushGridLayout();
        // A visible origin of (120, 70) puts the grid at (-120, -70) in its clip. The date row has
        // to match it across and the task column down.
        EXPECT_EQ(grid->pos(), -pixels(view->mainGridVisibleRect()).topLeft());
        EXPECT_EQ(dates->pos().x(), grid->pos().x());
        EXPECT_EQ(view->tasksGridView()->pos().y(), grid->pos().y());
    }
    void scrollMainTo(float x, float y)
    {
        // scrollOffset takes a distance, not a target, so the present origin is subtracted: from
        // 10 to 30 it passes 20.
        view->scrollOffset(
            NSMakePoint(x - view->mainGridVisibleRect().origin.x, y - view->mainGridVisibleRect().origin.y));
        view->flushGridLayout();
    }
    // Resizes the window so that the day cells show `columns` whole columns and a few points.
    void showColumns(int columns)
    {
        const int wanted = columns * static_cast<int>(cw()) + 5;
        const int now = view->mainGridClipView()->width();
        // Changes the window by the difference the clip needs, which works because the other
        // widths stay put. A clip of 480 that should be 515 widens the window by 35.
        window->resize(window->width() + wanted - now, window->height());
        settle();
        ASSERT_EQ(view->mainGridClipView()->width(), wanted);
    }
};

TEST_F(CDocumentViewTest, SetUpGivesTheIdealSplittersAndGridsAsLargeAsTheirCells)
{
    const float taskWidth = view->tasksGridView()->idealWidth();
    const float dateHeight = dates->idealHeight();
    EXPECT_EQ(view->tasksGridClipView()->width(), static_cast<int>(taskWidth));
    EXPECT_EQ(view->datesGridClipView()->height(), static_cast<int>(dateHeight));
    // The day cells start after the splitter, 9 wide, and below the line, 1 high.
    EXPECT_EQ(view->mainGridClipView()->pos(),
              QPoint(static_cast<int>(taskWidth) + 9, static_cast<int>(dateHeight) + 1));
    EXPECT_EQ(view->verticalSplitterView()->x(), static_cast<int>(taskWidth));
    EXPECT_EQ(view->horizontalSplitterView()->y(), static_cast<int>(dateHeight));
    EXPECT_EQ(grid->size(), QSize(static_cast<int>(grid->widthForColumns()), static_cast<int>(grid->heightForRows())));
    EXPECT_EQ(dates->size(), QSize(grid->width(), static_cast<int>(dateHeight)));
    EXPECT_EQ(view->tasksGridView()->size(), QSize(static_cast<int>(taskWidth), grid->height()));
}

TEST_F(CDocumentViewTest, GrabShowsTheCellsAtTheirFramesAndTheLine)
{
    const QImage shot = view->grab().toImage();
    const QImage cells = grid->grab().toImage();
    const QPoint mainAt = view->mainGridClipView()->pos();
    // The point of the grid that shows at the clip's top left corner: a grid at x -340 shows its
    // column of pixels 340 there.
    const QPoint origin = -grid->pos();
    for (const QPoint probe : {QPoint(1, 1), QPoint(40, 25), QPoint(101, 57)})
        EXPECT_EQ(shot.pixel(mainAt + probe), cells.pixel(origin + probe)) << probe.x() << "," << probe.y();
    const int lineY = view->horizontalSplitterView()->y();
    EXPECT_EQ(shot.pixel(50, lineY), qRgb(191, 191, 191)) << "the line";
    EXPECT_EQ(shot.pixel(60, lineY - 10), qRgb(255, 255, 255)) << "the corner is white";
    const QRgb icon = shot.pixel(view->aboutButton()->pos() + QPoint(3, 16));
    EXPECT_GT(qBlue(icon), qRed(icon) + 60) << "the about button shows the application's blue icon";
    // Minus the task grid's y is the row of its own pixels at the top of its clip, which must
    // appear directly below the line.
    EXPECT_EQ(shot.pixel(60, lineY + 1), view->tasksGridView()->grab().toImage().pixel(60, -view->tasksGridView()->y()))
        << "the task column starts below the line";
}

TEST_F(CDocumentViewTest, GrabShowsTheSplittersDimple)
{
    QWidget* splitter = view->verticalSplitterView();
    // Without the image there is no dimple to find, so the test is skipped rather than failed.
    if (CSplitterView::splitterHandleImage().representations().isEmpty())
        GTEST_SKIP() << "no SplitterHandle image in the resources: the dimple is not probed";
    const QImage handle = splitter->grab().toImage();
    const QPoint middle(splitter->width() / 2, splitter->height() / 2);
    EXPECT_LT(qGray(handle.pixel(middle)), 160) << "the dimple in the splitter's middle";
}

TEST_F(CDocumentViewTest, SplitterDragsStayWithinTheRangeAndADoubleClickGoesBackToIdeal)
{
    struct Case {
        const char* name;
        int dragTo; // the splitter's left edge, in the view
        int width;
    };
    const Case cases[] = {
        {"to 50: the least width", 50, 100}, {"to 400: the largest width", 400, 300}, {"to 180", 180, 180}};
    // The events go to the window's handle, so Qt itself finds the widget under the mouse and
    // keeps the drag with it.
    QWindow* handle = window->windowHandle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint press = view->verticalSplitterView()->mapTo(window, QPoint(4, 50));
        // The delay keeps this press from joining the previous release as a double click, which
        // would reset the width instead of starting a drag.
        QTest::mousePress(handle, Qt::LeftButton, {}, press, QTest::mouseDoubleClickInterval);
        // The press took the splitter 4 pixels from its left edge, so the same 4 are added to
        // bring that edge to dragTo.
        const QPoint to = view->mapTo(window, QPoint(c.dragTo + 4, 50));
        QTest::mouseMove(handle, to);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
        EXPECT_EQ(view->tasksGridClipView()->width(), c.width);
        EXPECT_EQ(view->tasksGridView()->width(), c.width);
        EXPECT_EQ(view->mainGridClipView()->x(), c.width + 9);
        EXPECT_EQ(view->datesGridClipView()->x(), c.width + 9);
        EXPECT_EQ(view->verticalSplitterView()->x(), c.width);
    }
    const QPoint press = view->verticalSplitterView()->mapTo(window, QPoint(4, 50));
    QTest::mousePress(handle, Qt::LeftButton, {}, press, QTest::mouseDoubleClickInterval);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, press);
    // QTest advances its clock by this interval after a release so that clicks do not pair up.
    // Taking it back makes the next press the second half of a double click.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    QTest::mousePress(handle, Qt::LeftButton, {}, press);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, press);
    // The last drag left a width of 180, so reaching the ideal width is the double click's doing.
    EXPECT_EQ(view->tasksGridClipView()->width(), static_cast<int>(view->tasksGridView()->idealWidth()));
}

TEST(CDocumentViewWheel, StepsBecomeWholeRows)
{
    struct Case {
        double deltaY;
        int rows;
    };
    // The sign turns round, as a negative delta scrolls down to higher rows. Three steps give two
    // rows, one step gives one, and 0.4 of a step gives none.
    const Case cases[] = {{-3.0, 2}, {-1.5, 1}, {-1.0, 1}, {1.0, -1}, {3.0, -2}, {0.4, 0}, {-0.4, 0}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CDocumentView::rowsForWheelDelta(c.deltaY), c.rows) << c.deltaY;
}

TEST_F(CDocumentViewTest, WheelScrollsRowsOrTheSmoothOffsetAllGridsTogether)
{
    // Starts away from the left edge, so that an unwanted horizontal move in either direction
    // would show.
    scrollMainTo(10 * cw(), 0);
    const float height = view->tasksGridVisibleRect().size.height;
    const float fit = std::floor(height / rh());
    // A notch is 120 units of angle, so this is a delta of -3, which rowsForWheelDelta turns into
    // two rows.
    sendWheel(grid, QPoint(), QPoint(0, -3 * 120));
    float y = view->tasksGridVisibleRect().origin.y;
    // Scrolling down lines up the bottom edge. With rows of 25 and a height of 290, 11 rows fit,
    // the bottom goes to 13 * 25 = 325 and the top to 35.
    EXPECT_EQ(y + height, (fit + 2) * rh()) << "three notches down: two more rows at the bottom";
    EXPECT_EQ(view->mainGridVisibleRect().origin.y, y);
    EXPECT_EQ(view->mainGridVisibleRect().origin.x, 10 * cw()) << "the days stay";
    expectWidgetsFollow();

    sendWheel(view->verticalScroller(), QPoint(), QPoint(0, 120));
    // Scrolling up lines up the top edge instead. From 35 with rows of 25, ceil(1.4) - 1 = 1, so
    // the new top is 25.
    EXPECT_EQ(view->mainGridVisibleRect().origin.y, (std::ceil(y / rh()) - 1) * rh())
        << "over a scroller too: one notch up, one row";
    y = view->mainGridVisibleRect().origin.y;

    // With both deltas given the pixel one decides, and the notch of -120 is not added. Though
    // sent to the task column, which has no horizontal movement, the 7 still reaches the days.
    sendWheel(view->tasksGridView(), QPoint(-7, -13), QPoint(0, -120));
    EXPECT_EQ(view->mainGridVisibleRect().origin, NSMakePoint(10 * cw() + 7, y + 13)) << "the exact offset";
    EXPECT_EQ(view->datesGridVisibleRect().origin, NSMakePoint(10 * cw() + 7, 0));
    EXPECT_EQ(view->tasksGridVisibleRect().origin, NSMakePoint(0, y + 13));
    expectWidgetsFollow();
    EXPECT_EQ(view->verticalScroller()->value(), static_cast<int>(y) + 13);
    EXPECT_EQ(view->horizontalScroller()->value(), static_cast<int>(10 * cw()) + 7);
}

TEST_F(CDocumentViewTest, ScrollerPartsMoveByWholeRowsAndPagesAndTheKnobToTheEnd)
{
    QScrollBar* vertical = view->verticalScroller();
    ASSERT_TRUE(vertical->isEnabled());
    const float height = view->mainGridVisibleRect().size.height;
    // The rows that fit completely; the cast drops a row that is cut off.
    const int fit = static_cast<int>(height / rh());
    struct Case {
        const char* name;
        QAbstractSlider::SliderAction action;
        float startY;
        float y; // the new top
    };
    // With rows of 25 and a height of 290, 11 rows fit. Arrow down from 0 gives 12 * 25 - 290 =
    // 10, and page down 22 * 25 - 290 = 260. Page up goes from 13 rows to 2, which is 11 rows
    // back. An arrow up from 128 stops at 125, the top of the row it is in.
    const Case cases[] = {
        {"arrow down: one more whole row at the bottom", QAbstractSlider::SliderSingleStepAdd, 0,
         static_cast<float>(fit + 1) * rh() - height},
        {"arrow up from a row boundary: one row", QAbstractSlider::SliderSingleStepSub, 5 * rh(), 4 * rh()},
        {"arrow up from within a row: to that row's top", QAbstractSlider::SliderSingleStepSub, 5 * rh() + 3, 5 * rh()},
        {"page down: the rows that fit", QAbstractSlider::SliderPageStepAdd, 0,
         static_cast<float>(2 * fit) * rh() - height},
        {"page up", QAbstractSlider::SliderPageStepSub, static_cast<float>(fit + 2) * rh(), 2 * rh()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the view at the case's own start, so no case depends on where the one before it
        // ended.
        scrollMainTo(12 * cw(), c.startY);
        vertical->triggerAction(c.action);
        EXPECT_EQ(view->mainGridVisibleRect().origin.y, c.y);
        EXPECT_EQ(view->tasksGridVisibleRect().origin.y, c.y);
        EXPECT_EQ(view->mainGridVisibleRect().origin.x, 12 * cw()) << "the horizontal position stays";
        EXPECT_EQ(vertical->value(), static_cast<int>(c.y)) << "the scroller follows";
        expectWidgetsFollow();
    }
    // The scroller's largest value has to match the last possible origin, or the final rows could
    // not be reached with the knob.
    vertical->setSliderPosition(vertical->maximum());
    EXPECT_EQ(NSMaxY(view->tasksGridVisibleRect()), grid->heightForRows()) << "the last rows show";
    EXPECT_EQ(NSMaxY(view->mainGridVisibleRect()), grid->heightForRows());
    expectWidgetsFollow();

    QScrollBar* horizontal = view->horizontalScroller();
    horizontal->setSliderPosition(0);
    EXPECT_EQ(view->datesGridVisibleRect().origin.x, 0);
    horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const NSRect visible = view->mainGridVisibleRect();
    // No remainder means that the right edge lies on a column boundary, the horizontal counterpart
    // of the arrow down.
    EXPECT_EQ(std::fmod(NSMaxX(visible), cw()), 0) << "a whole column more at the right";
    EXPECT_EQ(visible.origin.x, view->datesGridVisibleRect().origin.x);
    EXPECT_EQ(NSMaxY(visible), grid->heightForRows()) << "the vertical position stays";
}

TEST_F(CDocumentViewTest, DisplayingAFarDatePutsItTwentyColumnsFromTheLeft)
{
    // The width is fixed first, so that the position of column 70 does not depend on the window
    // the fixture opened.
    showColumns(30);
    const unsigned far = 70;
    // Column 50 goes to the left edge and some 30 columns show, so the grid has to reach past
    // column 80 or its end would stop the scroll.
    ASSERT_LT(far + 10, model().columnCount());
    windowController().jumpToDate(model().dateForColumn(far));
    EXPECT_EQ(view->datesGridVisibleRect().origin.x, static_cast<float>(far - 20) * cw());
    EXPECT_EQ(view->mainGridVisibleRect().origin.x, static_cast<float>(far - 20) * cw());
    expectWidgetsFollow();

    // 3 - 20 would put the origin before the first column, so it stops at 0.
    view->displayColumn(3);
    EXPECT_EQ(view->mainGridVisibleRect().origin.x, 0) << "as far as the grid's edge allows";
    const NSRect before = view->mainGridVisibleRect();
    // The value that stands for no index is an ordinary large unsigned number, so the view has to
    // test for it before multiplying it by a row height or column width.
    for (unsigned none : {trevance::kNoUnsignedIndex}) {
        view->displayColumn(none);
        view->revealColumn(none);
        view->revealRow(none);
        view->revealRowColumn(none, 4);
        view->revealRowColumn(4, none);
        view->setContentNeedsDisplayForRowColumn(none, none);
    }
    EXPECT_EQ(view->mainGridVisibleRect(), before) << "no index: nothing moves";
}

TEST_F(CDocumentViewTest, RevealsScrollTheOtherGridsAlong)
{
    const unsigned lastRow = model().rowCount() - 1;
    view->revealRowColumn(lastRow, 2);
    NSRect visible = view->mainGridVisibleRect();
    EXPECT_EQ(NSMaxY(visible), grid->heightForRows());
    // Column 2 lay to the left of what was shown, so the reveal stops as soon as its left edge
    // meets the clip's.
    EXPECT_EQ(visible.origin.x, 2 * cw());
    EXPECT_EQ(view->tasksGridVisibleRect().origin.y, visible.origin.y);
    EXPECT_EQ(view->datesGridVisibleRect().origin.x, visible.origin.x);
    view->revealRow(0);
    EXPECT_EQ(view->mainGridVisibleRect().origin.y, 0);
    EXPECT_EQ(view->mainGridVisibleRect().origin.x, 2 * cw()) << "a row reveal keeps the days";
    view->revealColumn(model().columnCount() - 1);
    visible = view->mainGridVisibleRect();
    // Here the column comes from the right, and its right edge, the end of the grid, meets the
    // clip's.
    EXPECT_EQ(NSMaxX(visible), grid->widthForColumns());
    view->scrollToY(3 * rh());
    // x is compared with the value from before the call: scrollToY must leave it alone.
    EXPECT_EQ(view->mainGridVisibleRect().origin, NSMakePoint(visible.origin.x, 3 * rh()));
    expectWidgetsFollow();
}

TEST_F(CDocumentViewTest, ASelectionChangeRedrawsOnlyTheCellItsDateTitleAndItsRowTitle)
{
    CTasksGridView* tasks = view->tasksGridView();
    const unsigned oldRow = trevance::unsignedIndex(windowController().selectedCellRow());
    const unsigned oldColumn = trevance::unsignedIndex(windowController().selectedCellColumn());
    // The old cell two thirds across, its neighbour up or down also in view.
    view->displayColumn(oldColumn);
    view->revealRowColumn(oldRow, oldColumn);
    const NSRect visible = view->mainGridVisibleRect();
    // Takes the row above if there is one and its top is in view, otherwise the row below. With
    // row 5, rows of 25 and a visible top of 100, row 4 starts at 100 and is taken; with a top of
    // 110 it would be row 6.
    const unsigned row =
        oldRow > 0 && static_cast<float>(oldRow - 1) * rh() >= visible.origin.y ? oldRow - 1 : oldRow + 1;
    const unsigned column = oldColumn - 1;
    // Lets the paints caused by scrolling finish before recording starts, or they would count as
    // the selection's.
    settle();
    PaintRecorder recorder({grid, dates, tasks});
    windowController().setSelectedCellRow(row, column);
    settle();
    // Widens the rectangle to whole pixels and cuts it to the visible part, as paint regions are
    // cut too. The parameter view hides the fixture's member of that name.
    const auto rect = [](const CGridView* view, NSRect r) {
        return QRegion(platform::toQRectF(r).toAlignedRect()) & view->visibleRegion();
    };
    // The regions must be equal, so painting one extra cell fails as surely as missing one.
    EXPECT_EQ(recorder.regions[grid],
              rect(grid, grid->rectForRowIndexColumnIndex(oldRow, oldColumn))
                  + rect(grid, grid->rectForRowIndexColumnIndex(row, column)));
    EXPECT_EQ(recorder.regions[dates],
              rect(dates, dates->rectForColumnIndex(oldColumn)) + rect(dates, dates->rectForColumnIndex(column)));
    EXPECT_EQ(recorder.regions[tasks],
              rect(tasks, tasks->rectForRowIndex(oldRow)) + rect(tasks, tasks->rectForRowIndex(row)));

    recorder.clear();
    // Sent straight to the view, so the test does not depend on the window system really moving
    // the focus.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(view, &deactivate);
    settle();
    EXPECT_EQ(recorder.regions[grid], rect(grid, grid->rectForRowIndexColumnIndex(row, column)))
        << "a key change redraws the selected cell";
}

TEST_F(CDocumentViewTest, ACompletionMarkerChangeRedrawsEveryOpenDocument)
{
    CDocument* other = makeNew();
    addTasks(other, {"Read", "Run"});
    other->showWindows();
    QWidget* otherWindow = windowOf(other);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(otherWindow));
    auto* otherView = otherWindow->findChild<CDocumentView*>();
    ASSERT_NE(otherView, nullptr);
    settle();
    PaintRecorder recorder({grid, otherView->mainGridView()});
    // Names no sender and goes to the shared centre; both documents' grids must react, not just
    // the one in front.
    platform::NotificationCenter::defaultCenter().post(CompletionMarkerChangedNotification, nullptr);
    settle();
    for (QWidget* painted : {static_cast<QWidget*>(grid), static_cast<QWidget*>(otherView->mainGridView())})
        EXPECT_EQ(recorder.regions[painted], painted->visibleRegion()) << "the whole visible grid";
}

TEST_F(CDocumentViewTest, ACommandThatResizesTheGridsStaysOneUndoStep)
{
    // An edited document already: the first change of the window's modified mark is an event too.
    addTasks(document, {"Edited"});
    // Counted after the extra task, so the numbers below measure the paste alone.
    const unsigned rows = model().rowCount();
    // The test keeps ownership of the data; the paste gets a plain pointer to it.
    std::unique_ptr<QMimeData> data(CDocumentWindowController::mimeDataForRowSelection(model(), {0, 1, 2}));
    // Called outside any event, as a script would: the grids follow only from the event loop.
    ASSERT_TRUE(document->pasteFromMimeDataBeforeRow(data.get(), 0));
    // Closes the undo group by hand, as no event does it here. The grids resize later, in settle,
    // and anything they registered then would make a second step that the single undo below would
    // not cover.
    platform::UndoManager::closeEventGroups();
    EXPECT_EQ(model().rowCount(), rows + 3);
    settle();
    EXPECT_EQ(grid->height(), static_cast<int>(grid->heightForRows())) << "the grids follow the new rows";
    document->undoManager()->undo();
    EXPECT_EQ(model().rowCount(), rows) << "one undo removes every pasted task";
    settle();
    EXPECT_EQ(grid->height(), static_cast<int>(grid->heightForRows()));
}

TEST_F(CDocumentViewTest, APressOnTheViewsBackgroundClearsTheSelection)
{
    ASSERT_TRUE(windowController().cellSelected());
    // This point lies in the corner above the task column, beyond the about button, so the press
    // reaches the view's own background.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, view->mapTo(window, QPoint(60, 60)));
    EXPECT_FALSE(windowController().cellSelected());
    EXPECT_TRUE(windowController().noRowsSelected());
}

struct ZoomCase {
    const char* name;
    int tasks;
    // True if the rows are too few to fill the least window, so that the minimum height decides
    // instead of the rows.
    bool minimumHeight;
};

class CDocumentViewZoomTest : public GridDocumentFixture, public ::testing::WithParamInterface<ZoomCase> {
protected:
    // The parameter can be read this early because gtest sets it before it builds the fixture.
    gridtest::GridDocumentShape shape() const override { return {GetParam().tasks, 150, 0}; }
};

TEST_P(CDocumentViewZoomTest, ZoomShowsTwentyColumnsAndEveryRowButNeverLessThanTheMinimum)
{
    // From a frame of the user's own to the standard frame.
    window->resize(700, 500);
    settle();
    windowController().zoom();
    settle();
    // Equality, not a lower bound: the twentieth column ends exactly at the clip's edge, with no
    // strip of the next one.
    EXPECT_EQ(view->mainGridClipView()->width(), 20 * static_cast<int>(CGridView::columnWidth()));
    if (GetParam().minimumHeight) {
        EXPECT_EQ(window->height(), window->minimumHeight());
    } else {
        EXPECT_EQ(view->mainGridClipView()->height(), GetParam().tasks * static_cast<int>(CGridView::rowHeight()));
        EXPECT_FALSE(view->verticalScroller()->isEnabled()) << "every row shows";
    }
    EXPECT_GE(window->width(), window->minimumWidth());
}

INSTANTIATE_TEST_SUITE_P(Documents, CDocumentViewZoomTest,
                         ::testing::Values(ZoomCase{"twelve tasks", 12, false}, ZoomCase{"one task", 1, true}),
                         [](const auto& info) {
                             // gtest allows just letters, digits and underscores in these names,
                             // so the cases' own names with their spaces would not do.
                             return std::string(info.param.tasks == 1 ? "OneTask" : "TwelveTasks");
                         });

// Twenty years of days: the day cells are far wider than an X11 window can be (32,767 pixels).
class CDocumentViewTwentyYearsTest : public GridDocumentFixture {
protected:
    gridtest::GridDocumentShape shape() const override { return {4, 20 * 365, 0}; }
};

TEST_F(CDocumentViewTwentyYearsTest, TheGridsStayAlienAndTheFarEndPaints)
{
    // Makes sure the premise holds: 7,300 columns pass 100,000 pixels once a column is 14 wide,
    // about three times the window limit.
    ASSERT_GT(grid->width(), 100000);
    EXPECT_EQ(dates->width(), grid->width());
    for (QWidget* widget : std::initializer_list<QWidget*>{grid, dates, view->tasksGridView()}) {
        EXPECT_FALSE(widget->testAttribute(Qt::WA_NativeWindow)) << widget->objectName().toStdString();
        // internalWinId reports what exists. Calling winId here would create a native window and
        // so bring about what is being ruled out.
        EXPECT_EQ(widget->internalWinId(), 0u) << widget->objectName().toStdString();
    }
    // The first and the last day shown, each as the grid itself draws it.
    for (const float x : {0.0f, grid->widthForColumns()}) {
        // The second x is the grid's full width, beyond the last possible origin, so the view
        // stops with the last day at its right edge.
        view->scrollOffset(NSMakePoint(x - view->mainGridVisibleRect().origin.x, 0));
        view->flushGridLayout();
        settle();
        const NSRect visible = view->mainGridVisibleRect();
        const QImage shot = window->grab().toImage();
        // Grabs just the visible part, since an image of the whole grid would be enormous. It
        // starts at the clip's corner, so one probe point serves both images.
        const QImage cells = grid->grab(pixels(visible)).toImage();
        const QPoint clipAt = view->mainGridClipView()->mapTo(window, QPoint(0, 0));
        for (const QPoint probe : {QPoint(3, 3), QPoint(static_cast<int>(visible.size.width) - 4, 20)})
            EXPECT_EQ(shot.pixel(clipAt + probe), cells.pixel(probe)) << "x " << x << " probe " << probe.x();
    }
    EXPECT_EQ(view->mainGridVisibleRect().origin.x + view->mainGridVisibleRect().size.width, grid->widthForColumns())
        << "scrolled to the last day";
}

class CDocumentViewFewRowsTest : public GridDocumentFixture {
protected:
    gridtest::GridDocumentShape shape() const override { return {3, 150, 0}; }
};

TEST_F(CDocumentViewFewRowsTest, TheVerticalScrollerIsDisabledWhenAllRowsFitAndTheClipBackgroundClears)
{
    window->resize(window->width(), 400);
    settle();
    EXPECT_FALSE(view->verticalScroller()->isEnabled());
    EXPECT_TRUE(view->horizontalScroller()->isEnabled());
    const QPoint below = view->mainGridClipView()->mapTo(window, QPoint(20, grid->height() + 3));
    // These two checks make sure the click lands on the clip, 3 pixels below the last row, and not
    // on the grid, where it could select a cell.
    ASSERT_LT(grid->height() + 3, view->mainGridClipView()->height());
    ASSERT_EQ(window->childAt(below), view->mainGridClipView());
    ASSERT_TRUE(windowController().cellSelected());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, below);
    EXPECT_FALSE(windowController().cellSelected()) << "a press below the rows clears the selection";
}

} // namespace

namespace {

using CDocumentViewOpenTest = gridtest::GridDocumentFixture;

// Uses the plain fixture, as the resize in CDocumentViewTest would come between opening the window
// and looking at it.
TEST_F(CDocumentViewOpenTest, AnOpenedWindowShowsTodayTwoThirdsAcross)
{
    const auto today = static_cast<unsigned>(model().columnForDate(kToday));
    const float cw = CGridView::columnWidth();
    const NSRect visible = view->mainGridVisibleRect();
    const auto shown = static_cast<unsigned>(visible.size.width / cw);
    ASSERT_GT(shown, 10u);
    // Today must lie further in than one window's width, or the grid's left edge would limit the
    // scroll and the formula below would not apply.
    ASSERT_GT(today, shown);
    // Whole-number division: with 40 columns shown, 80 / 3 gives 26, so today has 26 columns to
    // its left.
    EXPECT_EQ(visible.origin.x, static_cast<float>(today - shown * 2 / 3) * cw)
        << "the size of the shown window counts, not the one before showing";
    EXPECT_EQ(view->mainGridClipView()->width(), static_cast<int>(visible.size.width));
    EXPECT_EQ(-grid->x(), static_cast<int>(visible.origin.x));
}

} // namespace
