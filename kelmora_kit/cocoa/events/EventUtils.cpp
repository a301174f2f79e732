/*
 * Classifies Qt mouse, key and wheel events and computes drag, autoscroll and magnet geometry from
 * them. The functions keep no state between calls: for a drag, the caller holds on to the
 * mouse-down event and passes it again with each later event. The press and key tests go through
 * mouseDown and keyDown, which turn null and events of other types into nullptr before any field
 * is read.
 */
#include "kelmora_kit/cocoa/events/EventUtils.h"

#include "kelmora_kit/cocoa/geometry/GeometryUtils.h"
#include "platform/events/ModifierKeys.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool isLeftRelease(const QMouseEvent& e)
{
    return e.type() == QEvent::MouseButtonRelease && e.button() == Qt::LeftButton;
}

// A move event has no causing button, so the held buttons are tested here, where a release is
// recognised by the button that caused it.
bool isLeftDrag(const QMouseEvent& e)
{
    return e.type() == QEvent::MouseMove && e.buttons().testFlag(Qt::LeftButton);
}

// A press of a button, single or double click.
const QMouseEvent* mouseDown(const QEvent* e)
{
    if (!e || (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick))
        return nullptr;
    return dynamic_cast<const QMouseEvent*>(e);
}

const QKeyEvent* keyDown(const QEvent* e)
{
    if (!e || e->type() != QEvent::KeyPress)
        return nullptr;
    return dynamic_cast<const QKeyEvent*>(e);
}

// Back-tab can arrive as its own key, as Tab with Shift, or as the control character 0x19 in the
// text. IsTabEvent rules these out first, so Shift-Tab never counts as a plain Tab.
bool isBacktab(const QKeyEvent& k)
{
    return k.key() == Qt::Key_Backtab || (k.key() == Qt::Key_Tab && k.modifiers().testFlag(Qt::ShiftModifier))
        || k.text() == QString(QChar(0x19));
}

// The fraction is dropped before comparing: with threshold 3, a delta of 2.9 counts as 2 and falls
// short, while -3.2 counts as 3 and reaches it.
bool reachesThreshold(double delta, int threshold)
{
    return std::fabs(std::trunc(delta)) >= threshold;
}

} // namespace

kelmora::DragDetection DetectDrag(const QMouseEvent& mouseDown, const QMouseEvent& current, bool immediate,
                                  int threshold, const QMouseEvent** outEvent)
{
    const QMouseEvent* out = nullptr;
    kelmora::DragDetection result = kelmora::DragDetection::Pending;
    if (isLeftRelease(current)) {
        out = &current;
        result = kelmora::DragDetection::Click;
    } else if (isLeftDrag(current)) {
        if (immediate) {
            out = &mouseDown;
            result = kelmora::DragDetection::Drag;
        } else {
            const QPointF d = mouseDown.scenePosition() - current.scenePosition();
            if (reachesThreshold(d.x(), threshold) || reachesThreshold(d.y(), threshold)) {
                out = &current;
                result = kelmora::DragDetection::Drag;
            }
        }
    }
    // Written for Pending too, so a pointer from an earlier step does not linger. It refers to one
    // of the caller's own events and is valid only as long as that event.
    if (outEvent)
        *outEvent = out;
    return result;
}

bool AutoscrollProportion(float inner, float outer, float v, float* out)
{
    float sign = 1;
    // A band on the minimum side is mirrored so that one formula serves both. With inner 10, outer
    // 0 and v 4 these become -10, 0 and -4; the ratio is 6 / 10 and the result -0.6.
    if (inner > outer) {
        inner = -inner;
        outer = -outer;
        v = -v;
        sign = -1;
    }
    const float span = outer - inner;
    // A band of no width gives NaN, which fails both comparisons below and so counts as outside.
    const float ratio = span != 0 ? (v - inner) / span : std::numeric_limits<float>::quiet_NaN();
    const bool inBand = ratio > 0 && ratio <= 1;
    if (out)
        *out = inBand ? sign * ratio : 0;
    return inBand;
}

