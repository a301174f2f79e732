/*
 * Tests circular arcs and ring sectors, whose angles are stored as a start plus a sweep, so an end
 * may lie beyond one turn. Much of the work goes into the seam at angle 0: a direction there has
 * several equivalent angles, and the queries must pick the one that fits the arc. The shared arcs
 * below put that seam inside the arc, at its end, or after a negative start. The intersection
 * tests build on the same angle rules, and the sector tests add the radial limits.
 */
#include "kelmora_base/foundation/arc2.h"

#include "kelmora_base/foundation/angle.h"
#include "kelmora_base/foundation/wedge2.h"
#include "tests/kelmora_base/foundation/GeometryTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace kelmora;
using geometry_test::near;

namespace {

constexpr double pi = std::numbers::pi;

// The arguments are centre, start angle, sweep and radius. The third is not an end angle: the next
// arc ends at 3π/2 + π = 5π/2.
const arc2 kQuarter(point2(0, 0), 0.0, pi / 2, 10);
// The right half of the circle, running through angle 0.
const arc2 kThroughZero(point2(0, 0), 3 * pi / 2, pi, 10);
// The quarter from the bottom to angle 2π.
const arc2 kEndingAtTurn(point2(0, 0), 3 * pi / 2, pi / 2, 10);
// The quarter from −π/2 to 0, given with a negative start.
const arc2 kNegativeStart(point2(0, 0), -pi / 2, pi / 2, 10);

// An angle counts if it, or it plus one turn, lies between start and end, ends included. For the
// arc from 3π/2 to 5π/2, 0.1 fits as 0.1 + 2π, but 0.1 - 2π would need two turns and is refused.
TEST(Arc2, IncludesAnglesDirectlyOrOneTurnUp)
{
    EXPECT_TRUE(kQuarter.includes(0.0));
    EXPECT_TRUE(kQuarter.includes(pi / 4));
    EXPECT_TRUE(kQuarter.includes(pi / 2));
    EXPECT_FALSE(kQuarter.includes(pi));
    EXPECT_FALSE(kQuarter.includes(-0.1));
    EXPECT_TRUE(kThroughZero.includes(0.1));
    EXPECT_TRUE(kThroughZero.includes(7 * pi / 4));
    EXPECT_FALSE(kThroughZero.includes(pi));
    EXPECT_FALSE(kThroughZero.includes(0.1 - two_pi));
}

// The middle is start plus half the sweep: 3π/2 + π/2 is exactly one turn and stays, while 7π/4 +
// π/2 = 9π/4 drops to π/4.
TEST(Arc2, MidAngleIsReducedOnlyAboveOneTurn)
{
    EXPECT_DOUBLE_EQ(kQuarter.mid_angle(), pi / 4);
    EXPECT_EQ(kThroughZero.mid_angle(), two_pi);
    EXPECT_NEAR(arc2(point2(), 7 * pi / 4, pi, 1).mid_angle(), pi / 4, 1e-12);
}

TEST(Arc2, SetCenterAngleKeepsSweepRadiusAndCentre)
{
    arc2 a(point2(1, 2), 0.0, pi, 5);
    // The start becomes 0 - π/2, which is then brought into the turn as 3π/2.
    a.set_center_angle(0.0);
    EXPECT_NEAR(a.start_angle, 3 * pi / 2, 1e-12);
    EXPECT_EQ(a.sweep, pi);
    EXPECT_EQ(a.radius, 5);
    EXPECT_EQ(a.center, point2(1, 2));
    a.set_center_angle(pi);
    EXPECT_NEAR(a.start_angle, pi / 2, 1e-12);
    EXPECT_NEAR(a.mid_angle(), pi, 1e-12);
}

// The parameter is 1 + (angle - start) / sweep, with the angle raised a turn where the arc needs
// it. Direction (1, 1) on the arc through zero gives 1 + (9π/4 - 3π/2) / π = 1.75. Off the arc the
// value leaves the range 1 to 2, as the 0.5 of the opposite direction shows.
TEST(Arc2, ParameterRunsFromOneToTwo)
{
    struct Case {
        const char* name;
        arc2 arc;
        delta2 direction;
        double expected;
    };
    // The near-axis directions guard against rounding at the ends. An angle a hair before the
    // negative start must read as 1; taken one turn later it would read as 5.
    const Case cases[] = {
        {"quarter start", kQuarter, {1, 0}, 1.0},
        {"quarter end", kQuarter, {0, 1}, 2.0},
        {"quarter middle", kQuarter, {1, 1}, 1.5},
        {"through zero start", kThroughZero, {0, -1}, 1.0},
        {"through zero at angle 0", kThroughZero, {1, 0}, 1.5},
        {"through zero first quadrant", kThroughZero, {1, 1}, 1.75},
        {"through zero opposite", kThroughZero, {-1, 0}, 0.5},
        {"through zero end", kThroughZero, {0, 1}, 2.0},
        {"through zero end by angle", kThroughZero, delta2::from_polar(1, 5 * pi / 2), 2.0},
        {"ending at one turn: end", kEndingAtTurn, {1, 0}, 2.0},
        {"ending at one turn: just below the axis", kEndingAtTurn, {1, -1e-12}, 2.0},
        {"negative start: start", kNegativeStart, {0, -1}, 1.0},
        {"negative start: start by angle", kNegativeStart, delta2::from_polar(1, -pi / 2), 1.0},
        {"negative start: start from the left", kNegativeStart, {-1e-15, -1}, 1.0},
        {"negative start: end", kNegativeStart, {1, 0}, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.arc.parameter(c.direction), c.expected, 1e-9);
    }
}

// The arc through zero has its ends at (0, -10) and (0, 10) and passes (10, 0), so with the centre
// the box is 10 wide and 20 high.
TEST(Arc2, FrameHoldsCentreEndsAndPassedAxisPoints)
{
    EXPECT_TRUE(near(kQuarter.frame(), area(0, 0, 10, 10)));
    EXPECT_TRUE(near(kThroughZero.frame(), area(0, -10, 10, 20)));
    EXPECT_TRUE(near(arc2(point2(1, 1), 0, two_pi, 2).frame(), area(-1, -1, 4, 4)));
    EXPECT_TRUE(near(arc2(point2(0, 0), pi / 2, pi, 1).frame(), area(-1, -1, 1, 2)));

    // A short arc far from its centre reaches back to the centre.
    const arc2 short_arc(point2(5, 5), pi / 4 - 0.1, 0.2, 10);
    // No axis direction is passed, so the largest x comes from the lower end and the largest y
    // from the upper one.
    const area f = short_arc.frame();
    EXPECT_TRUE(near(f.origin, point2(5, 5)));
    EXPECT_NEAR(f.x_max(), 5 + 10 * std::cos(pi / 4 - 0.1), 1e-12);
    EXPECT_NEAR(f.y_max(), 5 + 10 * std::sin(pi / 4 + 0.1), 1e-12);
}

// With the last argument false, neither the segment's ends nor the arc's sweep limits the result:
// (3, -4) is reported although this arc covers the upper half.
TEST(Arc2, IntersectsWithWholeLines)
{
    const arc2 circle(point2(0, 0), 0, pi, 5);
    struct Case {
        const char* name;
        line2 line;
        int count;
        point2 first;
        point2 second;
    };
    // A marker no case can produce, showing that the output points are left alone when nothing is
    // hit.
    const point2 untouched(99, 99);
    const double s = 5 / std::sqrt(2.0);
    // For y = 3 the crossings lie at x = ±√(25 - 9) = ±4. A touching line reports the same point
    // twice with count 2, and 5.0005 still touches radius 5. The diagonal tangent is 2s / √2 = 5
    // from the centre.
    const Case cases[] = {
        {"horizontal", {{-10, 3}, {10, 3}}, 2, {4, 3}, {-4, 3}},
        {"horizontal touching just outside", {{-10, 5.0005}, {10, 5.0005}}, 2, {0, 5.0005}, {0, 5.0005}},
        {"horizontal missing", {{-10, 6}, {10, 6}}, 0, untouched, untouched},
        {"vertical", {{3, -10}, {3, 10}}, 2, {3, 4}, {3, -4}},
        {"vertical touching", {{-5, 1}, {-5, 2}}, 2, {-5, 0}, {-5, 0}},
        {"vertical missing", {{7, 0}, {7, 1}}, 0, untouched, untouched},
        {"diagonal", {{-10, -10}, {10, 10}}, 2, {s, s}, {-s, -s}},
        {"diagonal tangent", {{0, 2 * s}, {2 * s, 0}}, 2, {s, s}, {s, s}},
        {"diagonal missing", {{0, 8}, {8, 0}}, 0, untouched, untouched},
        {"two equal points", {{1, 1}, {1, 1}}, 0, untouched, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        point2 first = untouched;
        point2 second = untouched;
        EXPECT_EQ(circle.intersects_with_line(c.line, first, second, false), c.count);
        EXPECT_TRUE(near(first, c.first, 1e-6));
        EXPECT_TRUE(near(second, c.second, 1e-6));
    }
}

// With the last argument true, a crossing must lie on both the segment and the arc. A single hit
// goes into the first point, whichever crossing it was, and the second stays untouched. Ends count
// as hits, so the segment stopping at (4, 3) gives one.
TEST(Arc2, IntersectsWithSegmentsOnTheArc)
{
    struct Case {
        const char* name;
        arc2 arc;
        line2 line;
        int count;
        point2 first;
        point2 second;
    };
    const point2 untouched(99, 99);
    const arc2 upper(point2(0, 0), 0, pi, 5);
    const arc2 first_quadrant(point2(0, 0), 0, pi / 2, 5);
    const Case cases[] = {
        {"both on the upper half", upper, {{-10, 3}, {10, 3}}, 2, {4, 3}, {-4, 3}},
        {"one on the quarter", first_quadrant, {{-10, 3}, {10, 3}}, 1, {4, 3}, untouched},
        {"other one on the quarter", first_quadrant, {{10, 3}, {-10, 3}}, 1, {4, 3}, untouched},
        {"segment ending inside", upper, {{0, 3}, {10, 3}}, 1, {4, 3}, untouched},
        {"segment inside", upper, {{-1, 3}, {1, 3}}, 0, untouched, untouched},
        {"below the upper half", upper, {{-10, -3}, {10, -3}}, 0, untouched, untouched},
        {"segment ending on the circle", upper, {{0, 3}, {4, 3}}, 1, {4, 3}, untouched},
        {"two equal points", upper, {{4, 3}, {4, 3}}, 0, untouched, untouched},
        // Crossings exactly at the end of an arc through angle 0 or ending at one turn.
        {"at the end of an arc through zero",
         arc2(point2(0, 0), 3 * pi / 2, pi, 5),
         {{0, 0}, {0, 10}},
         1,
         {0, 5},
         untouched},
        {"at the end of an arc ending at one turn",
         arc2(point2(0, 0), 3 * pi / 2, pi / 2, 5),
         {{0, 0}, {10, 0}},
         1,
         {5, 0},
         untouched},
        {"at the start of an arc with a negative start",
         arc2(point2(0, 0), -pi / 2, pi / 2, 5),
         {{-1e-9, 0}, {-1e-9, -10}},
         1,
         {-1e-9, -5},
         untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        point2 first = untouched;
        point2 second = untouched;
        EXPECT_EQ(c.arc.intersects_with_line(c.line, first, second, true), c.count);
        EXPECT_TRUE(near(first, c.first, 1e-6));
        EXPECT_TRUE(near(second, c.second, 1e-6));
    }
}

TEST(Wedge2, ContainsPolarPositionsAndPoints)
{
    // The radii come outer first, then inner.
    const wedge2 ring(point2(0, 0), 0, pi / 2, 10, 5);
    struct Case {
        double angle;
        double r;
        bool inside;
    };
    // Both radii and both end angles belong to the ring. The angle is taken as given: π/4 plus a
    // turn is outside, unlike for an arc.
    const Case polar[] = {
        {pi / 4, 7, true}, {pi / 4, 4, false}, {pi / 4, 11, false},         {pi, 7, false},
        {0, 5, true},      {pi / 2, 10, true}, {pi / 4 + two_pi, 7, false},
    };
    for (const Case& c : polar) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.r);
        EXPECT_EQ(ring.contains(c.angle, c.r), c.inside);
    }
    EXPECT_TRUE(ring.contains(point2(5, 5)));
    EXPECT_FALSE(ring.contains(point2(-5, 5)));
    EXPECT_FALSE(ring.contains(point2(1, 1)));

    // With inner radius 0 the centre itself is inside. (6, 0) is 5 right and 1 down of the centre,
    // so its direction lies just below angle 0, within the sweep.
    const wedge2 pie(point2(1, 1), 3 * pi / 2, pi, 10, 0);
    EXPECT_TRUE(pie.contains(point2(6, 0)));
    EXPECT_TRUE(pie.contains(point2(6, 2)));
    EXPECT_TRUE(pie.contains(point2(1, 1)));
    EXPECT_FALSE(pie.contains(point2(-4, 1)));
    EXPECT_FALSE(pie.contains(point2(12, 1)));
}

// A full pie takes 0.6 of the radius, 0.6 * 20 = 12, and an inner radius of 0.00005 is still
// handled that way. A real ring uses the plain middle, (10 + 20) / 2 = 15, where the 0.6 rule
// would give 16.
TEST(Wedge2, OpticalMidRadius)
{
    EXPECT_DOUBLE_EQ(wedge2(point2(), 0, 1, 20, 0).optical_mid_radius(), 12.0);
    EXPECT_DOUBLE_EQ(wedge2(point2(), 0, 1, 20, 0.00005).optical_mid_radius(), 0.00005 + 0.6 * (20 - 0.00005));
    EXPECT_DOUBLE_EQ(wedge2(point2(), 0, 1, 20, 10).optical_mid_radius(), 15.0);
}

} // namespace
