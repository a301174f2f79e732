/*
 * Pins down the arithmetic of rectangles and ranges, mostly through tables of inputs and exact
 * results. Most of the cases sit on boundaries: zero and negative extents, NaN, touching edges and
 * the index just past a range. Exact float comparison works because the expected values come from
 * the same simple sums or are whole numbers. Intersection and union are also run with their
 * operands swapped, since both must be symmetric.
 */
#include "platform/geometry/NSGeometry.h"

#include "platform/geometry/NSRange.h"
#include "tests/support/GeometryPrinters.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Unequal to everything, itself included, and every ordered comparison with it is false; the cases
// below depend on that.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(NSGeometry, EdgesAndExtents)
{
    struct Case {
        NSRect r;
        float minX, midX, maxX, minY, midY, maxY;
    };
    // In the last case x starts at 10 with width -4, so the middle is 10 - 2 = 8 and the max edge
    // 10 - 4 = 6.
    const Case cases[] = {
        {NSMakeRect(0, 0, 10, 5), 0, 5, 10, 0, 2.5f, 5},
        {NSMakeRect(-3, 2, 4, 1), -3, -1, 1, 2, 2.5f, 3},
        // Negative extents are not normalised: the max edge lies below the min edge.
        {NSMakeRect(10, 10, -4, -2), 10, 8, 6, 10, 9, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.r));
        EXPECT_EQ(NSMinX(c.r), c.minX);
        EXPECT_EQ(NSMidX(c.r), c.midX);
        EXPECT_EQ(NSMaxX(c.r), c.maxX);
        EXPECT_EQ(NSMinY(c.r), c.minY);
        EXPECT_EQ(NSMidY(c.r), c.midY);
        EXPECT_EQ(NSMaxY(c.r), c.maxY);
        EXPECT_EQ(NSWidth(c.r), c.r.size.width);
        EXPECT_EQ(NSHeight(c.r), c.r.size.height);
    }
}

TEST(NSGeometry, ZeroValuesAndEquality)
{
    EXPECT_TRUE(NSEqualRects(NSZeroRect, NSMakeRect(0, 0, 0, 0)));
    EXPECT_TRUE(NSEqualPoints(NSZeroPoint, NSMakePoint(0, 0)));
    EXPECT_TRUE(NSEqualSizes(NSZeroSize, NSMakeSize(0, 0)));
    EXPECT_FALSE(NSEqualRects(NSMakeRect(0, 0, 1, 1), NSMakeRect(0, 0, 1, 2)));
    // Equality follows float comparison, so a point with a NaN is not even equal to an identical
    // one.
    EXPECT_FALSE(NSEqualPoints(NSMakePoint(kNaN, 0), NSMakePoint(kNaN, 0)));
}

