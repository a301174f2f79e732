#pragma once

#include "platform/geometry/NSGeometry.h"

#include <memory>

class QEvent;
class QMouseEvent;
class QWheelEvent;

// Event helpers on Qt's events. Locations are window coordinates (QMouseEvent::scenePosition,
// y down). The platform's modal tracking loops become steps that a view feeds from its press,
// move and release handlers.

// Drag detection after a left mouse-down: Pending until the user drags or releases the button.
namespace kelmora {
enum class DragDetection { Pending, Drag, Click };
} // namespace kelmora

// One step of drag detection for the event current (the mouse-down itself at the first step):
// - a left-button release gives Click, with the release as *outEvent;
// - a move with the left button held gives Drag at once when immediate is set, with the
//   mouse-down as *outEvent; otherwise Drag, with the move as *outEvent, when the distance from
//   the mouse-down, truncated toward zero per axis, reaches threshold on either axis;
// - anything else gives Pending and a null *outEvent.
// outEvent may be nullptr. The application passes immediate false and threshold 3.
kelmora::DragDetection DetectDrag(const QMouseEvent& mouseDown, const QMouseEvent& current, bool immediate,
                                  int threshold, const QMouseEvent** outEvent = nullptr);

// The depth of v in the band from inner to outer, as a proportion in (0, 1], negative when the
// band lies on the minimum side (inner > outer). Outside the band, *out is 0 and the result false.
// out may be nullptr.
bool AutoscrollProportion(float inner, float outer, float v, float* out);

// The proportions of p in the bands of width margin just inside r's edges, per axis: positive
// near the maximum edge (1 at the edge), negative near the minimum edge, 0 elsewhere. The result
// is the vertical axis' flag. Either out may be nullptr.
bool AutoscrollProportions(NSRect r, float margin, NSPoint p, float* outX, float* outY);

// For a smooth-scrolling wheel event (from a touchpad or a high-resolution wheel: it has a pixel
// delta, a scroll phase, or an angle delta that is not a whole number of notches), stores its
// offset in points in *outOffset and returns true: the pixel delta, else the angle delta at 12
// units per point (a notch of 120 units is a line of 10 points). A plain wheel event of whole
// notches returns false and leaves *outOffset alone; its steps are the angle delta / 120.
// Positive offsets and steps are away from the user: scrolling up or left.
bool SmoothScrollEventOffset(const QWheelEvent& e, NSPoint* outOffset);

// A key press of Tab (without Shift); a key press of back-tab (Shift-Tab).
bool IsTabEvent(const QEvent* e);
bool IsBacktabEvent(const QEvent* e);

// A right-button press, or a left-button press with Control (Meta in Qt); false otherwise.
bool IsContextMenuEvent(const QEvent* e);

// One step of swallowing the events of a press until its left-button release: true when e is
// that release, which ends it.
bool ConsumeEventsUntilMouseUp(const QEvent* e);

// For a left-button press closer than distance to baseRect (window coordinates; inside counts as
// 0), a copy of the event moved onto the nearest point of baseRect, with the pointer moved there;
// nullptr, and no change, for any other event.
std::unique_ptr<QMouseEvent> MagnetizeMouseDownEventToBaseRect(const QMouseEvent& e, NSRect baseRect, float distance);
