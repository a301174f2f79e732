/*
 * Lays out two stacked widgets with a splitter bar between them, working in y-up float frames that
 * are converted to Qt's y-down pixel geometry. The splitter's frame holds the division: both views
 * are derived from its edges, so a drag or a programmatic move sets its y and then lays out the
 * views. mLaidOutSize records the widget size the children were last placed for. Anything that
 * reads or writes child frames must first let followSize() carry them over to the current size, or
 * they are flipped against the wrong height.
 */
#include "kelmora_kit/controls/CHorizontalSplitView.h"

#include "kelmora_kit/cocoa/geometry/Alignment.h"
#include "kelmora_kit/cocoa/geometry/GeometryUtils.h"
#include "kelmora_kit/controls/CHorizontalSplitterView.h"
#include "platform/nib/NibClassRegistry.h"
#include "platform/notifications/NotificationCenter.h"

#include <QResizeEvent>

#include <cmath>

namespace {

const platform::NibClassRegistration<CHorizontalSplitView> sRegistration;

// Infinities and NaN become 0, while large finite values are clamped, so the conversion to int
// cannot overflow.
int toPixel(float v)
{
    constexpr float kLimit = 1 << 24;
    return std::isfinite(v) ? static_cast<int>(std::lround(std::fmax(-kLimit, std::fmin(v, kLimit)))) : 0;
}

// The y-down rectangle of a y-up frame, each edge rounded, so that frames that meet still meet.
QRect pixelRect(NSRect frame, NSRect bounds)
{
    const NSRect flipped = FlipRectRelativeToRect(frame, bounds);
    // Width and height come from the rounded edges. A top of 10.4 and a height of 10.4 give edges
    // 10 and 21, so a neighbour starting at 20.8 also lands on 21; rounding the height alone would
    // end at 20 and leave a gap.
    const int left = toPixel(NSMinX(flipped));
    const int top = toPixel(NSMinY(flipped));
    return QRect(left, top, std::max(0, toPixel(NSMaxX(flipped)) - left), std::max(0, toPixel(NSMaxY(flipped)) - top));
}

// The bounds are a parameter because followSize() has to read geometry against the previous size,
// not the current one.
NSRect unflippedFrame(const QRect& geometry, NSRect bounds)
{
    return FlipRectRelativeToRect(NSMakeRect(static_cast<float>(geometry.x()), static_cast<float>(geometry.y()),
                                             static_cast<float>(geometry.width()),
                                             static_cast<float>(geometry.height())),
                                  bounds);
}

} // namespace

CHorizontalSplitView::CHorizontalSplitView(QWidget* parent) : QWidget(parent)
{
}

CHorizontalSplitView::~CHorizontalSplitView() = default;

NSRect CHorizontalSplitView::bounds() const
{
    return NSMakeRect(0, 0, static_cast<float>(width()), static_cast<float>(height()));
}

NSRect CHorizontalSplitView::frameOfSubview(const QWidget* view) const
{
    return view ? unflippedFrame(view->geometry(), bounds()) : NSZeroRect;
}

// Records the current size even for a null view. Placing one child therefore marks the whole
// layout as up to date, which is why callers run followSize() first.
void CHorizontalSplitView::setFrameOfSubview(QWidget* view, NSRect frame)
{
    if (view)
        view->setGeometry(pixelRect(frame, bounds()));
    mLaidOutSize = size();
}

void CHorizontalSplitView::awakeFromNib()
{
    // A repeated call keeps the existing splitter.
    if (mSplitterView)
        return;
    const NSRect frame = AlignRectToRect(
        NSMakeRect(bounds().origin.x, bounds().origin.y, bounds().size.width, sSplitterHeight), bounds(), VAlignCenter);
    mSplitterView = new CHorizontalSplitterView(this);
    setFrameOfSubview(mSplitterView, frame);
    mSplitterView->setTarget(this);
    mSplitterView->setDragMessage([this](float coord) { splitterDraggedToCoord(coord); });
    mSplitterView->show();
    // These calls need the splitter to exist, since each skips it while the pointer is null. The
    // last one replaces the centred y set above and lays out both views.
    setDraggable(true);
    setTopViewMinHeight(sDefaultMinHeight, sDefaultMinHeight);
    moveSplitterToCoord(sInitialSplitterCoord);
}

// Returns false for null, leaving the caller's slot empty.
bool CHorizontalSplitView::adoptView(QWidget* view)
{
    if (!view)
        return false;
    // A view already held in the other slot leaves it, so one widget never fills both.
    if (view == mTopView)
        mTopView.clear();
    if (view == mBottomView)
        mBottomView.clear();
    if (view->parentWidget() != this) {
        // setParent() hides a widget, so it is shown again unless someone hid it explicitly; a
        // widget that was merely never shown also counts as hidden, hence the attribute test.
        const bool hidden = view->isHidden() && view->testAttribute(Qt::WA_WState_ExplicitShowHide);
        view->setParent(this);
        if (!hidden)
            view->show();
    }
    // Keeps the splitter above the views; stackUnder() needs siblings, so this follows the
    // reparenting.
    if (mSplitterView)
        view->stackUnder(mSplitterView);
    return true;
}

