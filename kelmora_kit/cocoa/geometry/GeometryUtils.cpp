/*
 * Computes edges, moved and resized rectangles, vector sums, mappings and distances from values
 * passed in, without shared state. Rectangles are origin plus extent, so moving a minimum edge
 * alone must change both, while moving a maximum edge changes only the extent. Edge setters and
 * insetters finish in one of two helpers that replace an unusable extent with NSZeroRect; movers
 * and mappings have no such check. The remaining functions work on each axis separately, apart
 * from the angle and distances.
 */
#include "kelmora_kit/cocoa/geometry/GeometryUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// The edge setters' result, or NSZeroRect when the new extent is not positive. The setters' own
// test (the new edge reaching the opposite one) is made by the caller; this one also catches NaN
// and an extent that rounding has brought to zero or below.
NSRect positiveOrZero(NSRect r, float extent)
{
    return extent > 0 ? r : NSZeroRect;
}

// The insetters' result: a zero extent is kept, a negative or NaN one is not.
NSRect nonNegativeOrZero(NSRect r, float extent)
{
    return extent >= 0 ? r : NSZeroRect;
}

} // namespace

// The Min and Max functions do not sort the edges: x 10 with width -4 gives minimum 10 and maximum
// 6. NormalizeRect puts such a rectangle in order.
float RectMinX(NSRect r)
{
    return r.origin.x;
}
float RectMinY(NSRect r)
{
    return r.origin.y;
}
float RectMaxX(NSRect r)
{
    return r.origin.x + r.size.width;
}
float RectMaxY(NSRect r)
{
    return r.origin.y + r.size.height;
}
float RectCenterH(NSRect r)
{
    return r.origin.x + r.size.width * 0.5f;
}
float RectCenterV(NSRect r)
{
    return r.origin.y + r.size.height * 0.5f;
}
NSPoint RectCenter(NSRect r)
{
    return {RectCenterH(r), RectCenterV(r)};
}
NSPoint RectMinXMinY(NSRect r)
{
    return {RectMinX(r), RectMinY(r)};
}
NSPoint RectMaxXMinY(NSRect r)
{
    return {RectMaxX(r), RectMinY(r)};
}
NSPoint RectMinXMaxY(NSRect r)
{
    return {RectMinX(r), RectMaxY(r)};
}
NSPoint RectMaxXMaxY(NSRect r)
{
    return {RectMaxX(r), RectMaxY(r)};
}

NSRect SetRectMinX(NSRect r, float v)
{
    // The negated comparison is also true for NaN, which a plain "<=" would let through.
    if (!(RectMaxX(r) > v))
        return NSZeroRect;
    // With x 2, width 10 and v 5, the width becomes 10 - (5 - 2) = 7, and the right edge stays at
    // 12.
    const float w = r.size.width - (v - r.origin.x);
    return positiveOrZero(NSMakeRect(v, r.origin.y, w, r.size.height), w);
}

NSRect SetRectMinY(NSRect r, float v)
{
    if (!(RectMaxY(r) > v))
        return NSZeroRect;
    const float h = r.size.height - (v - r.origin.y);
    return positiveOrZero(NSMakeRect(r.origin.x, v, r.size.width, h), h);
}

NSRect SetRectMaxX(NSRect r, float v)
{
    if (!(RectMinX(r) < v))
        return NSZeroRect;
    // With x 2, width 10 and v 8, the width becomes 10 - (12 - 8) = 6; the origin does not move.
    const float w = r.size.width - (RectMaxX(r) - v);
    return positiveOrZero(NSMakeRect(r.origin.x, r.origin.y, w, r.size.height), w);
}

NSRect SetRectMaxY(NSRect r, float v)
{
    if (!(RectMinY(r) < v))
        return NSZeroRect;
    const float h = r.size.height - (RectMaxY(r) - v);
    return positiveOrZero(NSMakeRect(r.origin.x, r.origin.y, r.size.width, h), h);
}

NSRect InsetRectMinX(NSRect r, float d)
{
    // The origin advances by the amount the width loses, which holds the right edge: x 2, width 10
    // and d 3 give x 5, width 7.
    const float w = r.size.width - d;
    return nonNegativeOrZero(NSMakeRect(r.origin.x + d, r.origin.y, w, r.size.height), w);
}

NSRect InsetRectMinY(NSRect r, float d)
{
    const float h = r.size.height - d;
    return nonNegativeOrZero(NSMakeRect(r.origin.x, r.origin.y + d, r.size.width, h), h);
}

NSRect InsetRectMaxX(NSRect r, float d)
{
    const float w = r.size.width - d;
    return nonNegativeOrZero(NSMakeRect(r.origin.x, r.origin.y, w, r.size.height), w);
}

NSRect InsetRectMaxY(NSRect r, float d)
{
    const float h = r.size.height - d;
    return nonNegativeOrZero(NSMakeRect(r.origin.x, r.origin.y, r.size.width, h), h);
}

NSRect MoveRectMinX(NSRect r, float v)
{
    r.origin.x = v;
    return r;
}

NSRect MoveRectMinY(NSRect r, float v)
{
    r.origin.y = v;
    return r;
}

NSRect MoveRectMaxX(NSRect r, float v)
{
    // The width is taken off the target: v 20 with width 10 puts the origin at 10.
    r.origin.x = v - r.size.width;
    return r;
}

