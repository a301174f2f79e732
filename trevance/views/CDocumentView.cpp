/*
 * Arranges a main grid, a date row and a task column around a splitter and two scrollers, and
 * keeps their scrolling in step. The wanted state lives in floats: the task column width, the date
 * row height, the main grid's size and one scroll origin per grid. Methods change these values and
 * mark geometry or scrollers as pending; flushGridLayout, queued or called directly, then copies
 * them to the widgets. Sizes and visible rectangles are computed from the kept values, so they are
 * right even before a flush. Reveals asked for while the view is hidden are recorded and replayed
 * by showEvent, when the final size is known.
 */
#include "trevance/views/CDocumentView.h"

#include "kelmora_base/foundation/scroll_position.h"
#include "kelmora_kit/cocoa/events/EventUtils.h"
#include "kelmora_kit/controls/CIconButton.h"
#include "kelmora_kit/controls/CTintedView.h"
#include "kelmora_kit/controls/CVerticalSplitterView.h"
#include "platform/actions/ResponderChain.h"
#include "platform/actions/StandardActions.h"
#include "platform/nib/NibClassRegistry.h"
#include "trevance/app/CAppController.h"
#include "trevance/app/CPreferencesPanelController.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CModel.h"
#include "trevance/model/NoIndex.h"
#include "trevance/views/CDatesGridView.h"
#include "trevance/views/CMainGridView.h"
#include "trevance/views/CTasksClipView.h"
#include "trevance/views/CTasksGridView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const platform::NibClassRegistration<CDocumentView> sRegistration;

// The line below the date row: calibrated white 0.75.
constexpr int kLineGray = 191;

// Clamping comes before the conversion because lround on a value outside the integer range has no
// defined result. Halves round away from zero, so 12.5 gives 13 and -12.5 gives -13; NaN and
// infinity give 0.
int toPixel(float v)
{
    constexpr float kLimit = QWIDGETSIZE_MAX;
    return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -kLimit, kLimit))) : 0;
}

// The whole pixels of a frame: each edge rounded, so that frames that meet still meet.
QRect pixelRect(NSRect frame)
{
    // A frame from 10.4 with width 20.4 ends at 30.8, so it covers pixels 10 to 31, and a
    // neighbour starting at 30.8 begins at 31. Rounding the width alone would give 20 and leave a
    // gap.
    const int left = toPixel(NSMinX(frame));
    const int top = toPixel(NSMinY(frame));
    // Two edges can lie up to twice the pixel limit apart, so the difference needs its own clamp;
    // a negative one becomes an empty side.
    return QRect(left, top, std::clamp(toPixel(NSMaxX(frame)) - left, 0, QWIDGETSIZE_MAX),
                 std::clamp(toPixel(NSMaxY(frame)) - top, 0, QWIDGETSIZE_MAX));
}

void setFrame(QWidget& view, NSRect frame)
{
    view.setGeometry(pixelRect(frame));
}

NSSize sizeOf(NSRect r)
{
    return r.size;
}