bool AutoscrollProportions(NSRect r, float margin, NSPoint p, float* outX, float* outY)
{
    const NSRect inner = NSInsetRect(r, margin, margin);
    // The maximum edge is tried first. A miss stores 0, which the call for the minimum edge then
    // overwrites with its own result, so a hit on the maximum edge must end the search.
    if (!AutoscrollProportion(RectMaxX(inner), RectMaxX(r), p.x, outX))
        AutoscrollProportion(RectMinX(inner), RectMinX(r), p.x, outX);
    if (AutoscrollProportion(RectMaxY(inner), RectMaxY(r), p.y, outY))
        return true;
    return AutoscrollProportion(RectMinY(inner), RectMinY(r), p.y, outY);
}

bool SmoothScrollEventOffset(const QWheelEvent& e, NSPoint* outOffset)
{
    constexpr int kNotch = 120;
    constexpr float kUnitsPerPoint = 12;
    const QPoint pixels = e.pixelDelta();
    const QPoint angle = e.angleDelta();
    NSPoint offset;
    // The pixel delta wins when it is not zero. Otherwise an angle of 30 without a phase is no
    // whole notch and gives 2.5 points, and 120 within a phase gives 10; 120 without a phase is
    // left to the caller.
    if (!pixels.isNull())
        offset = NSMakePoint(static_cast<float>(pixels.x()), static_cast<float>(pixels.y()));
    else if (e.phase() != Qt::NoScrollPhase || angle.x() % kNotch != 0 || angle.y() % kNotch != 0)
        offset =
            NSMakePoint(static_cast<float>(angle.x()) / kUnitsPerPoint, static_cast<float>(angle.y()) / kUnitsPerPoint);
    else
        return false;
    if (outOffset)
        *outOffset = offset;
    return true;
}

bool IsTabEvent(const QEvent* e)
{
    const QKeyEvent* k = keyDown(e);
    return k && !isBacktab(*k) && (k->key() == Qt::Key_Tab || k->text() == QStringLiteral("\t"));
}

bool IsBacktabEvent(const QEvent* e)
{
    const QKeyEvent* k = keyDown(e);
    return k && isBacktab(*k);
}

bool IsContextMenuEvent(const QEvent* e)
{
    const QMouseEvent* m = mouseDown(e);
    if (!m)
        return false;
    return m->button() == Qt::RightButton
        || (m->button() == Qt::LeftButton && m->modifiers().testFlag(NSControlKeyMask));
}

bool ConsumeEventsUntilMouseUp(const QEvent* e)
{
    const auto* m = e && e->type() == QEvent::MouseButtonRelease ? dynamic_cast<const QMouseEvent*>(e) : nullptr;
    return m && m->button() == Qt::LeftButton;
}

std::unique_ptr<QMouseEvent> MagnetizeMouseDownEventToBaseRect(const QMouseEvent& e, NSRect baseRect, float distance)
{
    const QMouseEvent* down = mouseDown(&e);
    if (!down || down->button() != Qt::LeftButton)
        return nullptr;
    const QPointF location = e.scenePosition();
    // Clamping each axis gives the nearest point of the rectangle. For a rectangle from x 10 to 50
    // and a press at x 7, level with it, that is x 10, a distance of 3 and a shift of (3, 0).
    const double x = std::min(std::max(location.x(), double(NSMinX(baseRect))), double(NSMaxX(baseRect)));
    const double y = std::min(std::max(location.y(), double(NSMinY(baseRect))), double(NSMaxY(baseRect)));
    // The comparison is strict, so a distance of 0 rejects even a press inside. Written as a
    // negation, it also rejects NaN.
    if (!(std::hypot(location.x() - x, location.y() - y) < distance))
        return nullptr;
    const QPointF shift(x - location.x(), y - location.y());
    // The local, window and global positions get the same shift, which keeps them consistent with
    // each other.
    auto moved =
        std::make_unique<QMouseEvent>(e.type(), e.position() + shift, location + shift, e.globalPosition() + shift,
                                      e.button(), e.buttons(), e.modifiers(), e.pointingDevice());
    // The constructor takes no timestamp, so it is carried over separately.
    moved->setTimestamp(e.timestamp());
    const QPointF pointer = moved->globalPosition();
    constexpr double kLimit = 1e6;
    // Keeps the conversion to integer coordinates in range. For a huge or NaN position the pointer
    // stays put, but the moved event is still returned.
    if (std::fabs(pointer.x()) < kLimit && std::fabs(pointer.y()) < kLimit)
        QCursor::setPos(pointer.toPoint());
    return moved;
}