NSRect MoveRectMaxY(NSRect r, float v)
{
    r.origin.y = v - r.size.height;
    return r;
}

NSRect MapRect(NSRect r, NSPoint a, NSPoint b)
{
    r.origin = AddPoint(r.origin, DeltaPoint(a, b));
    return r;
}

// The order is second minus first, so AddPoint(a, DeltaPoint(a, b)) leads to b; MapRect relies on
// this.
NSSize DeltaPoint(NSPoint a, NSPoint b)
{
    return {b.x - a.x, b.y - a.y};
}
NSSize DeltaSize(NSSize a, NSSize b)
{
    return {b.width - a.width, b.height - a.height};
}
NSPoint AddPoint(NSPoint p, NSSize s)
{
    return {p.x + s.width, p.y + s.height};
}
NSPoint SubPoint(NSPoint p, NSSize s)
{
    return {p.x - s.width, p.y - s.height};
}
NSSize AddSize(NSSize a, NSSize b)
{
    return {a.width + b.width, a.height + b.height};
}
NSSize NegateSize(NSSize s)
{
    return {-s.width, -s.height};
}
NSPoint ScalePoint(NSPoint p, float s)
{
    return {p.x * s, p.y * s};
}
NSSize ScaleSize(NSSize z, float s)
{
    return {z.width * s, z.height * s};
}

// The origin is scaled too, so the rectangle moves as well as grows: x 2, width 10 scaled by 2
// gives x 4, width 20. A negative factor gives negative extents.
NSRect ScaleRect(NSRect r, float s)
{
    return {ScalePoint(r.origin, s), ScaleSize(r.size, s)};
}

// Each axis takes its own maximum, so 3 by 8 and 5 by 2 give 5 by 8, which is neither input.
NSSize UnionSize(NSSize a, NSSize b)
{
    return {std::max(a.width, b.width), std::max(a.height, b.height)};
}

NSPoint Midpoint(NSPoint a, NSPoint b)
{
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}

NSPoint ReflectPointAboutOrigin(NSPoint p, NSPoint o)
{
    // Reflecting x 3 through 5 gives 2 * 5 - 3 = 7, as far beyond the centre as 3 lies before it.
    return {2 * o.x - p.x, 2 * o.y - p.y};
}

NSPoint IntegralPoint(NSPoint p)
{
    return {std::round(p.x), std::round(p.y)};
}

NSRect NormalizeRect(NSRect r)
{
    if (r.size.width < 0) {
        // The origin must move while the width is still negative: x 10, width -4 becomes x 6,
        // width 4.
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

NSRect RectFromPoints(NSPoint a, NSPoint b)
{
    return NormalizeRect(NSMakeRect(a.x, a.y, b.x - a.x, b.y - a.y));
}

NSRect FlipRectRelativeToRect(NSRect r, NSRect ref)
{
    // The doubled origin accounts for a reference that does not start at 0. With the reference at
    // y 5, height 10, and r at y 6, height 2, the result is 10 - 2 - 6 + 10 = 12: a gap of 1 at
    // one edge becomes a gap of 1 at the other.
    r.origin.y = ref.size.height - r.size.height - r.origin.y + 2 * ref.origin.y;
    return r;
}

NSPoint FlipPointRelativeToRect(NSPoint p, NSRect ref)
{
    return {p.x, ref.size.height - p.y + 2 * ref.origin.y};
}

NSPoint MapPoint(NSPoint p, NSRect from, NSRect to)
{
    const float fromW = RectMaxX(from) - RectMinX(from);
    const float fromH = RectMaxY(from) - RectMinY(from);
    const float toW = RectMaxX(to) - RectMinX(to);
    const float toH = RectMaxY(to) - RectMinY(to);
    // Mapping x 4 from 0..10 to 100..120 gives 100 + 4 * 20 / 10 = 108. Points outside the source
    // are extrapolated, not clamped.
    return {to.origin.x + (p.x - from.origin.x) * toW / fromW, to.origin.y + (p.y - from.origin.y) * toH / fromH};
}

NSPoint ClampPointInRect(NSPoint p, NSRect r)
{
    // The maximum edge itself is a possible result, and a NaN coordinate passes through unchanged.
    const float x = p.x < RectMinX(r) ? RectMinX(r) : std::min(p.x, RectMaxX(r));
    const float y = p.y < RectMinY(r) ? RectMinY(r) : std::min(p.y, RectMaxY(r));
    return {x, y};
}

NSPoint ClampPointInSize(NSPoint p, NSSize z)
{
    return ClampPointInRect(p, NSRect{NSZeroPoint, z});
}

float Angle(NSPoint a, NSPoint b)
{
    // atan2 takes the y difference first. The result lies between -pi and pi, is 0 when b lies
    // toward positive x, and is also 0 for equal points.
    return static_cast<float>(std::atan2(double(b.y) - double(a.y), double(b.x) - double(a.x)));
}

float Distance(NSPoint a, NSPoint b)
{
    return static_cast<float>(std::hypot(double(b.x) - double(a.x), double(b.y) - double(a.y)));
}

double DistancePoints(NSPoint a, NSPoint b)
{
    // Widening before subtracting avoids single-precision rounding, and squares of float-sized
    // differences fit in a double. Unlike Distance, the result is not narrowed to float.
    const double dx = double(b.x) - double(a.x);
    const double dy = double(b.y) - double(a.y);
    return std::sqrt(dx * dx + dy * dy);
}