// The comparison is exact, with no tolerance: scrollOriginToShow uses it to decide whether
// anything moved.
bool samePoint(NSPoint a, NSPoint b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

// The frames of the child widgets in this view's coordinates, computed afresh by frames() on each
// call and not kept, so they cannot go stale.
struct CDocumentView::Frames {
    NSRect mainClip;
    NSRect datesClip;
    NSRect tasksClip;
    NSRect line;
    NSRect splitter;
    NSRect horizontalScroller;
    NSRect verticalScroller;
    NSRect aboutButton;
};

CDocumentView::CDocumentView(QWidget* parent)
    : QWidget(parent)
    , mHorizontalScroller(new QScrollBar(Qt::Horizontal, this))
    , mVerticalScroller(new QScrollBar(Qt::Vertical, this))
    , mMainGridClipView(new CClipView(this))
    , mDatesGridClipView(new CClipView(this))
    , mTasksGridClipView(new CTasksClipView(this))
    , mMainGridView(new CMainGridView)
    , mDatesGridView(new CDatesGridView)
    , mTasksGridView(new CTasksGridView)
    , mHorizontalSplitterView(new CTintedView(this))
    , mVerticalSplitterView(new CVerticalSplitterView(this))
    , mAboutButton(new CIconButton(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt will not erase the background before painting, so paintEvent has to fill the whole update
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    mMainGridClipView->setObjectName(QStringLiteral("mainGridClip"));
    mDatesGridClipView->setObjectName(QStringLiteral("datesGridClip"));
    mTasksGridClipView->setObjectName(QStringLiteral("tasksGridClip"));
    mMainGridView->setObjectName(QStringLiteral("mainGrid"));
    mDatesGridView->setObjectName(QStringLiteral("datesGrid"));
    mTasksGridView->setObjectName(QStringLiteral("tasksGrid"));
    mMainGridClipView->setDocumentView(mMainGridView);
    mDatesGridClipView->setDocumentView(mDatesGridView);
    mTasksGridClipView->setDocumentView(mTasksGridView);

    mHorizontalSplitterView->setObjectName(QStringLiteral("line"));
    mHorizontalSplitterView->setFillColor(QColor(kLineGray, kLineGray, kLineGray));
    // The splitter lies over the line.
    mVerticalSplitterView->setObjectName(QStringLiteral("splitter"));
    mVerticalSplitterView->raise();
    mVerticalSplitterView->setDraggable(true);
    mVerticalSplitterView->setDragMin(kSplitterDragMin, kSplitterDragMax);
    mVerticalSplitterView->setTarget(this);
    // The flush is direct here so that the grids follow the mouse during the drag instead of
    // waiting for the queued call.
    mVerticalSplitterView->setDragMessage([this](float x) {
        setVerticalSplitter(x);
        update();
        flushGridLayout();
    });
    mVerticalSplitterView->setDoubleClickMessage([this] {
        setVerticalSplitterToIdeal();
        update();
        flushGridLayout();
    });

    for (QScrollBar* scroller : {mHorizontalScroller, mVerticalScroller}) {
        scroller->setFocusPolicy(Qt::NoFocus);
        // Lets eventFilter take wheel events before the scroller handles them itself.
        scroller->installEventFilter(this);
        // actionTriggered comes from slider actions and not from setValue, so applyScrollers can
        // write positions without starting another scroll.
        connect(scroller, &QAbstractSlider::actionTriggered, this,
                [this, scroller](int action) { scrollerActionTriggered(scroller, action); });
    }
    mHorizontalScroller->setObjectName(QStringLiteral("horizontalScroller"));
    mVerticalScroller->setObjectName(QStringLiteral("verticalScroller"));

    mAboutButton->setObjectName(QStringLiteral("aboutButton"));
    mAboutButton->setIcon(QApplication::windowIcon());
    mAboutButton->setIconSize(QSize(static_cast<int>(kAboutButtonSide), static_cast<int>(kAboutButtonSide)));
    connect(mAboutButton, &QAbstractButton::clicked, this, [] {
        if (CAppController* application = CAppController::appController())
            application->orderFrontAboutPanel();
    });
    // Raising the splitter above put it over this button, although the button was created later;
    // this puts the button back on top.
    mAboutButton->raise();

    // The null sender accepts the notification from any object, unlike the grid size observer,
    // which is tied to one model.
    mMarkerObserver = platform::NotificationCenter::defaultCenter().addObserver(
        CompletionMarkerChangedNotification, nullptr, [this](const platform::Notification&) {
            update();
            for (QWidget* grid : {static_cast<QWidget*>(mMainGridView), static_cast<QWidget*>(mDatesGridView),
                                  static_cast<QWidget*>(mTasksGridView)})
                grid->update();
        });
    // Applied at once rather than queued, so the children have frames before the event loop runs.
    applyGeometry();
    applyScrollers();
}

CDocumentView::~CDocumentView() = default;

// Accepts null, which leaves the view without a grid size observer. It does not recompute the grid
// size itself; that happens in gridSizeChanged or setMainGridSize.
void CDocumentView::setController(CDocumentWindowController* controller)
{
    mController = controller;
    // The old observer goes first, so a change in the previous model no longer resizes this view.
    mGridSizeObserver.reset();
    mMainGridView->setController(controller);
    mDatesGridView->setController(controller);
    mTasksGridView->setController(controller);
    if (controller)
        mGridSizeObserver = platform::NotificationCenter::defaultCenter().addObserver(
            GridSizeChangedNotification, &controller->model(),
            [this](const platform::Notification&) { gridSizeChanged(); });
}

bool CDocumentView::isBusy() const
{
    return mTasksGridView->isRenaming();
}

void CDocumentView::abortRename()
{
    mTasksGridView->abortRename();
}

void CDocumentView::finishRename()
{
    mTasksGridView->finishRename();
}

void CDocumentView::initiateRenameForSelectedRow()
{
    mTasksGridView->initiateRenameForSelectedRow();
}

// Redraws.

void CDocumentView::setMainGridViewNeedsDisplay()
{
    mMainGridView->update();
}

void CDocumentView::setContentNeedsDisplayForRowColumn(unsigned row, unsigned column)
{
    // If either index is missing nothing is redrawn, not even the row or column that is known.
    if (row == trevance::kNoUnsignedIndex || column == trevance::kNoUnsignedIndex)
        return;
    mMainGridView->setRectNeedsDisplayForRowColumn(row, column);
    mDatesGridView->setRectNeedsDisplayForColumn(column);
    mTasksGridView->setRectNeedsDisplayForRow(row);
}

// The old cell comes from the caller and the new one is read from the controller, so call this
// after the controller's selection has changed. Both cells are redrawn: one loses its highlight
// and the other gains it.
void CDocumentView::cellSelectionChangedWithOldRowOldColumn(unsigned oldRow, unsigned oldColumn)
{
    setContentNeedsDisplayForRowColumn(oldRow, oldColumn);
    if (mController)
        setContentNeedsDisplayForRowColumn(trevance::unsignedIndex(mController->selectedCellRow()),
                                           trevance::unsignedIndex(mController->selectedCellColumn()));
}

// The task column's row is redrawn along with the main grid's, in contrast to
// taskNameChangedForRow, which leaves the main grid alone.
void CDocumentView::mainGridChangedInRow(unsigned row)
{
    mMainGridView->setRectNeedsDisplayForRow(row);
    mTasksGridView->setRectNeedsDisplayForRow(row);
}

void CDocumentView::taskNameChangedForRow(unsigned row)
{
    mTasksGridView->setRectNeedsDisplayForRow(row);
}

void CDocumentView::rowSelectionChanged()
{
    mTasksGridView->update();
}

// Runs when the window gains or loses activation and redraws just the parts that show the
// selection. A selected cell takes precedence over selected rows.
void CDocumentView::updateForKeyChange()
{
    if (!mController)
        return;
    if (mController->cellSelected())
        setContentNeedsDisplayForRowColumn(trevance::unsignedIndex(mController->selectedCellRow()),
                                           trevance::unsignedIndex(mController->selectedCellColumn()));
    else if (mController->rowsSelected())
        mTasksGridView->update();
}

// The kept geometry.

float CDocumentView::scrollerWidth() const
{
    // Asked from the style on each call, so a style with another scroll bar extent takes effect at
    // the next layout.
    return static_cast<float>(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mVerticalScroller));
}

// Splits the view into the content area and the two scroller strips. With a width of 800, a
// scroller of 16, a task column of 200 and a splitter of 5, the content is 784 wide and the main
// grid gets 784 - 205 = 579. In a view too small for this the main area shrinks to zero, while the
// task column and the date row keep their sizes.
CDocumentView::Frames CDocumentView::frames() const
{
    const float sw = scrollerWidth();
    const float width = static_cast<float>(this->width());
    const float height = static_cast<float>(this->height());
    // The area left of the vertical scroller and above the horizontal one.
    const float contentWidth = std::max(0.0f, width - sw);
    const float contentHeight = std::max(0.0f, height - sw);
    const float left = mTaskColumnWidth + kSplitterWidth;
    const float top = mDateRowHeight + kLineHeight;
    const float mainWidth = std::max(0.0f, contentWidth - left);
    const float mainHeight = std::max(0.0f, contentHeight - top);
    Frames f;
    f.mainClip = NSMakeRect(left, top, mainWidth, mainHeight);
    f.datesClip = NSMakeRect(left, 0, mainWidth, mDateRowHeight);
    f.tasksClip = NSMakeRect(0, top, mTaskColumnWidth, mainHeight);
    f.line = NSMakeRect(0, mDateRowHeight, contentWidth, kLineHeight);
    // Spans the full content height and so crosses the line below the date row, which is why the
    // splitter is raised in the constructor.
    f.splitter = NSMakeRect(mTaskColumnWidth, 0, kSplitterWidth, contentHeight);
    f.horizontalScroller = NSMakeRect(0, height - sw, contentWidth, sw);
    f.verticalScroller = NSMakeRect(width - sw, 0, sw, contentHeight);
    f.aboutButton = NSMakeRect(kAboutButtonInset, kAboutButtonInset, kAboutButtonSide, kAboutButtonSide);
    return f;
}

NSRect CDocumentView::mainGridClipFrame() const
{
    return frames().mainClip;
}

NSRect CDocumentView::datesGridClipFrame() const
{
    return frames().datesClip;
}

NSRect CDocumentView::tasksGridClipFrame() const
{
    return frames().tasksClip;
}

NSSize CDocumentView::datesGridSize() const
{
    // The height equals that of the clip, so the date row has nothing to scroll vertically; the
    // width is the main grid's, which keeps the columns aligned.
    return NSMakeSize(mMainGridSize.width, mDateRowHeight);
}

NSSize CDocumentView::tasksGridSize() const
{
    // The lower bound keeps the task column's grid from collapsing with a small main grid. While
    // it applies, the two grids have different heights and their vertical origins are constrained
    // separately.
    return NSMakeSize(mTaskColumnWidth, std::max(mMainGridSize.height, kLeastTasksGridHeight));
}

NSRect CDocumentView::mainGridVisibleRect() const
{
    // Uses the kept origin and sizes rather than the widgets, so a caller may scroll and read the
    // new rectangle before any flush.
    return CClipView::visibleRect(mMainOrigin, sizeOf(frames().mainClip), mMainGridSize);
}

NSRect CDocumentView::datesGridVisibleRect() const
{
    return CClipView::visibleRect(mDatesOrigin, sizeOf(frames().datesClip), datesGridSize());
}

NSRect CDocumentView::tasksGridVisibleRect() const
{
    return CClipView::visibleRect(mTasksOrigin, sizeOf(frames().tasksClip), tasksGridSize());
}

// Must follow every change of the view's size, a splitter or the main grid, because an origin that
// was valid before may now lie beyond the end. It marks nothing as pending; the callers do that.
void CDocumentView::constrainOrigins()
{
    const Frames f = frames();
    mMainOrigin = CClipView::constrainedScrollPoint(mMainOrigin, sizeOf(f.mainClip), mMainGridSize);
    mDatesOrigin = CClipView::constrainedScrollPoint(mDatesOrigin, sizeOf(f.datesClip), datesGridSize());
    mTasksOrigin = CClipView::constrainedScrollPoint(mTasksOrigin, sizeOf(f.tasksClip), tasksGridSize());
}

// Moves one grid only. Callers must move the task column for a vertical change and the date row
// for a horizontal one, or the grids drift apart.
void CDocumentView::scrollMainTo(NSPoint point)
{
    mMainOrigin = CClipView::constrainedScrollPoint(point, sizeOf(frames().mainClip), mMainGridSize);
    setGeometryNeedsApplying();
}

void CDocumentView::scrollDatesTo(NSPoint point)
{
    mDatesOrigin = CClipView::constrainedScrollPoint(point, sizeOf(frames().datesClip), datesGridSize());
    setGeometryNeedsApplying();
}

void CDocumentView::scrollTasksTo(NSPoint point)
{
    mTasksOrigin = CClipView::constrainedScrollPoint(point, sizeOf(frames().tasksClip), tasksGridSize());
    setGeometryNeedsApplying();
}

// Changes the origin in place and returns true only if it really moved. The result is compared
// after constraining, so a rectangle that cannot be brought further into view counts as no move.
// The caller then schedules the geometry and moves the other grids.
bool CDocumentView::scrollOriginToShow(NSPoint& origin, NSRect rect, NSSize clipSize, NSSize gridSize)
{
    const NSPoint moved =
        CClipView::constrainedScrollPoint(CClipView::originShowingRect(origin, clipSize, rect), clipSize, gridSize);
    if (samePoint(moved, origin))
        return false;
    origin = moved;
    return true;
}

// Splitters and sizes.

void CDocumentView::setVerticalSplitter(float x)
{
    // A non-finite width is dropped and the last good one stays, since infinity would spread into
    // every frame derived from it.
    if (!std::isfinite(x))
        return;
    mTaskColumnWidth = std::max(0.0f, x);
    // The main clip's size depends on this width, so the origins are constrained before the
    // geometry is applied.
    constrainOrigins();
    setGeometryNeedsApplying();
    updateScrollers();
}

void CDocumentView::setHorizontalSplitter(float y)
{
    if (!std::isfinite(y))
        return;
    mDateRowHeight = std::max(0.0f, y);
    constrainOrigins();
    setGeometryNeedsApplying();
    updateScrollers();
}

void CDocumentView::setVerticalSplitterToIdeal()
{
    setVerticalSplitter(mTasksGridView->idealWidth());
}

void CDocumentView::setHorizontalSplitterToIdeal()
{
    // The ideal height is 0 until it has been measured with a model, which closes the date row.
    setHorizontalSplitter(mDatesGridView->idealHeight());
}

void CDocumentView::setMainGridSize(NSSize size)
{
    // Each side is at least 1, and NaN or infinity also becomes 1. setScrollerState divides by
    // these lengths, so an empty model must not leave a zero here.
    const auto atLeastOne = [](float v) { return std::isfinite(v) ? std::max(v, 1.0f) : 1.0f; };
    mMainGridSize = NSMakeSize(atLeastOne(size.width), atLeastOne(size.height));
    constrainOrigins();
    setGeometryNeedsApplying();
    mMainGridView->update();
    mDatesGridView->update();
    mTasksGridView->update();
    updateScrollers();
}

void CDocumentView::gridSizeChanged()
{
    setMainGridSize(NSMakeSize(mMainGridView->widthForColumns(), mMainGridView->heightForRows()));
}

// Ignores the proposed frame. The height fits every row and the width fits kIdealColumns columns,
// and neither goes below the window's minimum size.
NSSize CDocumentView::idealWindowSizeForDefaultFrame(const NSRect&)
{
    // What the window's geometry holds besides this view (a menu bar, margins); the zoom sets
    // the geometry, so the system's frame decoration is not part of it.
    QWidget* shown = window();
    NSSize decoration{0, 0};
    // A window not shown yet lays out its content first (which sends no events).
    if (shown != this && !shown->isVisible() && shown->layout())
        shown->layout()->activate();
    // A window of 820 by 660 holding a view of 800 by 600 gives 20 by 60. If this view is itself
    // the window, the decoration stays zero.
    if (shown != this)
        decoration =
            NSMakeSize(static_cast<float>(shown->width() - width()), static_cast<float>(shown->height() - height()));
    const float sw = scrollerWidth();
    const float rows = mController ? static_cast<float>(mController->model().rowCount()) : 0.0f;
    const float height = decoration.height + mDateRowHeight + kLineHeight + rows * CGridView::rowHeight() + sw;
    const float width = decoration.width + mTaskColumnWidth + kSplitterWidth
        + static_cast<float>(kIdealColumns) * CGridView::columnWidth() + sw;
    const QSize least = shown->minimumSize();
    return NSMakeSize(std::max(width, static_cast<float>(least.width())),
                      std::max(height, static_cast<float>(least.height())));
}

// Scrolling.

int CDocumentView::rowsForWheelDelta(double deltaY)
{
    // One notch up (1.0) gives -0.5, which rounds away from zero to -1 row; two notches also give
    // -1, and three give -2. A quarter notch gives 0, so very small turns do not scroll.
    return static_cast<int>(std::lround(-deltaY * 0.5));
}

// A purely vertical scroll: the main grid keeps its x, and the date row is not touched.
void CDocumentView::scrollToY(float y)
{
    const NSRect visible = mainGridVisibleRect();
    scrollTasksTo(NSMakePoint(0, y));
    scrollMainTo(NSMakePoint(visible.origin.x, y));
    updateScrollers();
}

void CDocumentView::scrollRows(int rows)
{
    // Without a controller the count is 0.
    const unsigned count = mController ? mController->model().rowCount() : 0;
    const NSRect visible = tasksGridVisibleRect();
    scrollToY(static_cast<float>(
        kelmora::scroll_position(rows, count, CGridView::rowHeight(), visible.origin.y, NSMaxY(visible))));
}

// Both x and y are taken before anything moves. The main grid and the date row share the clip
// width and the grid width, so the same x is constrained to the same value and the columns stay
// aligned.
void CDocumentView::scrollOffset(NSPoint offset)
{
    const NSRect visible = mainGridVisibleRect();
    const float y = visible.origin.y + offset.y;
    const float x = visible.origin.x + offset.x;
    scrollTasksTo(NSMakePoint(0, y));
    scrollMainTo(NSMakePoint(x, y));
    scrollDatesTo(NSMakePoint(x, 0));
    updateScrollers();
}

// Before the view is shown its size is provisional, so a reveal computed now may be wrong. The
// call is kept for showEvent, and the origins are saved once, ahead of the first recorded reveal.
// Callers must therefore call this before they move anything.
void CDocumentView::rememberBeforeShow(std::function<void()> reveal)
{
    if (isVisible())
        return;
    if (mRevealsBeforeShow.empty()) {
        mOriginsBeforeReveals[0] = mMainOrigin;
        mOriginsBeforeReveals[1] = mDatesOrigin;
        mOriginsBeforeReveals[2] = mTasksOrigin;
    }
    mRevealsBeforeShow.push_back(std::move(reveal));
}

// The order main, dates, tasks must match the one in rememberBeforeShow.
void CDocumentView::restoreOriginsBeforeReveals()
{
    mMainOrigin = mOriginsBeforeReveals[0];
    mDatesOrigin = mOriginsBeforeReveals[1];
    mTasksOrigin = mOriginsBeforeReveals[2];
}

void CDocumentView::revealRow(unsigned row)
{
    if (!mController || row >= mController->model().rowCount())
        return;
    // Comes after the range check, so only valid rows are recorded. During the replay the view is
    // already visible and nothing is recorded again; the check above then runs against the model
    // as it is at that time.
    rememberBeforeShow([this, row] { revealRow(row); });
    const NSRect rect =
        NSMakeRect(0, static_cast<float>(row) * CGridView::rowHeight(), mTaskColumnWidth, CGridView::rowHeight());
    // The task column leads here and the main grid follows its new y. If the row is already in
    // view, neither moves.
    if (scrollOriginToShow(mTasksOrigin, rect, sizeOf(frames().tasksClip), tasksGridSize())) {
        setGeometryNeedsApplying();
        scrollMainTo(NSMakePoint(mainGridVisibleRect().origin.x, tasksGridVisibleRect().origin.y));
    }
    updateScrollers();
}

void CDocumentView::revealRowColumn(unsigned row, unsigned column)
{
    if (!mController || row >= mController->model().rowCount() || column >= mController->model().columnCount())
        return;
    rememberBeforeShow([this, row, column] { revealRowColumn(row, column); });
    const NSRect cell =
        NSMakeRect(static_cast<float>(column) * CGridView::columnWidth(),
                   static_cast<float>(row) * CGridView::rowHeight(), CGridView::columnWidth(), CGridView::rowHeight());
    // The main grid leads, since it alone scrolls both ways; the other two then take their y or x
    // from its constrained position.
    if (scrollOriginToShow(mMainOrigin, cell, sizeOf(frames().mainClip), mMainGridSize)) {
        setGeometryNeedsApplying();
        const NSRect visible = mainGridVisibleRect();
        scrollTasksTo(NSMakePoint(0, visible.origin.y));
        scrollDatesTo(NSMakePoint(visible.origin.x, 0));
    }
    updateScrollers();
}

void CDocumentView::revealColumn(unsigned column)
{
    if (!mController || column >= mController->model().columnCount())
        return;
    rememberBeforeShow([this, column] { revealColumn(column); });
    revealColumnRect(
        NSMakeRect(static_cast<float>(column) * CGridView::columnWidth(), 0, CGridView::columnWidth(), mDateRowHeight));
}

void CDocumentView::revealColumnRect(NSRect rect)
{
    // The date row leads and the main grid copies its x while keeping its own y; the task column
    // needs no horizontal move.
    if (scrollOriginToShow(mDatesOrigin, rect, sizeOf(frames().datesClip), datesGridSize())) {
        setGeometryNeedsApplying();
        scrollMainTo(NSMakePoint(datesGridVisibleRect().origin.x, mainGridVisibleRect().origin.y));
    }
    updateScrollers();
}

// Jumps so that the column stands about two thirds across the view, rather than scrolling the
// least distance as revealColumn does.
void CDocumentView::displayColumn(unsigned column)
{
    if (!mController || column >= mController->model().columnCount())
        return;
    // A new jump replaces the reveals before it.
    if (!isVisible() && !mRevealsBeforeShow.empty()) {
        mRevealsBeforeShow.clear();
        // The discarded reveals have already moved the origins, so these go back first;
        // rememberBeforeShow then saves the same starting point for this jump.
        restoreOriginsBeforeReveals();
    }
    rememberBeforeShow([this, column] { displayColumn(column); });
    const float cw = CGridView::columnWidth();
    const float visibleWidth = mainGridVisibleRect().size.width;
    const auto shown = static_cast<int>(visibleWidth / cw);
    // Multiplying first keeps the integer division useful. With columns 30 wide and 310 visible,
    // 10 fit and 6 go before the target, so column 50 asks for a rectangle starting at 1500 - 180
    // = 1320.
    const int before = shown * 2 / 3;
    // The rectangle is as wide as the visible part, so showing it fixes the left edge. Near the
    // first columns its x is negative, and the constraint in scrollOriginToShow deals with that.
    revealColumnRect(
        NSMakeRect(static_cast<float>(column) * cw - static_cast<float>(before) * cw, 0, visibleWidth, mDateRowHeight));
}

void CDocumentView::updateScrollers()
{
    setScrollersNeedUpdating();
}

void CDocumentView::setScrollerState(QScrollBar* scroller, float visibleOrigin, float visibleLength, float gridLength)
{
    const float proportion = visibleLength / gridLength;
    // Written as a negation so that a NaN proportion also takes this branch and disables the
    // scroller, just as a fully visible grid does.
    if (!(proportion < 1.0f)) {
        scroller->setRange(0, 0);
        scroller->setEnabled(false);
        return;
    }
    // The range is the hidden length: a grid of 1000 with 300 visible scrolls from 0 to 700. It
    // must be set before the value, because QScrollBar clamps a value to its current range.
    scroller->setRange(0, toPixel(gridLength - visibleLength));
    scroller->setPageStep(std::max(1, toPixel(visibleLength)));
    scroller->setSingleStep(static_cast<int>(CGridView::rowHeight()));
    scroller->setValue(toPixel(visibleOrigin));
    scroller->setEnabled(true);
}

void CDocumentView::applyScrollers()
{
    const NSRect visible = mainGridVisibleRect();
    setScrollerState(mHorizontalScroller, visible.origin.x, visible.size.width, mMainGridSize.width);
    setScrollerState(mVerticalScroller, visible.origin.y, visible.size.height, mMainGridSize.height);
}

// Turns a scroller action into a new origin for the main grid. The scales select the axis: the
// caller passes 1 for the one that moves and 0 for the other, whose step count then becomes 0.
// Paging and stepping go by whole columns and rows through scroll_position, while the knob maps
// its position directly.
void CDocumentView::actionForScroller([[maybe_unused]] QScrollBar* scroller, ScrollerPart part, float hScale,
                                      float vScale)
{
    const int h = static_cast<int>(hScale);
    const int v = static_cast<int>(vScale);
    const NSRect visible = mainGridVisibleRect();
    const double cw = CGridView::columnWidth();
    const double rh = CGridView::rowHeight();
    const unsigned columns = mController ? mController->model().columnCount() : 0;
    const unsigned rows = mController ? mController->model().rowCount() : 0;
    const auto across = [&](int delta) {
        return kelmora::scroll_position(delta, columns, cw, visible.origin.x, NSMaxX(visible));
    };
    const auto down = [&](int delta) {
        return kelmora::scroll_position(delta, rows, rh, visible.origin.y, NSMaxY(visible));
    };
    // Truncated to whole columns: 310 visible points with columns of 30 make a page of 10.
    const int pageColumns = static_cast<int>(visible.size.width / cw);
    const int pageRows = static_cast<int>(visible.size.height / rh);
    // The scroller's float value times the hidden length, in whole points.
    const auto knob = [](const QScrollBar* bar, float hidden) {
        if (bar->maximum() <= 0 || hidden <= 0)
            return 0.0;
        // Scaling by the maximum matters when the bar's range is out of date. Position 50 of 100
        // with 200 points hidden gives 100; with a current range the result is the slider position
        // itself.
        return std::trunc(static_cast<double>(bar->sliderPosition()) * toPixel(hidden) / bar->maximum());
    };
    NSPoint point = mMainOrigin;
    bool steps = true;
    switch (part) {
    case ScrollerPart::PageUp:
        point = NSMakePoint(static_cast<float>(across(-pageColumns * h)), static_cast<float>(down(-pageRows * v)));
        break;
    case ScrollerPart::PageDown:
        point = NSMakePoint(static_cast<float>(across(pageColumns * h)), static_cast<float>(down(pageRows * v)));
        break;
    case ScrollerPart::LineUp:
        point = NSMakePoint(static_cast<float>(across(-h)), static_cast<float>(down(-v)));
        break;
    case ScrollerPart::LineDown:
        point = NSMakePoint(static_cast<float>(across(h)), static_cast<float>(down(v)));
        break;
    case ScrollerPart::Knob:
    case ScrollerPart::KnobSlot:
        point = NSMakePoint(static_cast<float>(knob(mHorizontalScroller, mMainGridSize.width - visible.size.width)),
                            static_cast<float>(knob(mVerticalScroller, mMainGridSize.height - visible.size.height)));
        // The bar already stands where the user put it, so the knob cases do not ask for it to be
        // rewritten from the origin.
        steps = false;
        break;
    }
    scrollToPointFromScrollers(point);
    if (steps)
        updateScrollers();
}

void CDocumentView::scrollToPointFromScrollers(NSPoint point)
{
    scrollMainTo(point);
    scrollDatesTo(NSMakePoint(point.x, 0));
    scrollTasksTo(NSMakePoint(0, point.y));
}

// Reduces Qt's slider actions to scroller parts. Moves to the minimum or maximum become KnobSlot,
// which reads the position Qt has already set; other actions are ignored.
void CDocumentView::scrollerActionTriggered(QScrollBar* scroller, int action)
{
    ScrollerPart part = ScrollerPart::Knob;
    switch (action) {
    case QAbstractSlider::SliderPageStepSub:
        part = ScrollerPart::PageUp;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        part = ScrollerPart::PageDown;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        part = ScrollerPart::LineUp;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        part = ScrollerPart::LineDown;
        break;
    case QAbstractSlider::SliderMove:
        part = ScrollerPart::Knob;
        break;
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
        part = ScrollerPart::KnobSlot;
        break;
    default:
        return;
    }
    const bool horizontal = scroller == mHorizontalScroller;
    actionForScroller(scroller, part, horizontal ? 1.0f : 0.0f, horizontal ? 0.0f : 1.0f);
    // Qt sets the bar's value from its slider position once this signal returns. Flushing now lets
    // applyScrollers replace that position first, so a step ends on the kept origin and not on
    // Qt's own step.
    flushGridLayout();
}

// Applying the kept geometry.

void CDocumentView::setGeometryNeedsApplying()
{
    mGeometryPending = true;
    scheduleFlush();
}

void CDocumentView::setScrollersNeedUpdating()
{
    mScrollersPending = true;
    scheduleFlush();
}

// Many changes in one pass of the event loop share a single queued flush. Qt drops the queued call
// if the view is destroyed first.
void CDocumentView::scheduleFlush()
{
    if (mFlushScheduled)
        return;
    mFlushScheduled = true;
    QMetaObject::invokeMethod(this, &CDocumentView::flushGridLayout, Qt::QueuedConnection);
}

void CDocumentView::flushGridLayout()
{
    // The flags are cleared before the work, so a change made while applying can schedule a new
    // flush. A queued call that arrives after a direct flush finds nothing pending and does
    // nothing.
    mFlushScheduled = false;
    if (mGeometryPending) {
        mGeometryPending = false;
        applyGeometry();
    }
    if (mScrollersPending) {
        mScrollersPending = false;
        applyScrollers();
    }
}

void CDocumentView::applyGeometry()
{
    const Frames f = frames();
    setFrame(*mMainGridClipView, f.mainClip);
    setFrame(*mDatesGridClipView, f.datesClip);
    setFrame(*mTasksGridClipView, f.tasksClip);
    setFrame(*mHorizontalSplitterView, f.line);
    setFrame(*mVerticalSplitterView, f.splitter);
    setFrame(*mHorizontalScroller, f.horizontalScroller);
    setFrame(*mVerticalScroller, f.verticalScroller);
    setFrame(*mAboutButton, f.aboutButton);
    mMainGridView->resize(pixelRect(NSRect{{0, 0}, mMainGridSize}).size());
    mDatesGridView->resize(pixelRect(NSRect{{0, 0}, datesGridSize()}).size());
    mTasksGridView->resize(pixelRect(NSRect{{0, 0}, tasksGridSize()}).size());
    // The clips are scrolled last, when both they and their grids have the new sizes.
    mMainGridClipView->scrollToPoint(mMainOrigin);
    mDatesGridClipView->scrollToPoint(mDatesOrigin);
    mTasksGridClipView->scrollToPoint(mTasksOrigin);
}

// Events.

void CDocumentView::makeMainViewFirstResponder()
{
    mMainGridView->setFocus(Qt::OtherFocusReason);
}

void CDocumentView::makeTasksViewFirstResponder()
{
    mTasksGridView->setFocus(Qt::OtherFocusReason);
}

bool CDocumentView::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        updateForKeyChange();
    return QWidget::event(event);
}

