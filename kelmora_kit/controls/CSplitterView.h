#pragma once

#include "platform/geometry/NSGeometry.h"
#include "platform/nib/NibObject.h"

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace platform {
class Image;
}

// A thin bar that the user drags to move the boundary between two areas. It moves nothing
// itself: while the left button is dragged it computes the bar's new coordinate, clamps it to the
// drag range and sends it to its target, which lays out the areas and the bar again. A double
// click sends the double-click message.
//
// The splitter is not flipped: its coordinate (the min-X edge of a vertical splitter, the min-Y
// edge of a horizontal one, y growing upwards from the bottom of the parent) and the drag range
// are in the parent's y-up coordinates. A message is sent only while the target lives and the
// message is set. Subclasses give the axis; this class's own axis functions are programming
// errors reported to the platform's assertion handler.
class CSplitterView : public QWidget, public platform::NibObject {
    Q_OBJECT
public:
    using DragMessage = std::function<void(float coord)>;
    using DoubleClickMessage = std::function<void()>;

    explicit CSplitterView(QWidget* parent = nullptr);
    ~CSplitterView() override;

    // Only a draggable splitter follows the mouse, draws its handle and shows its cursor.
    bool isDraggable() const { return mDraggable; }
    void setDraggable(bool draggable);

    void setDragMin(float dragMin, float dragMax);
    float dragMin() const { return mDragMin; }
    float dragMax() const { return mDragMax; }

    // The receiver of the messages; not owned.
    void setTarget(QObject* target) { mTarget = target; }
    QObject* target() const { return mTarget.data(); }
    void setDragMessage(DragMessage message) { mDragMessage = std::move(message); }
    const DragMessage& dragMessage() const { return mDragMessage; }
    void setDoubleClickMessage(DoubleClickMessage message) { mDoubleClickMessage = std::move(message); }
    const DoubleClickMessage& doubleClickMessage() const { return mDoubleClickMessage; }

    // The image "SplitterHandle" of the main bundle, loaded once; empty without that resource.
    static const platform::Image& splitterHandleImage();

    // The component along the splitter's axis of a point in the parent's y-up coordinates.
    virtual float dragCoordFromMousePoint(NSPoint point) const;
    // The same for the first click, in the splitter's own y-up coordinates.
    virtual float dragOffsetFromClickPoint(NSPoint point) const;
    // The cursor over a draggable splitter.
    virtual QCursor splitterCursor() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Sets or clears the cursor for the draggable flag.
    void resetCursorRects();

private:
    // A left press (or the double click that replaces the second one): starts a drag.
    void beginDrag(const QMouseEvent& event);
    // A point of the event in the given widget's y-up coordinates.
    static NSPoint unflippedPoint(const QWidget& widget, QPointF position);

    bool mDraggable = false;
    float mDragMin = 0;
    float mDragMax = 0;
    QPointer<QObject> mTarget;
    DragMessage mDragMessage;
    DoubleClickMessage mDoubleClickMessage;

    // The drag in progress: the click point and the last coordinate sent.
    bool mDragging = false;
    NSPoint mClick;
    std::optional<float> mLastCoord;
    // The press was the second of a double click; its release sends the double-click message.
    bool mDoubleClickPending = false;
};