// The replaced view is destroyed, also when null is passed to empty the slot. To exchange the two
// views use swapViews(), which deletes neither.
void CHorizontalSplitView::setTopView(QWidget* view)
{
    if (view == mTopView)
        return;
    if (QWidget* old = mTopView.data()) {
        mTopView.clear();
        old->hide();
        old->setParent(nullptr);
        // Deferred deletion lets this be called from one of the old view's own event handlers.
        old->deleteLater();
    }
    if (adoptView(view)) {
        mTopView = view;
        layoutTopFrame();
    }
}

void CHorizontalSplitView::setBottomView(QWidget* view)
{
    if (view == mBottomView)
        return;
    if (QWidget* old = mBottomView.data()) {
        mBottomView.clear();
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    if (adoptView(view)) {
        mBottomView = view;
        layoutBottomFrame();
    }
}

void CHorizontalSplitView::setTopViewMinHeight(unsigned topViewMinHeight, unsigned bottomViewMinHeight)
{
    mTopViewMinHeight = topViewMinHeight;
    mBottomViewMinHeight = bottomViewMinHeight;
    layoutDragRange();
}

void CHorizontalSplitView::setDraggable(bool draggable)
{
    if (mSplitterView)
        mSplitterView->setDraggable(draggable);
}

bool CHorizontalSplitView::isDraggable() const
{
    return mSplitterView && mSplitterView->isDraggable();
}

// The coordinate is the splitter's lower edge above the widget's bottom, and it is not clamped to
// the drag range here. The notification goes out after the layout, so observers see final frames,
// and it is posted even if nothing moved.
void CHorizontalSplitView::moveSplitterToCoord(float c)
{
    followSize();
    if (mSplitterView) {
        NSRect frame = frameOfSubview(mSplitterView);
        frame.origin.y = c;
        setFrameOfSubview(mSplitterView, frame);
    }
    layoutFrames();
    platform::NotificationCenter::defaultCenter().post(HorizontalSplitViewMovedNotification, this);
}

void CHorizontalSplitView::layoutFrames()
{
    layoutTopFrame();
    layoutBottomFrame();
    update();
}

void CHorizontalSplitView::layoutTopFrame()
{
    followSize();
    if (mTopView)
        setFrameOfSubview(mTopView, SetRectMinY(bounds(), NSMaxY(frameOfSubview(mSplitterView))));
}

void CHorizontalSplitView::layoutBottomFrame()
{
    followSize();
    if (mBottomView)
        setFrameOfSubview(mBottomView, SetRectMaxY(bounds(), NSMinY(frameOfSubview(mSplitterView))));
}

void CHorizontalSplitView::layoutDragRange()
{
    if (mSplitterView)
        mSplitterView->setDragMin(static_cast<float>(mTopViewMinHeight),
                                  bounds().size.height - static_cast<float>(mBottomViewMinHeight) - sSplitterHeight);
}

// The splitter keeps its distance from the bottom, so a shrinking height can leave it beyond the
// upper drag limit; it is then pulled back to that limit.
void CHorizontalSplitView::adjustSplitter()
{
    followSize();
    if (mSplitterView && NSMinY(frameOfSubview(mSplitterView)) >= mSplitterView->dragMax())
        moveSplitterToCoord(mSplitterView->dragMax());
}

void CHorizontalSplitView::frameChanged()
{
    // The range depends on the height, so it must be renewed before the splitter is compared with
    // it.
    layoutDragRange();
    adjustSplitter();
}

void CHorizontalSplitView::swapViews()
{
    followSize();
    std::swap(mTopView, mBottomView);
    std::swap(mTopViewMinHeight, mBottomViewMinHeight);
    // Mirroring the splitter lets each view keep its height. With height 300 and a splitter 10
    // high at y 100, the views are 190 and 100 high; the flipped y is 300 - 110 = 190, the new
    // bottom height.
    moveSplitterToCoord(FlipRectRelativeToRect(frameOfSubview(mSplitterView), bounds()).origin.y);
}

void CHorizontalSplitView::followSize()
{
    // The first call has no earlier size to compare with and just records the current one.
    if (!mLaidOutSize.isValid() || mLaidOutSize == size()) {
        mLaidOutSize = size();
        return;
    }
    // The children keep their distance from the bottom edge and follow the width; the top view
    // also takes the change of height.
    const NSRect oldBounds =
        NSMakeRect(0, 0, static_cast<float>(mLaidOutSize.width()), static_cast<float>(mLaidOutSize.height()));
    // Both differences are taken before any child is placed, because setFrameOfSubview()
    // overwrites mLaidOutSize. Going from height 300 to 260 gives dh = -40, so a top view of 190
    // becomes 150 and the bottom view is unchanged.
    const float dw = static_cast<float>(width() - mLaidOutSize.width());
    const float dh = static_cast<float>(height() - mLaidOutSize.height());
    const auto follow = [&](QWidget* view, bool heightSizable) {
        if (!view)
            return;
        NSRect frame = unflippedFrame(view->geometry(), oldBounds);
        frame.size.width += dw;
        if (heightSizable)
            frame.size.height += dh;
        setFrameOfSubview(view, frame);
    };
    follow(mSplitterView, false);
    follow(mTopView, true);
    follow(mBottomView, false);
    mLaidOutSize = size();
}

void CHorizontalSplitView::resizeEvent(QResizeEvent*)
{
    // Must precede frameChanged(), which reads the splitter's frame against the new bounds.
    followSize();
    frameChanged();
}