// Returning true consumes the wheel event, so the scroller does not also move by itself.
bool CDocumentView::eventFilter(QObject* watched, QEvent* event)
{
    // A wheel over a scroller scrolls the grids as anywhere else in the view.
    if (event->type() == QEvent::Wheel && (watched == mHorizontalScroller || watched == mVerticalScroller)) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Smooth offsets scroll by points in both directions, negated because the offset is opposite to
// the move of the origin. Other wheels scroll by rows: Qt reports 120 per notch, so the division
// yields notches for rowsForWheelDelta.
void CDocumentView::wheelEvent(QWheelEvent* event)
{
    NSPoint offset;
    if (SmoothScrollEventOffset(*event, &offset))
        scrollOffset(NSMakePoint(-offset.x, -offset.y));
    else
        scrollRows(rowsForWheelDelta(event->angleDelta().y() / 120.0));
    flushGridLayout();
    event->accept();
}

void CDocumentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    constrainOrigins();
    // The flags are set directly because the flush follows at once; going through the setters
    // would only queue a second one.
    mGeometryPending = true;
    mScrollersPending = true;
    flushGridLayout();
}

// Replays the recorded reveals against the final size. The order matters: the origins return to
// where they were before the first reveal, are constrained to the new size, and only then do the
// reveals run in the order they were made.
void CDocumentView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Now with the size the window's layout gave the view.
    const std::vector<std::function<void()>> reveals = std::move(mRevealsBeforeShow);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    mRevealsBeforeShow.clear();
    if (!reveals.empty())
        restoreOriginsBeforeReveals();
    constrainOrigins();
    for (const auto& reveal : reveals)
        reveal();
    mGeometryPending = true;
    mScrollersPending = true;
    flushGridLayout();
}

