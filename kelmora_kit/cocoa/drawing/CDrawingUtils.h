#pragma once

#include "platform/geometry/NSGeometry.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

#include <cstdint>

class QWidget;

// Drawing helpers of KelmoraKit. Everything draws into the current graphics context of the
// calling thread (see platform/graphics/GraphicsContext.h) and does nothing without one.

// (r << 24) | (g << 16) | (b << 8) | a: stored most significant byte first, its bytes read R, G, B, A.
std::uint32_t CombineColorComponents(unsigned char r, unsigned char g, unsigned char b, unsigned char a);

platform::Color ColorByMultiplyingAlphaComponent(const platform::Color& color, float factor);

// Stores the size under "AppleAntiAliasingThreshold" and "AppleSmoothFontsSizeThreshold" in
// the application's own preferences.
void SetTextAntiAliasingThreshold(float size);

// How far [a, a + aLength] must move to lie within [b, b + bLength]; a segment at least as long
// as the visible one is centred on it.
float OffsetToRevealCoordInCoord(float a, float aLength, float b, float bLength);
NSSize OffsetToRevealRectInRect(NSRect r, NSRect visible);
NSPoint ScrollPointToRevealRectInRect(NSPoint p, NSRect r, NSRect visible);

// Whether r must be drawn: false when it misses dirty; otherwise decided by the rectangles of
// the region that the view is repainting (its paint event's), none of which exist outside it.
bool NeedsToDrawRect(NSRect r, NSRect dirty, const QWidget* view);

// Strokes r inset (or outset) by half the default line width, so the stroke lies inside (or
// outside) it.
void StrokeInsideRect(NSRect r);
void StrokeOutsideRect(NSRect r);
// A 3-point ring inside r inset by dx, dy in the selected-control colour (half transparent
// unless opaque); the default line width is left as it was.
void DrawKeyFocusRect(NSRect r, float dx, float dy, bool opaque);
// r stroked with both diagonals; halfCross adds the lines from the middles of the min-y and
// min-x edges to the centre.
void DrawCrossedBox(NSRect r, bool halfCross);
// Mirrors later drawing about the horizontal line at y.
void FlipCTMRelativeTo(float y);
// An empty image for drawing *ioDest off-screen: outRectInImage receives the destination,
// ioDest becomes it made integral and grown by one point on every side, and outRectInImage is
// then made relative to ioDest's origin. The image has ioDest's size at the current context's
// device pixel ratio.
platform::Image ImageForDestRect(NSRect& ioDest, NSRect& outRectInImage);
