#pragma once

#include "platform/geometry/NSGeometry.h"

// Pure functions on points, sizes and rectangles, in single precision unless noted.

// Edges, centres and corners.
float RectMinX(NSRect r);
float RectMinY(NSRect r);
float RectMaxX(NSRect r);
float RectMaxY(NSRect r);
float RectCenterH(NSRect r);
float RectCenterV(NSRect r);
NSPoint RectCenter(NSRect r);
NSPoint RectMinXMinY(NSRect r);
NSPoint RectMaxXMinY(NSRect r);
NSPoint RectMinXMaxY(NSRect r);
NSPoint RectMaxXMaxY(NSRect r);

// Edge setters: move one edge to v and keep the opposite one. The result has a positive extent
// along that axis, or is NSZeroRect.
[[nodiscard]] NSRect SetRectMinX(NSRect r, float v);
[[nodiscard]] NSRect SetRectMinY(NSRect r, float v);
[[nodiscard]] NSRect SetRectMaxX(NSRect r, float v);
[[nodiscard]] NSRect SetRectMaxY(NSRect r, float v);

// Insetters: move one edge inward by d (outward when d is negative). A zero extent is kept; a
// negative or NaN one gives NSZeroRect.
[[nodiscard]] NSRect InsetRectMinX(NSRect r, float d);
[[nodiscard]] NSRect InsetRectMinY(NSRect r, float d);
[[nodiscard]] NSRect InsetRectMaxX(NSRect r, float d);
[[nodiscard]] NSRect InsetRectMaxY(NSRect r, float d);

// Movers: shift r, size kept, so that the named edge lies at v.
[[nodiscard]] NSRect MoveRectMinX(NSRect r, float v);
[[nodiscard]] NSRect MoveRectMinY(NSRect r, float v);
[[nodiscard]] NSRect MoveRectMaxX(NSRect r, float v);
[[nodiscard]] NSRect MoveRectMaxY(NSRect r, float v);
// r moved by the vector from a to b.
[[nodiscard]] NSRect MapRect(NSRect r, NSPoint a, NSPoint b);

// Vector arithmetic.
NSSize DeltaPoint(NSPoint a, NSPoint b);
NSSize DeltaSize(NSSize a, NSSize b);
[[nodiscard]] NSPoint AddPoint(NSPoint p, NSSize s);
[[nodiscard]] NSPoint SubPoint(NSPoint p, NSSize s);
NSSize AddSize(NSSize a, NSSize b);
[[nodiscard]] NSSize NegateSize(NSSize s);
[[nodiscard]] NSPoint ScalePoint(NSPoint p, float s);
[[nodiscard]] NSSize ScaleSize(NSSize z, float s);
[[nodiscard]] NSRect ScaleRect(NSRect r, float s);
NSSize UnionSize(NSSize a, NSSize b);
NSPoint Midpoint(NSPoint a, NSPoint b);
// p mirrored through the point o.
[[nodiscard]] NSPoint ReflectPointAboutOrigin(NSPoint p, NSPoint o);
// Both coordinates rounded to the nearest whole number, halves away from zero.
[[nodiscard]] NSPoint IntegralPoint(NSPoint p);

// Rectangles from points, normalisation and mapping.
// Makes each negative extent positive, keeping the rectangle's area in place.
[[nodiscard]] NSRect NormalizeRect(NSRect r);
// The rectangle spanned by two corners given in any order.
NSRect RectFromPoints(NSPoint a, NSPoint b);
// r or p mirrored top to bottom within ref; a flipped rectangle's corners are the flipped
// corners of the original.
[[nodiscard]] NSRect FlipRectRelativeToRect(NSRect r, NSRect ref);
[[nodiscard]] NSPoint FlipPointRelativeToRect(NSPoint p, NSRect ref);
// The linear map that carries rectangle from onto rectangle to. A from rectangle of zero extent
// gives infinite or NaN coordinates.
[[nodiscard]] NSPoint MapPoint(NSPoint p, NSRect from, NSRect to);
[[nodiscard]] NSPoint ClampPointInRect(NSPoint p, NSRect r);
[[nodiscard]] NSPoint ClampPointInSize(NSPoint p, NSSize z);

// Angles (radians) and distances, computed in double.
float Angle(NSPoint a, NSPoint b);
float Distance(NSPoint a, NSPoint b);
double DistancePoints(NSPoint a, NSPoint b);
