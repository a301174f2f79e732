/*
 * Combines and rounds rectangles by turning them into minimum and maximum edges, working on those,
 * and converting back to origin and size. Empty operands, including those with negative extents,
 * are sorted out before the edge arithmetic.
 */
#include "platform/geometry/NSGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// A NaN extent already makes a rectangle empty; this test also catches a NaN in the origin.
bool hasNaN(const NSRect& r)
{
    return std::isnan(r.origin.x) || std::isnan(r.origin.y) || std::isnan(r.size.width) || std::isnan(r.size.height);
}

} // namespace

NSRect NSIntersectionRect(const NSRect& a, const NSRect& b)
{
    if (NSIsEmptyRect(a) || NSIsEmptyRect(b) || hasNaN(a) || hasNaN(b))
        return NSZeroRect;
    const float minX = std::max(NSMinX(a), NSMinX(b));
    const float maxX = std::min(NSMaxX(a), NSMaxX(b));
    const float minY = std::max(NSMinY(a), NSMinY(b));
    const float maxY = std::min(NSMaxY(a), NSMaxY(b));
    // Edges 0 to 5 and 5 to 9 give maxX equal to minX, so touching counts as no overlap. The
    // negated form also rejects a NaN edge, for which every comparison is false.
    if (!(maxX > minX && maxY > minY))
        return NSZeroRect;
    return NSMakeRect(minX, minY, maxX - minX, maxY - minY);
}

NSRect NSUnionRect(const NSRect& a, const NSRect& b)
{
    const bool aEmpty = NSIsEmptyRect(a);
    const bool bEmpty = NSIsEmptyRect(b);
    if (aEmpty && bEmpty)
        return NSZeroRect;
    // The other operand is returned as it is, without a trip through edges that could round its
    // size.
    if (aEmpty)
        return b;
    if (bEmpty)
        return a;
    const float minX = std::min(NSMinX(a), NSMinX(b));
    const float maxX = std::max(NSMaxX(a), NSMaxX(b));
    const float minY = std::min(NSMinY(a), NSMinY(b));
    const float maxY = std::max(NSMaxY(a), NSMaxY(b));
    return NSMakeRect(minX, minY, maxX - minX, maxY - minY);
}

// Rounds edges, not the size: x 1.2 with width 2 has edges 1.2 and 3.2, which become 1 and 4, so
// the width is 3. Rounding the width alone would cut off the end.
NSRect NSIntegralRect(const NSRect& r)
{
    if (NSIsEmptyRect(r))
        return NSZeroRect;
    const float minX = std::floor(NSMinX(r));
    const float minY = std::floor(NSMinY(r));
    const float maxX = std::ceil(NSMaxX(r));
    const float maxY = std::ceil(NSMaxY(r));
    return NSMakeRect(minX, minY, maxX - minX, maxY - minY);
}
