/*
 * Checks cubic curves given by two end points and two control points: position, derivative,
 * direction, bounding frame, distance, interpolation and the outline of a thick stroke. Three
 * shared curves cover an even straight line, a symmetric arch and a loop, and expected values are
 * worked out from the control points. Computed points are compared within a tolerance, while
 * values that must come out unrounded use exact equality.
 */
#include "kelmora_base/foundation/point2_list.h"
#include "tests/kelmora_base/foundation/GeometryTestSupport.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace kelmora;
using geometry_test::near;

namespace {

// The straight curve from (0, 0) to (10, 0) with its control points at a third and two thirds.
const bezier2 kStraight(point2(0, 0), point2(10.0 / 3.0, 0), point2(20.0 / 3.0, 0), point2(10, 0));
// An arch from (0, 0) up and over to (1, 0).
const bezier2 kArch(point2(0, 0), point2(0, 1), point2(1, 1), point2(1, 0));
// A loop with its control points outside the end points' box.
const bezier2 kWide(point2(0, 0), point2(5, -5), point2(-2, 3), point2(1, 1));

TEST(Bezier2, PointsAlongTheCurve)
{
    for (const bezier2& b : {kStraight, kArch, kWide}) {
        EXPECT_EQ(b.point(0.0), b.p1);
        EXPECT_EQ(b.point(1.0), b.p4);
    }
    // At 0.5 the weights are 1, 3, 3 and 1 over 8, so the arch's y is (0 + 3 + 3 + 0) / 8 = 0.75.
    EXPECT_TRUE(near(kArch.point(0.5), point2(0.5, 0.75)));
    EXPECT_TRUE(near(kStraight.point(0.25), point2(2.5, 0)));
    EXPECT_TRUE(near(kWide.point(0.5), point2(1.25, -0.625)));
}

TEST(Bezier2, SpeedIsTheDerivative)
{
    // At the ends the derivative is three times the step to the neighbouring control point: 3 *
    // ((0, 1) - (0, 0)) = (0, 3).
    EXPECT_TRUE(near(kArch.speed(0.0), delta2(0, 3)));
    EXPECT_TRUE(near(kArch.speed(1.0), delta2(0, -3)));
    EXPECT_TRUE(near(kArch.speed(0.5), delta2(1.5, 0)));
    // A central difference serves as an independent derivative; the looser 1e-5 below leaves room
    // for the rounding that dividing by so small a step magnifies.
    const double h = 1e-6;
    for (const bezier2& b : {kArch, kWide}) {
        for (double t : {0.1, 0.3, 0.5, 0.77, 0.9}) {
            SCOPED_TRACE(t);
            const delta2 numeric = (b.point(t + h) - b.point(t - h)) / (2 * h);
            EXPECT_TRUE(near(b.speed(t), numeric, 1e-5));
        }
    }
}

TEST(Bezier2, DirectionIsTheUnitTangentOrTheFallback)
{
    EXPECT_TRUE(near(kArch.direction(0.0, delta2(9, 9)), delta2(0, 1)));
    EXPECT_TRUE(near(kArch.direction(0.5, delta2(9, 9)), delta2(1, 0)));
    EXPECT_NEAR(kWide.direction(0.3, delta2()).length(), 1.0, 1e-12);
    // The first two points coincide, so the speed at 0 is zero and there is no tangent. The
    // fallback then comes back as given, without being scaled to unit length.
    const bezier2 flat_start(point2(1, 1), point2(1, 1), point2(4, 0), point2(5, 5));
    EXPECT_EQ(flat_start.direction(0.0, delta2(7, 7)), delta2(7, 7));
    EXPECT_EQ(bezier2::zero().direction(0.5, delta2(-2, 0)), delta2(-2, 0));
}

// The box holds the control points and not just the curve: the arch rises to 0.75, yet its frame
// is 1 high.
TEST(Bezier2, FrameBoxesTheFourPoints)
{
    EXPECT_EQ(kStraight.frame(), area(kStraight.p1, kStraight.p4));
    EXPECT_EQ(kArch.frame(), area(0, 0, 1, 1));
    EXPECT_EQ(kWide.frame(), area(-2, -5, 7, 8));
    EXPECT_EQ(bezier2::zero().frame(), area::zero());
}

TEST(Bezier2, DistanceToPointFollowsThePolyline)
{
    EXPECT_EQ(kArch.distance_to_point(point2(0.5, 0.5), 0), std::numeric_limits<double>::max());
    for (unsigned n : {1u, 2u, 7u, 30u}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(kWide.distance_to_point(kWide.p1, n), 0.0);
        EXPECT_NEAR(kStraight.distance_to_point(point2(5, 2), n), 2.0, 1e-12);
        EXPECT_NEAR(kStraight.distance_to_point(point2(13, 4), n), 5.0, 1e-12);
    }
    // One segment is the chord; thirty follow the arch.
    EXPECT_NEAR(kArch.distance_to_point(point2(0.5, 0.75), 1), 0.75, 1e-12);
    // With thirty segments, t = 0.5 is the fifteenth joint, so the top of the arch lies exactly on
    // the polyline.
    EXPECT_NEAR(kArch.distance_to_point(point2(0.5, 0.75), 30), 0.0, 1e-12);
    EXPECT_NEAR(kArch.distance_to_point(point2(0.5, 1.0), 30), 0.25, 1e-3);
    EXPECT_EQ(bezier2::zero().distance_to_point(point2(3, 4), 5), 5.0);
}

TEST(Bezier2, MovesAndInterpolates)
{
    bezier2 b = kArch;
    b += delta2(2, -1);
    EXPECT_EQ(b, bezier2(point2(2, -1), point2(2, 0), point2(3, 0), point2(3, -1)));
    EXPECT_EQ(kArch.interpolate(b, 0.0), kArch);
    EXPECT_EQ(kArch.interpolate(b, 1.0), b);
    EXPECT_EQ(kArch.interpolate(b, 0.5), bezier2(point2(1, -0.5), point2(1, 0.5), point2(2, 0.5), point2(2, -0.5)));
}

// The width is split evenly, so width 2 puts points 1 to either side. Each side has steps + 1
// samples, and the right side is listed backwards so that the points form one closed polygon: two
// steps give 6 points.
TEST(Bezier2, OutlineRunsUpTheLeftAndBackTheRight)
{
    const point2_list expected{point2(0, 1), point2(10, 1), point2(10, -1), point2(0, -1)};
    struct Case {
        const char* name;
        unsigned steps;
        point2_list expected;
    };
    const Case cases[] = {
        {"one step", 1, expected},
        {"no steps counts as one", 0, expected},
        {"two steps", 2, {point2(0, 1), point2(5, 1), point2(10, 1), point2(10, -1), point2(5, -1), point2(0, -1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const point2_list outline = kStraight.outline(2, 0, 1, c.steps);
        // A fatal check, because the loop below indexes both lists by the same count.
        ASSERT_EQ(outline.size(), c.expected.size());
        for (std::size_t i = 0; i < outline.size(); ++i)
            EXPECT_TRUE(near(outline[i], c.expected[i])) << i;
    }
}

TEST(Bezier2, OutlineOfAPartAndOfDegenerateCurves)
{
    const point2_list part = kStraight.outline(4, 0.25, 0.75, 1);
    ASSERT_EQ(part.size(), 4u);
    EXPECT_TRUE(near(part[0], point2(2.5, 2)));
    EXPECT_TRUE(near(part[1], point2(7.5, 2)));
    EXPECT_TRUE(near(part[2], point2(7.5, -2)));
    EXPECT_TRUE(near(part[3], point2(2.5, -2)));

    // With all four points equal there is no direction anywhere, so no side to offset to and no
    // outline.
    EXPECT_TRUE(bezier2::zero().outline(2, 0, 1, 20).empty());
    const bezier2 dot(point2(3, 3), point2(3, 3), point2(3, 3), point2(3, 3));
    EXPECT_TRUE(dot.outline(2, 0, 1, 20).empty());

    // Stationary end points are skipped: only the middle sample is left.
    const bezier2 still_ends(point2(0, 0), point2(0, 0), point2(10, 0), point2(10, 0));
    // Two steps sample 0, 0.5 and 1. Doubled end points make the speed zero at 0 and 1, which
    // leaves one point on each side.
    const point2_list middle = still_ends.outline(2, 0, 1, 2);
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_TRUE(near(middle[0], point2(5, 1)));
    EXPECT_TRUE(near(middle[1], point2(5, -1)));
}

} // namespace