void CDocumentView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
}

// Reached for a press on the view itself or one that a child left unhandled. A left click clears
// the selection, and the event is accepted for any button so that it does not go on to the parent.
void CDocumentView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && mController)
        mController->clearSelection();
    event->accept();
}

void CDocumentView::keyPressEvent(QKeyEvent* event)
{
    if (!mController) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Shift matters only to the row selection; with a cell selected, Up and Down move the cell
    // regardless of it.
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Up:
        if (mController->cellSelected())
            mController->moveCellSelectionUp();
        else if (extend)
            mController->extendRowSelectionUp();
        else
            mController->moveRowSelectionUp();
        break;
    case Qt::Key_Down:
        if (mController->cellSelected())
            mController->moveCellSelectionDown();
        else if (extend)
            mController->extendRowSelectionDown();
        else
            mController->moveRowSelectionDown();
        break;
    case Qt::Key_Left:
        // Left and Right go to the cell selection without asking whether a cell is selected; the
        // controller handles that case.
        mController->moveCellSelectionLeft();
        break;
    case Qt::Key_Right:
        mController->moveCellSelectionRight();
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // Sent as an action through the responder chain, starting from this view, instead of
        // calling the controller directly.
        platform::ResponderChain::sendAction(platform::StandardActions::deleteSelection, this);
        break;
    default:
        // Returns before the accept below, so a key that is not handled here can still reach the
        // parent widget.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