TEST(NSGeometry, IsEmptyRect)
{
    struct Case {
        NSRect r;
        bool empty;
    };
    // A rectangle counts as having an area only if both extents are greater than zero. A NaN
    // extent fails that comparison and makes it empty, while a NaN origin has no say.
    const Case cases[] = {
        {NSMakeRect(5, 5, 1, 1), false},   {NSMakeRect(5, 5, 0, 1), true},        {NSMakeRect(5, 5, 1, 0), true},
        {NSMakeRect(5, 5, -1, 1), true},   {NSMakeRect(5, 5, 1, -1), true},       {NSMakeRect(0, 0, kNaN, 1), true},
        {NSMakeRect(0, 0, 1, kNaN), true}, {NSMakeRect(kNaN, kNaN, 1, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NSIsEmptyRect(c.r), c.empty) << ::testing::PrintToString(c.r);
}

TEST(NSGeometry, PointInRectIsHalfOpen)
{
    // Spans x from 1 up to but not including 4, and y from 2 up to but not including 6. Half-open
    // edges mean that a point on the border between two adjoining rectangles belongs to just one
    // of them.
    const NSRect r = NSMakeRect(1, 2, 3, 4);
    struct Case {
        NSPoint p;
        bool inside;
    };
    const Case cases[] = {
        {{2, 3}, true},      {{1, 2}, true},  // the min edges belong to the rectangle
        {{4, 3}, false},     {{2, 6}, false}, // the max edges do not
        {{0.99f, 3}, false}, {{2, 1.99f}, false}, {{kNaN, 3}, false}, {{2, kNaN}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NSPointInRect(c.p, r), c.inside) << ::testing::PrintToString(c.p);
    // With zero width both edges are at x = 1, and no x is at least 1 and also below 1, so not
    // even the origin is inside.
    EXPECT_FALSE(NSPointInRect(NSMakePoint(1, 2), NSMakeRect(1, 2, 0, 4)));
}

TEST(NSGeometry, OffsetAndInset)
{
    EXPECT_EQ(NSOffsetRect(NSMakeRect(1, 2, 3, 4), -1, 5), NSMakeRect(0, 7, 3, 4));
    // The origin moves by the inset and each extent shrinks by twice that, as both sides move: 10
    // - 4 = 6 wide and 6 - 2 = 4 high.
    EXPECT_EQ(NSInsetRect(NSMakeRect(0, 0, 10, 6), 2, 1), NSMakeRect(2, 1, 6, 4));
    EXPECT_EQ(NSInsetRect(NSMakeRect(0, 0, 10, 6), -2, -1), NSMakeRect(-2, -1, 14, 8));
    // Not clamped: an inset beyond the centre gives a negative extent.
    EXPECT_EQ(NSInsetRect(NSMakeRect(0, 0, 2, 2), 2, 0), NSMakeRect(2, 0, -2, 2));
}

TEST(NSGeometry, IntersectionRect)
{
    struct Case {
        const char* name;
        NSRect a, b, expected;
    };
    // The overlap runs from the larger min edge to the smaller max edge: x from 5 to 10 and y from
    // 4 to 10, hence 5 by 6. Where no area is left, the result is the zero rectangle, not a sliver
    // at the shared edge or at the empty operand's position.
    const Case cases[] = {
        {"overlap", NSMakeRect(0, 0, 10, 10), NSMakeRect(5, 4, 10, 10), NSMakeRect(5, 4, 5, 6)},
        {"contained", NSMakeRect(0, 0, 10, 10), NSMakeRect(2, 3, 1, 1), NSMakeRect(2, 3, 1, 1)},
        {"disjoint", NSMakeRect(0, 0, 1, 1), NSMakeRect(5, 5, 1, 1), NSZeroRect},
        {"apart on one axis", NSMakeRect(0, 0, 10, 1), NSMakeRect(2, 5, 1, 1), NSZeroRect},
        {"touching edges", NSMakeRect(0, 0, 1, 1), NSMakeRect(1, 0, 1, 1), NSZeroRect},
        {"empty operand inside", NSMakeRect(0, 0, 10, 10), NSMakeRect(2, 2, 0, 5), NSZeroRect},
        {"negative extent", NSMakeRect(0, 0, 10, 10), NSMakeRect(8, 8, -4, -4), NSZeroRect},
        {"NaN extent", NSMakeRect(0, 0, 10, 10), NSMakeRect(1, 1, kNaN, 2), NSZeroRect},
        {"NaN origin", NSMakeRect(0, 0, 10, 10), NSMakeRect(kNaN, 1, 2, 2), NSZeroRect},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NSIntersectionRect(c.a, c.b), c.expected) << c.name;
        // Minimum and maximum of a NaN and a number can depend on the argument order, so the NaN
        // cases in particular need both orders.
        EXPECT_EQ(NSIntersectionRect(c.b, c.a), c.expected) << c.name << " (swapped)";
    }
}

TEST(NSGeometry, UnionRectIgnoresEmptyOperands)
{
    struct Case {
        const char* name;
        NSRect a, b, expected;
    };
    // The union runs from the smaller min edge to the larger max edge: 5 + 2 = 7 and 6 + 2 = 8 in
    // the first case. Two empty operands give the zero rectangle, not either of their positions.
    const Case cases[] = {
        {"apart", NSMakeRect(0, 0, 1, 1), NSMakeRect(5, 6, 2, 2), NSMakeRect(0, 0, 7, 8)},
        {"contained", NSMakeRect(0, 0, 10, 10), NSMakeRect(2, 3, 1, 1), NSMakeRect(0, 0, 10, 10)},
        // An empty rectangle far away does not stretch the union.
        {"one empty", NSMakeRect(1, 1, 2, 2), NSMakeRect(100, 100, 0, 5), NSMakeRect(1, 1, 2, 2)},
        {"one negative", NSMakeRect(1, 1, 2, 2), NSMakeRect(-50, -50, -1, 5), NSMakeRect(1, 1, 2, 2)},
        {"both empty", NSMakeRect(3, 3, 0, 0), NSMakeRect(7, 7, 5, 0), NSZeroRect},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NSUnionRect(c.a, c.b), c.expected) << c.name;
        EXPECT_EQ(NSUnionRect(c.b, c.a), c.expected) << c.name << " (swapped)";
    }
}

TEST(NSGeometry, IntegralRect)
{
    struct Case {
        NSRect r, expected;
    };
    // The min edges are rounded down and the max edges up, not the extents themselves. In the
    // first case x runs from 0.5 to 2.5 and becomes 0 to 3, so a width of 2 grows to 3. Negative
    // edges also go outwards: -1.5 becomes -2. Empty input loses its origin and gives the zero
    // rectangle.
    const Case cases[] = {
        {NSMakeRect(0.5f, 1.25f, 2, 2), NSMakeRect(0, 1, 3, 3)},
        {NSMakeRect(-1.5f, -0.5f, 1, 0.25f), NSMakeRect(-2, -1, 2, 1)},
        {NSMakeRect(1, 2, 3, 4), NSMakeRect(1, 2, 3, 4)},
        {NSMakeRect(0.2f, 0.2f, 0.1f, 0.1f), NSMakeRect(0, 0, 1, 1)},
        {NSMakeRect(5.5f, 5.5f, 0, 3), NSZeroRect},
        {NSMakeRect(5.5f, 5.5f, 3, -1), NSZeroRect},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NSIntegralRect(c.r), c.expected) << ::testing::PrintToString(c.r);
}

TEST(NSRange, EndsAndMembership)
{
    // Covers the indexes 3 to 6; the end, 3 + 4 = 7, is the first index past it.
    const NSRange r = NSMakeRange(3, 4);
    EXPECT_EQ(NSMaxRange(r), 7u);
    struct Case {
        NSUInteger index;
        bool inside;
    };
    const Case cases[] = {{2, false}, {3, true}, {6, true}, {7, false}, {NSNotFound, false}};
    for (const Case& c : cases)
        EXPECT_EQ(NSLocationInRange(c.index, r), c.inside) << c.index;
    // An empty range contains no index, not even its own location.
    EXPECT_FALSE(NSLocationInRange(3, NSMakeRange(3, 0)));
    EXPECT_TRUE(NSLocationInRange(0, NSMakeRange(0, 1)));
    EXPECT_TRUE(NSEqualRanges(NSMakeRange(1, 2), NSRange{1, 2}));
    EXPECT_FALSE(NSEqualRanges(NSMakeRange(1, 2), NSMakeRange(1, 3)));
}

TEST(NSRange, NotFoundIsTheLargestSignedIndex)
{
    static_assert(NSNotFound == static_cast<NSUInteger>(NSIntegerMax));
    // Beyond every index a string can have, and positive when read as a signed index.
    EXPECT_GT(static_cast<NSInteger>(NSNotFound), 0);
}

} // namespace
