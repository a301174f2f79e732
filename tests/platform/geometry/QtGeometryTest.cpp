/*
 * Checks that rectangles, points and sizes pass between the two sets of types with each field
 * unchanged.
 */
#include "platform/geometry/QtGeometry.h"

#include "tests/support/GeometryPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(QtGeometry, ConvertsFieldByField)
{
    // The negative extents must arrive as they are, without being normalised. Widening a float to
    // a double is exact, so the way back can be compared for equality.
    const NSRect rects[] = {NSMakeRect(1.5f, -2, 30, 40), NSMakeRect(5, 5, -3, -4), NSZeroRect};
    for (const NSRect& r : rects) {
        const QRectF q = platform::toQRectF(r);
        EXPECT_EQ(q.x(), r.origin.x);
        EXPECT_EQ(q.y(), r.origin.y);
        EXPECT_EQ(q.width(), r.size.width);
        EXPECT_EQ(q.height(), r.size.height);
        EXPECT_EQ(platform::toNSRect(q), r);
    }
    EXPECT_EQ(platform::toQPointF(NSMakePoint(1, 2)), QPointF(1, 2));
    EXPECT_EQ(platform::toNSPoint(QPointF(0.25, -8)), NSMakePoint(0.25f, -8));
    EXPECT_EQ(platform::toQSizeF(NSMakeSize(3, 4)), QSizeF(3, 4));
    EXPECT_EQ(platform::toNSSize(QSizeF(-1, 0.5)), NSMakeSize(-1, 0.5f));
}

} // namespace
