/*
 * Turns mouse events on the bar into clamped coordinates and hands them to callbacks. A left press
 * stores the click point; each later move takes the subclass's coordinate for the mouse, subtracts
 * its offset for that click, clamps the result to the drag range and sends it if it changed. The
 * release ends the drag and, after a double click, sends the other message.
 */
#include "kelmora_kit/controls/CSplitterView.h"

#include "kelmora_kit/cocoa/events/CCursorUtils.h"
#include "kelmora_kit/cocoa/geometry/Alignment.h"
#include "platform/bundle/Bundle.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CompositingOperation.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PaintEventContext.h"
#include "platform/services/AssertionHandler.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPalette>

namespace {

platform::Image loadSplitterHandleImage()
{
    const QString path = platform::Bundle::mainBundle().pathForImageResource(QStringLiteral("SplitterHandle"));
    QImage image;
    if (!path.isEmpty()) {
        // The reader of the file's type alone: detecting the type would load every image plugin.
        QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
        reader.setAutoDetectImageFormat(false);
        image = reader.read();
    }
    return image.isNull() ? platform::Image() : platform::Image::imageWithBitmap(platform::Bitmap(image));
}

} // namespace

CSplitterView::CSplitterView(QWidget* parent) : QWidget(parent)
{
    // Qt skips erasing the background, so paintEvent must fill the whole exposed rectangle even
    // when no handle is drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CSplitterView::~CSplitterView() = default;

void CSplitterView::setDraggable(bool draggable)
{
    mDraggable = draggable;
    resetCursorRects();
    update();
}

// Neither moves the bar nor sends a message; the new range applies from the next mouse move.
void CSplitterView::setDragMin(float dragMin, float dragMax)
{
    mDragMin = dragMin;
    mDragMax = dragMax;
}

const platform::Image& CSplitterView::splitterHandleImage()
{
    // Made on first use and kept for the process.
    static const platform::Image* const image = new platform::Image(loadSplitterHandleImage());
    return *image;
}

float CSplitterView::dragCoordFromMousePoint(NSPoint) const
{
    PLATFORM_ASSERT(false, "CSplitterView", QString());
    return 0;
}

float CSplitterView::dragOffsetFromClickPoint(NSPoint) const
{
    PLATFORM_ASSERT(false, "CSplitterView", QString());
    return 0;
}

QCursor CSplitterView::splitterCursor() const
{
    return ArrowCursor();
}

void CSplitterView::resetCursorRects()
{
    if (mDraggable)
        setCursor(splitterCursor());
    else
        unsetCursor();
}

// Qt's y grows downwards: in a widget 300 high, y 180 becomes 120.
NSPoint CSplitterView::unflippedPoint(const QWidget& widget, QPointF position)
{
    return NSMakePoint(static_cast<float>(position.x()), static_cast<float>(widget.height() - position.y()));
}

void CSplitterView::beginDrag(const QMouseEvent& event)
{
    mDragging = false;
    if (event.button() != Qt::LeftButton || !mDraggable)
        return;
    mClick = unflippedPoint(*this, event.position());
    // Forgetting the last coordinate lets the first move of a new drag send even if it lands where
    // the previous drag ended.
    mLastCoord.reset();
    mDragging = true;
}

void CSplitterView::mousePressEvent(QMouseEvent* event)
{
    mDoubleClickPending = false;
    beginDrag(*event);
    event->setAccepted(event->button() == Qt::LeftButton);
}

void CSplitterView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press.
    beginDrag(*event);
    // Set whether or not the bar is draggable, so a fixed bar still sends its double-click
    // message.
    mDoubleClickPending = event->button() == Qt::LeftButton;
    event->setAccepted(mDoubleClickPending);
}

void CSplitterView::mouseMoveEvent(QMouseEvent* event)
{
    if (!mDragging || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    // The receiver may move the bar during the drag, so the mouse is measured in the parent, which
    // gives a steady reference.
    const QWidget* parent = parentWidget();
    const NSPoint point =
        parent ? unflippedPoint(*parent, mapToParent(event->position())) : unflippedPoint(*this, event->position());
    // Subtracting the click offset keeps the grabbed point under the mouse: a horizontal bar
    // grabbed 4 above its bottom edge, with the mouse at 120, gets 116; a range of 50 to 110 makes
    // that 110.
    float coord = dragCoordFromMousePoint(point) - dragOffsetFromClickPoint(mClick);
    if (coord < mDragMin)
        coord = mDragMin;
    // Checked last, so the maximum wins if it is below the minimum.
    if (coord > mDragMax)
        coord = mDragMax;
    if (mLastCoord && *mLastCoord == coord)
        return;
    mLastCoord = coord;
    if (mTarget && mDragMessage)
        mDragMessage(coord);
}

void CSplitterView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Both flags are cleared before the message goes out, because no member may be touched once
    // the receiver has run.
    mDragging = false;
    const bool doubleClick = mDoubleClickPending;
    mDoubleClickPending = false;
    if (doubleClick && mTarget && mDoubleClickMessage) {
        // The receiver may delete this splitter.
        const DoubleClickMessage message = mDoubleClickMessage;
        // Calling the local copy keeps the callable alive while it runs, even if the member is
        // destroyed.
        message();
    }
}

void CSplitterView::paintEvent(QPaintEvent* event)
{
    platform::PaintEventContext context(*this, *event);
    context.painter().fillRect(event->rect(), palette().color(QPalette::Window));
    if (!mDraggable)
        return;
    const platform::Image& handle = splitterHandleImage();
    const NSRect bounds = NSMakeRect(0, 0, static_cast<float>(width()), static_cast<float>(height()));
    const NSRect centred = AlignRectToRect(NSMakeRect(0, 0, handle.size().width, handle.size().height), bounds,
                                           HAlignCenter | VAlignCenter);
    // Upright from its bottom-left corner, which lies at the bottom of the centred rectangle in
    // these y-down coordinates.
    handle.compositeToPoint(NSMakePoint(NSMinX(centred), NSMaxY(centred)), NSCompositeSourceOver);
}
