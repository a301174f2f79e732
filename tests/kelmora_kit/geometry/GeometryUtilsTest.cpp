/*
 * Checks the arithmetic on points, sizes and rectangles: reading and changing edges, moving,
 * scaling, flipping, mapping, clamping and measuring. The tests are mostly tables of inputs and
 * exact expected values, and the functions that change one edge share EdgeCase and checkEdgeCases.
 * Much of the weight lies on awkward input: negative and zero extents, NaN, single-precision
 * rounding and values whose squares overflow a float. The tests share no mutable state and can run
 * in any order.
 */
#include "kelmora_kit/cocoa/geometry/GeometryUtils.h"

#include "tests/support/GeometryPrinters.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The largest finite float; twice this value is infinite in single precision.
constexpr float kMax = std::numeric_limits<float>::max();

TEST(GeometryUtils, EdgesCentresAndCorners)
{
    struct Case {
        NSRect r;
        float minX, minY, maxX, maxY, centerH, centerV;
    };
    // Min is the origin and max is origin plus extent, even when the extent is negative: x 10 with
    // width -4 gives min 10, max 6 and centre 8. Nothing is normalised on the way.
    const Case cases[] = {
        {NSMakeRect(0, 0, 10, 5), 0, 0, 10, 5, 5, 2.5f},
        {NSMakeRect(-4, 2, 3, 7), -4, 2, -1, 9, -2.5f, 5.5f},
        {NSMakeRect(10, 10, -4, -2), 10, 10, 6, 8, 8, 9},
        {NSMakeRect(1, 1, 0, 0), 1, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        // Adds the rectangle to the message of a failure below, which would otherwise not tell
        // which row it came from.
        SCOPED_TRACE(::testing::PrintToString(c.r));
        EXPECT_EQ(RectMinX(c.r), c.minX);
        EXPECT_EQ(RectMinY(c.r), c.minY);
        EXPECT_EQ(RectMaxX(c.r), c.maxX);
        EXPECT_EQ(RectMaxY(c.r), c.maxY);
        EXPECT_EQ(RectCenterH(c.r), c.centerH);
        EXPECT_EQ(RectCenterV(c.r), c.centerV);
        EXPECT_EQ(RectCenter(c.r), NSMakePoint(c.centerH, c.centerV));
        EXPECT_EQ(RectMinXMinY(c.r), NSMakePoint(c.minX, c.minY));
        EXPECT_EQ(RectMaxXMinY(c.r), NSMakePoint(c.maxX, c.minY));
        EXPECT_EQ(RectMinXMaxY(c.r), NSMakePoint(c.minX, c.maxY));
        EXPECT_EQ(RectMaxXMaxY(c.r), NSMakePoint(c.maxX, c.maxY));
    }
}

using RectFunction = NSRect (*)(NSRect, float);

// One row for a function that takes a rectangle and one number. What v means depends on f: the new
// edge for setters and movers, the distance for insetters.
struct EdgeCase {
    const char* name;
    RectFunction f;
    NSRect r;
    float v;
    NSRect expected;
};

// Takes a pointer range so that tables of different lengths can share it. The name, rectangle and
// value are printed on failure, since several rows use the same function.
void checkEdgeCases(const EdgeCase* first, const EdgeCase* last)
{
    for (const EdgeCase* c = first; c != last; ++c)
        EXPECT_EQ(c->f(c->r, c->v), c->expected) << c->name << " " << ::testing::PrintToString(c->r) << " " << c->v;
}

TEST(GeometryUtils, EdgeSettersKeepTheOppositeEdge)
{
    const NSRect r = NSMakeRect(0, 0, 10, 5);
    const NSRect o = NSMakeRect(2, 3, 10, 5);
    // The new edge replaces one side and the other stays. For r, a min x of 9.5 leaves a width of
    // 10 - 9.5 = 0.5. An edge on or past the kept one leaves no positive extent, and the whole
    // rectangle becomes NSZeroRect, not just the one axis.
    const EdgeCase cases[] = {
        {"SetRectMinX", SetRectMinX, r, 9.5f, NSMakeRect(9.5f, 0, 0.5f, 5)},
        {"SetRectMinX", SetRectMinX, r, 10, NSZeroRect},
        {"SetRectMinX", SetRectMinX, r, 11, NSZeroRect},
        {"SetRectMinX", SetRectMinX, o, -1, NSMakeRect(-1, 3, 13, 5)},
        {"SetRectMinY", SetRectMinY, o, 4, NSMakeRect(2, 4, 10, 4)},
        {"SetRectMinY", SetRectMinY, o, 8, NSZeroRect},
        {"SetRectMaxX", SetRectMaxX, o, 5, NSMakeRect(2, 3, 3, 5)},
        {"SetRectMaxX", SetRectMaxX, o, 20, NSMakeRect(2, 3, 18, 5)},
        {"SetRectMaxX", SetRectMaxX, o, 2, NSZeroRect},
        {"SetRectMaxY", SetRectMaxY, o, 3.5f, NSMakeRect(2, 3, 10, 0.5f)},
        {"SetRectMaxY", SetRectMaxY, o, 1, NSZeroRect},
        // A rectangle of negative width still gets a positive one when the new edge is on the
        // far side of the kept edge.
        {"SetRectMinX", SetRectMinX, NSMakeRect(0, 0, -5, 5), -10, NSMakeRect(-10, 0, 5, 5)},
        // NaN positions give NSZeroRect, never a NaN extent.
        {"SetRectMinX", SetRectMinX, r, kNaN, NSZeroRect},
        {"SetRectMinY", SetRectMinY, r, kNaN, NSZeroRect},
        {"SetRectMaxX", SetRectMaxX, r, kNaN, NSZeroRect},
        {"SetRectMaxY", SetRectMaxY, r, kNaN, NSZeroRect},
        {"SetRectMinX", SetRectMinX, NSMakeRect(0, 0, kNaN, 5), 1, NSZeroRect},
        {"SetRectMaxY", SetRectMaxY, NSMakeRect(0, kNaN, 1, 5), 1, NSZeroRect},
        // The new edge lies just inside the old extent, but single-precision rounding leaves no
        // width: NSZeroRect rather than a rectangle of zero width.
        {"SetRectMinX", SetRectMinX, NSMakeRect(-0.000297546387f, 0, 0.000350997288f, 1), 5.34508981e-05f, NSZeroRect},
        {"SetRectMaxX", SetRectMaxX, NSMakeRect(0.0304794312f, 0, 0.000919131562f, 1), 0.030479433f, NSZeroRect},
    };
    checkEdgeCases(std::begin(cases), std::end(cases));
}

TEST(GeometryUtils, EdgeSettersNeverGiveAnEmptyExtent)
{
    // New edges just inside the kept edge, where single-precision rounding can eat the whole
    // extent: the result is NSZeroRect or has a positive extent along the setter's axis.
    const float inf = std::numeric_limits<float>::infinity();
    // The loops give 101 origins on both sides of zero and 50 extents, 5050 rectangles in all.
    // Using o and e for both axes puts the X and Y setters through the same rounding.
    for (int i = -50; i <= 50; ++i) {
        for (int j = 1; j <= 50; ++j) {
            const float o = static_cast<float>(i) * 0.0013f;
            const float e = static_cast<float>(j) * 0.00071f;
            const NSRect r = NSMakeRect(o, o, e, e);
            // The nearest float below the max edge, so the min setters are left with the smallest
            // width or height that rounding allows.
            const float belowMax = std::nextafter(o + e, -inf);
            // The nearest float above the min edge, which does the same for the max setters.
            const float aboveMin = std::nextafter(o, inf);
            const NSRect results[] = {SetRectMinX(r, belowMax), SetRectMaxX(r, aboveMin), SetRectMinY(r, belowMax),
                                      SetRectMaxY(r, aboveMin)};
            // The results are ordered so that 0 and 1 come from the X setters and 2 and 3 from the
            // Y setters; only the extent on the setter's own axis is examined.
            for (int k = 0; k < 4; ++k) {
                const float extent = k < 2 ? results[k].size.width : results[k].size.height;
                EXPECT_TRUE(results[k] == NSZeroRect || extent > 0)
                    << "setter " << k << " on " << ::testing::PrintToString(r);
            }
        }
    }
}

TEST(GeometryUtils, InsettersKeepAZeroExtent)
{
    const NSRect r = NSMakeRect(0, 0, 10, 5);
    const NSRect o = NSMakeRect(2, 3, 10, 5);
    // A positive inset moves the edge inwards and a negative one outwards. Unlike the edge
    // setters, an extent of exactly zero is kept: an inset of 10 on a width of 10 gives width 0 at
    // the proper place, and only a remainder below zero, as with 10.5, gives NSZeroRect.
    const EdgeCase cases[] = {
        {"InsetRectMaxX", InsetRectMaxX, r, 10, NSMakeRect(0, 0, 0, 5)},
        {"InsetRectMaxX", InsetRectMaxX, r, 10.5f, NSZeroRect},
        {"InsetRectMaxX", InsetRectMaxX, r, -2, NSMakeRect(0, 0, 12, 5)},
        {"InsetRectMinX", InsetRectMinX, o, 4, NSMakeRect(6, 3, 6, 5)},
        {"InsetRectMinX", InsetRectMinX, o, 10, NSMakeRect(12, 3, 0, 5)},
        {"InsetRectMinX", InsetRectMinX, o, 11, NSZeroRect},
        {"InsetRectMinX", InsetRectMinX, o, -3, NSMakeRect(-1, 3, 13, 5)},
        {"InsetRectMinY", InsetRectMinY, o, 1, NSMakeRect(2, 4, 10, 4)},
        {"InsetRectMinY", InsetRectMinY, o, 5, NSMakeRect(2, 8, 10, 0)},
        {"InsetRectMinY", InsetRectMinY, o, 6, NSZeroRect},
        {"InsetRectMaxY", InsetRectMaxY, o, 2, NSMakeRect(2, 3, 10, 3)},
        {"InsetRectMaxY", InsetRectMaxY, o, -1, NSMakeRect(2, 3, 10, 6)},
        {"InsetRectMaxY", InsetRectMaxY, o, 5.5f, NSZeroRect},
        // An already negative extent is not brought back by a small inset...
        {"InsetRectMaxX", InsetRectMaxX, NSMakeRect(0, 0, -1, 5), 0, NSZeroRect},
        // ...and a NaN remainder gives NSZeroRect.
        {"InsetRectMinX", InsetRectMinX, r, kNaN, NSZeroRect},
        {"InsetRectMinY", InsetRectMinY, r, kNaN, NSZeroRect},
        {"InsetRectMaxX", InsetRectMaxX, r, kNaN, NSZeroRect},
        {"InsetRectMaxY", InsetRectMaxY, NSMakeRect(0, 0, 1, kNaN), 0, NSZeroRect},
    };
    checkEdgeCases(std::begin(cases), std::end(cases));
}

TEST(GeometryUtils, MoversKeepTheSize)
{
    const NSRect r = NSMakeRect(2, 3, 10, 5);
    // Moving the max edge solves for the origin: max x 4 with width 10 gives 4 - 10 = -6. With
    // width -2 and max x 3 the origin is 3 + 2 = 5, to the right of that edge.
    const EdgeCase cases[] = {
        {"MoveRectMinX", MoveRectMinX, r, -1, NSMakeRect(-1, 3, 10, 5)},
        {"MoveRectMinY", MoveRectMinY, r, 7, NSMakeRect(2, 7, 10, 5)},
        {"MoveRectMaxX", MoveRectMaxX, r, 4, NSMakeRect(-6, 3, 10, 5)},
        {"MoveRectMaxY", MoveRectMaxY, r, 5, NSMakeRect(2, 0, 10, 5)},
        {"MoveRectMaxX", MoveRectMaxX, NSMakeRect(0, 0, -2, 1), 3, NSMakeRect(5, 0, -2, 1)},
    };
    checkEdgeCases(std::begin(cases), std::end(cases));
    // The rectangle shifts by the second point minus the first, here (3, -2), so its origin goes
    // from (2, 3) to (5, 1).
    EXPECT_EQ(MapRect(r, NSMakePoint(1, 1), NSMakePoint(4, -1)), NSMakeRect(5, 1, 10, 5));
    EXPECT_EQ(MapRect(r, NSMakePoint(7, 7), NSMakePoint(7, 7)), r);
}

TEST(GeometryUtils, VectorArithmetic)
{
    const NSPoint a{1, 2};
    const NSPoint b{4, -2};
    // Deltas run from the first argument to the second: 4 - 1 = 3 and -2 - 2 = -4. AddPoint and
    // SubPoint below go there and back with this same size.
    EXPECT_EQ(DeltaPoint(a, b), NSMakeSize(3, -4));
    EXPECT_EQ(DeltaSize(NSMakeSize(1, 5), NSMakeSize(4, 2)), NSMakeSize(3, -3));
    EXPECT_EQ(AddPoint(a, NSMakeSize(3, -4)), b);
    EXPECT_EQ(SubPoint(b, NSMakeSize(3, -4)), a);
    EXPECT_EQ(AddSize(NSMakeSize(1, 2), NSMakeSize(-3, 0.5f)), NSMakeSize(-2, 2.5f));
    EXPECT_EQ(NegateSize(NSMakeSize(1, -2)), NSMakeSize(-1, 2));
    EXPECT_EQ(ScalePoint(a, -2), NSMakePoint(-2, -4));
    EXPECT_EQ(ScaleSize(NSMakeSize(3, 4), 0.5f), NSMakeSize(1.5f, 2));
    EXPECT_EQ(ScaleRect(NSMakeRect(1, 2, 3, 4), 2), NSMakeRect(2, 4, 6, 8));
    // The larger width and the larger height are taken separately, so the result may match neither
    // input.
    EXPECT_EQ(UnionSize(NSMakeSize(3, 1), NSMakeSize(2, 5)), NSMakeSize(3, 5));
    EXPECT_EQ(Midpoint(a, b), NSMakePoint(2.5f, 0));
    EXPECT_EQ(Midpoint(a, a), a);
    // The second point is the centre of the reflection: 2 * 3 - 1 = 5 and 2 * -1 - 1 = -3.
    EXPECT_EQ(ReflectPointAboutOrigin(NSMakePoint(1, 1), NSMakePoint(3, -1)), NSMakePoint(5, -3));
    EXPECT_EQ(ReflectPointAboutOrigin(a, a), a);
}

TEST(GeometryUtils, IntegralPointRoundsHalvesAwayFromZero)
{
    struct Case {
        NSPoint p, expected;
    };
    // 2.5 must give 3 and -0.5 must give -1. Rounding halves to even would give 2 and 0 instead.
    const Case cases[] = {
        {{2.5f, -2.5f}, {3, -3}}, {{0.49f, -0.49f}, {0, -0}},  {{1.5f, 0.5f}, {2, 1}},
        {{-1.5f, 7}, {-2, 7}},    {{1e9f, -0.5f}, {1e9f, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntegralPoint(c.p), c.expected) << ::testing::PrintToString(c.p);
    // NaN passes through and has to be tested with isnan, because it compares unequal even to
    // itself.
    EXPECT_TRUE(std::isnan(IntegralPoint(NSMakePoint(kNaN, 1)).x));
}

TEST(GeometryUtils, NormalizeAndRectFromPoints)
{
    struct Case {
        NSRect r, expected;
    };
    // A negative extent moves the origin to the other edge and changes sign: x 5 with width -4
    // becomes x 1 with width 4. The axes are handled separately, and a zero extent stays where it
    // is.
    const Case cases[] = {
        {NSMakeRect(5, 5, -4, -3), NSMakeRect(1, 2, 4, 3)}, {NSMakeRect(5, 5, -4, 3), NSMakeRect(1, 5, 4, 3)},
        {NSMakeRect(5, 5, 4, -3), NSMakeRect(5, 2, 4, 3)},  {NSMakeRect(5, 5, 0, -3), NSMakeRect(5, 2, 0, 3)},
        {NSMakeRect(5, 5, 0, 0), NSMakeRect(5, 5, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeRect(c.r), c.expected) << ::testing::PrintToString(c.r);

    // The same two corners in either order, or the other diagonal, give one normalised rectangle.
    // Equal points give an empty rectangle at that point, not NSZeroRect.
    EXPECT_EQ(RectFromPoints(NSMakePoint(5, 5), NSMakePoint(1, 2)), NSMakeRect(1, 2, 4, 3));
    EXPECT_EQ(RectFromPoints(NSMakePoint(1, 2), NSMakePoint(5, 5)), NSMakeRect(1, 2, 4, 3));
    EXPECT_EQ(RectFromPoints(NSMakePoint(1, 5), NSMakePoint(5, 2)), NSMakeRect(1, 2, 4, 3));
    EXPECT_EQ(RectFromPoints(NSMakePoint(3, 3), NSMakePoint(3, 3)), NSMakeRect(3, 3, 0, 0));
}

TEST(GeometryUtils, FlipsMirrorWithinTheReference)
{
    struct Case {
        NSRect r, ref;
        float y;
    };
    // The flipped y is twice the reference's min y plus its height, less the rectangle's y and
    // height. In the second row that is 20 + 20 - 12 - 2 = 26. Leaving out the reference's own
    // origin would pass the first row only.
    const Case cases[] = {
        {NSMakeRect(1, 2, 3, 4), NSMakeRect(0, 0, 10, 20), 14},
        // A reference that does not start at 0.
        {NSMakeRect(1, 12, 3, 2), NSMakeRect(0, 10, 5, 20), 26},
        {NSMakeRect(0, -5, 1, 1), NSMakeRect(0, -10, 5, 10), -6},
        {NSMakeRect(0, 0, 1, 0), NSMakeRect(7, 3, 1, 1), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.r) + " in " + ::testing::PrintToString(c.ref));
        const NSRect flipped = FlipRectRelativeToRect(c.r, c.ref);
        EXPECT_EQ(flipped, NSMakeRect(c.r.origin.x, c.y, c.r.size.width, c.r.size.height));
        // The flipped rectangle's corners are the flipped corners of the original.
        EXPECT_EQ(RectMinXMaxY(flipped), FlipPointRelativeToRect(RectMinXMinY(c.r), c.ref));
        // A flip exchanges top and bottom, so the min y corner of the result comes from the max y
        // corner of the original.
        EXPECT_EQ(RectMinXMinY(flipped), FlipPointRelativeToRect(RectMinXMaxY(c.r), c.ref));
        // Flipping twice in the same reference must give back the starting rectangle.
        EXPECT_EQ(FlipRectRelativeToRect(flipped, c.ref), c.r);
    }
    // A point has no height to subtract: 20 + 20 - 12 = 28.
    EXPECT_EQ(FlipPointRelativeToRect(NSMakePoint(3, 12), NSMakeRect(0, 10, 5, 20)), NSMakePoint(3, 28));
}

TEST(GeometryUtils, MapPointCarriesOneRectangleOntoAnother)
{
    const NSRect from = NSMakeRect(0, 0, 10, 20);
    // The negative height reverses the y direction, so a growing y in from becomes a falling y
    // here.
    const NSRect to = NSMakeRect(100, 50, 20, -10);
    EXPECT_EQ(MapPoint(NSMakePoint(0, 0), from, to), NSMakePoint(100, 50));
    EXPECT_EQ(MapPoint(NSMakePoint(10, 20), from, to), NSMakePoint(120, 40));
    // Each coordinate is turned into a fraction of from and applied to to: x is 100 + 5 / 10 * 20
    // = 110 and y is 50 + 10 / 20 * -10 = 45.
    EXPECT_EQ(MapPoint(NSMakePoint(5, 10), from, to), NSMakePoint(110, 45));
    // Points outside from are extrapolated rather than clamped: the fractions are -0.5 and 2.
    EXPECT_EQ(MapPoint(NSMakePoint(-5, 40), from, to), NSMakePoint(90, 30));

    // A from rectangle of zero width: x is not finite, y is still mapped.
    const NSPoint p = MapPoint(NSMakePoint(3, 10), NSMakeRect(0, 0, 0, 20), to);
    EXPECT_FALSE(std::isfinite(p.x));
    EXPECT_EQ(p.y, 45);
    // Here the fraction is 0 / 0, which is NaN; with x = 3 above it is 3 / 0, which is infinite.
    EXPECT_TRUE(std::isnan(MapPoint(NSMakePoint(0, 0), NSMakeRect(0, 0, 0, 20), to).x));
}

TEST(GeometryUtils, Clamping)
{
    const NSRect r = NSMakeRect(1, 2, 10, 5);
    struct Case {
        NSPoint p, expected;
    };
    // The allowed range is 1 to 11 in x and 2 to 7 in y, with the max edges included, so (11, 7)
    // stays put.
    const Case cases[] = {
        {{5, 4}, {5, 4}}, {{-3, 4}, {1, 4}},   {{20, 4}, {11, 4}}, {{5, 0}, {5, 2}},
        {{5, 9}, {5, 7}}, {{-1, 100}, {1, 7}}, {{11, 7}, {11, 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampPointInRect(c.p, r), c.expected) << ::testing::PrintToString(c.p);
    // Left of a rectangle of negative width: still its min x.
    EXPECT_EQ(ClampPointInRect(NSMakePoint(-20, 3), NSMakeRect(0, 0, -10, 5)), NSMakePoint(0, 3));

    // A size clamps as a rectangle at the origin would: x to 0 through 10 and y to 0 through 5.
    const Case sizeCases[] = {{{-1, 3}, {0, 3}}, {{4, 9}, {4, 5}}, {{12, -0.5f}, {10, 0}}, {{10, 5}, {10, 5}}};
    for (const Case& c : sizeCases)
        EXPECT_EQ(ClampPointInSize(c.p, NSMakeSize(10, 5)), c.expected) << ::testing::PrintToString(c.p);
}

TEST(GeometryUtils, AnglesAndDistances)
{
    struct Case {
        NSPoint a, b;
        float angle, distance;
    };
    const float pi = std::numbers::pi_v<float>;
    // The angle is that of the vector from a to b, in radians, counted from the positive x axis.
    // Coincident points have no direction and give 0.
    const Case cases[] = {
        {{0, 0}, {3, 4}, std::atan2(4.0f, 3.0f), 5},
        {{1, 1}, {1, 3}, pi / 2, 2},
        {{1, 1}, {-1, 1}, pi, 2},
        {{0, 0}, {0, -2}, -pi / 2, 2},
        {{2, 2}, {2, 2}, 0, 0}, // coincident points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.a) + " " + ::testing::PrintToString(c.b));
        EXPECT_FLOAT_EQ(Angle(c.a, c.b), c.angle);
        EXPECT_FLOAT_EQ(Distance(c.a, c.b), c.distance);
        EXPECT_DOUBLE_EQ(DistancePoints(c.a, c.b), double(c.distance));
    }
    // Computed in double: no overflow of the squares, and no loss on far-apart points.
    const NSPoint far1{-kMax, 0};
    // The difference of the two x values already overflows a float, before any squaring.
    const NSPoint far2{kMax, 0};
    EXPECT_DOUBLE_EQ(DistancePoints(far1, far2), 2.0 * double(kMax));
    // Squares of 3·2^100 and 4·2^100 do not fit a float.
    const NSPoint big{std::ldexp(3.0f, 100), std::ldexp(4.0f, 100)};
    // The squares are 9 and 16 times 2^200, far above the float range of about 2^128, while the
    // root, 5 times 2^100, fits. Exact equality is possible because these values are exact in
    // double.
    EXPECT_EQ(Distance(NSZeroPoint, big), std::ldexp(5.0f, 100));
    EXPECT_EQ(DistancePoints(NSZeroPoint, big), std::ldexp(5.0, 100));
}

} // namespace
