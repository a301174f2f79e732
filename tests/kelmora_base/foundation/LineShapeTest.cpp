/*
 * Checks how lines, poly-lines and curves are cut off at the outlines of the shapes at their ends.
 * Each clipping row wraps its call in a function that returns plain numbers, so one loop with a
 * tolerance per value can check all of them against the same set of nodes. Separate tests cover a
 * segment of infinite length and what a copied line shape keeps.
 */
#include "kelmora_base/foundation/line_shape.h"
#include "tests/kelmora_base/foundation/GeometryTestSupport.h"
#include "tests/kelmora_base/foundation/ShapeTestSupport.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace kelmora;
using namespace shape_test;

namespace {

// The end nodes the clipping cases use.
struct Nodes {
    // An area is a corner and a size, so this node spans -10 to 10 both ways around (0, 0). A line
    // that starts there and runs along the x axis leaves it at x = 10.
    test_rect left{area(-10, -10, 20, 20)};
    test_rect right{area(90, -10, 20, 20)};
    test_rect upper_right{area(90, 40, 20, 20)};
    test_round_rect rounded{area(0, 0, 100, 100), 20.0};
    test_oval oval{area(0, 0, 200, 100)};
    // Begins at x = 0.1, between the two ends of the 0.4 long segment that is clipped against it.
    test_rect sliver{area(0.1, -1, 5, 2)};
    // Spans x from -13 to 87, so a curve from -50 to 50 crosses its outline once and a curve from
    // -12 to 80 stays inside.
    test_rect band{area(-13, -10, 100, 20)};
};

struct ClipCase {
    const char* name;
    // The clipped result as numbers: a line's four coordinates, or a curve's point and t.
    std::function<std::vector<double>(const Nodes&)> clip;
    // Needs one entry for each number that clip returns, and tolerance needs as many, because the
    // loop uses one index for all three.
    std::vector<double> expected;
    // Per value.
    std::vector<double> tolerance;
};

std::vector<double> values(const line2& l)
{
    return {l.p1.x, l.p1.y, l.p2.x, l.p2.y};
}

// Sets both end shapes whichever segment is asked for, so the middle segment's row shows that only
// the outer segments are clipped. The second shape depends on where the points end: at (100, 0)
// for the two-point line, at (100, 50) for the longer one.
std::vector<double> poly_segment(const Nodes& n, std::initializer_list<point2> points, unsigned int i)
{
    test_poly_line poly;
    poly.set_points(point2_list(points));
    poly.set_end_shape_1(&n.left);
    poly.set_end_shape_2(points.size() == 2 ? &n.right : &n.upper_right);
    return values(poly.segment_at_index(i));
}

std::vector<double> curve_intersection(const bezier2& c, const rect_shape& s)
{
    // Starts outside the curve's range of 0 to 1, so a parameter that was never set would show.
    // For a curve wholly inside the shape, the rows expect the end of the first of 128 brackets
    // and the middle of its parameters: from -12 to 80 that is x = -12 + 92 / 128, about -11.28,
    // and t = 1 / 256.
    double t = -1.0;
    const point2 p = bezier_line_shape::intersection(c, s, t);
    return {p.x, p.y, t};
}

// A straight curve from a to b whose parameter runs evenly.
bezier2 straight(point2 a, point2 b)
{
    // With control points spaced by thirds the cubic reduces to a + t(b - a), so t can be read off
    // the position: x = -13 between -50 and 50 is t = 0.37.
    return {a, a + (b - a) / 3.0, a + (b - a) * (2.0 / 3.0), b};
}

// Error allowed for a clipped coordinate. The search ends on a piece shorter than 0.5 and returns
// its midpoint, which is at most 0.25 from the outline. Ends without a shape have tolerance 0 and
// must come back exactly.
const double kQ = 0.25;
// Where the corner circle, centre (20, 20) and radius 20, meets the diagonal.
const double kCorner = 20.0 - 20.0 / std::sqrt(2.0);
// Where the ellipse of semi-axes 100 and 50 about (100, 50) meets the line of slope 1/2 through its centre.
const double kOvalS = 1.0 / std::sqrt(8.0 / 10000.0);

std::vector<ClipCase> clip_cases()
{
    // Captured by value in the rows, which outlive this function.
    const line2 across(point2(0, 0), point2(100, 0));
    return {
        {"line between two rectangles",
         [across](const Nodes& n) { return values(line_shape::ends(across, &n.left, &n.right)); },
         {10, 0, 90, 0},
         {kQ, 0, kQ, 0}},
        {"line shape draws its clipped line",
         [across](const Nodes& n) {
             test_line l(across);
             l.set_end_shape_1(&n.left);
             l.set_end_shape_2(&n.right);
             return values(l.ends());
         },
         {10, 0, 90, 0},
         {kQ, 0, kQ, 0}},
        {"into a rounded corner",
         [](const Nodes& n) {
             // The line runs to the node's centre through its rounded corner, so it must stop at
             // about 5.86 (20 - 14.14) both ways and not at the frame's corner (0, 0).
             return values(line_shape::ends(line2(point2(-20, -20), point2(50, 50)), nullptr, &n.rounded));
         },
         {-20, -20, kCorner, kCorner},
         {0, 0, kQ, kQ}},
        {"into an oval along its diagonal",
         [](const Nodes& n) {
             // On this line x = 100 + 2s and y = 50 + s. Put into the ellipse, that gives 8s² /
             // 10000 = 1, so s is about 35.36 and the outline is met near (170.71, 85.36).
             return values(line_shape::ends(line2(point2(300, 150), point2(100, 50)), nullptr, &n.oval));
         },
         {300, 150, 100 + 2 * kOvalS, 50 + kOvalS},
         {0, 0, kQ, kQ}},
        {"one end shape",
         [across](const Nodes& n) { return values(line_shape::ends(across, &n.left, nullptr)); },
         {10, 0, 100, 0},
         {kQ, 0, 0, 0}},
        {"no end shape",
         [across](const Nodes&) { return values(line_shape::ends(across, nullptr, nullptr)); },
         {0, 0, 100, 0},
         {0, 0, 0, 0}},
        {"segment under 0.5 gives its midpoint",
         [](const Nodes& n) {
             // The segment is already shorter than 0.5, so no halving takes place and the answer
             // is its midpoint 0.2, although the outline is at 0.1.
             return values(line_shape::ends(line2(point2(0, 0), point2(0.4, 0)), nullptr, &n.sliver));
         },
         {0, 0, 0.2, 0},
         {0, 0, 1e-12, 0}},
        {"poly-line first segment",
         [](const Nodes& n) {
             return poly_segment(n, {{0, 0}, {50, 0}, {50, 50}, {100, 50}}, 0);
         },
         {10, 0, 50, 0},
         {kQ, 0, 0, 0}},
        {"poly-line middle segment",
         [](const Nodes& n) {
             return poly_segment(n, {{0, 0}, {50, 0}, {50, 50}, {100, 50}}, 1);
         },
         {50, 0, 50, 50},
         {0, 0, 0, 0}},
        {"poly-line last segment",
         [](const Nodes& n) {
             return poly_segment(n, {{0, 0}, {50, 0}, {50, 50}, {100, 50}}, 2);
         },
         {50, 50, 90, 50},
         {0, 0, kQ, 0}},
        {"poly-line single segment",
         [](const Nodes& n) {
             return poly_segment(n, {{0, 0}, {100, 0}}, 0);
         },
         {10, 0, 90, 0},
         {kQ, 0, kQ, 0}},
        // The parameter runs evenly, so the outline at x = -13 is at t = 0.37; the point lies within
        // one bracket (1/128 of the curve) of it, and t within half a bracket.
        {"curve crossing into a node",
         [](const Nodes& n) { return curve_intersection(straight(point2(-50, 0), point2(50, 0)), n.band); },
         {-13, 0, 0.37},
         {100.0 / 128.0, 0, 1.0 / 256.0}},
        {"curve wholly inside a node",
         [](const Nodes& n) { return curve_intersection(straight(point2(-12, 0), point2(80, 0)), n.band); },
         {-12 + 92.0 / 128.0, 0, 1.0 / 256.0},
         {1e-9, 0, 0}},
    };
}

using LineShape = LiveShapeTest;

TEST_F(LineShape, Clipping)
{
    const Nodes nodes;
    for (const ClipCase& c : clip_cases()) {
        SCOPED_TRACE(c.name);
        const std::vector<double> actual = c.clip(nodes);
        ASSERT_EQ(actual.size(), c.expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], c.expected[i], c.tolerance[i]) << "value " << i;
    }
}

TEST_F(LineShape, AnInfinitelyLongSegmentEndsTheBisection)
{
    const test_rect node(area(0, 0, 10, 10));
    // The midpoint between minus infinity and a finite x is again minus infinity, so halving never
    // makes the segment shorter. The call has to return all the same; the result need only show
    // that it is not finite.
    const point2 p = line_shape::intersection(line2(point2(-INFINITY, 5), point2(5, 5)), node);
    EXPECT_FALSE(std::isfinite(p.x));
}

TEST_F(LineShape, CopyKeepsLineAndArrowButNotEndShapes)
{
    const test_rect a(area(-10, -10, 20, 20));
    test_line l(line2(point2(0, 0), point2(100, 0)));
    l.set_end_shape_1(&a);
    l.set_end_shape_2(&a);
    l.set_arrow(true);
    // new_instance hands over a raw pointer that the caller owns.
    std::unique_ptr<shape_t> copy(l.new_instance());
    const auto& c = dynamic_cast<const line_shape&>(*copy);
    EXPECT_EQ(c.end_shape_1(), nullptr);
    EXPECT_EQ(c.end_shape_2(), nullptr);
    EXPECT_TRUE(c.arrow());
    EXPECT_EQ(c.line(), l.line());
    // The frame is the box around the line, with no height for a horizontal one.
    EXPECT_EQ(c.frame(), area(0, 0, 100, 0));
    // The offset moves both end points by the same amount.
    l.add_offset(delta2(1, 2));
    EXPECT_EQ(l.line(), line2(point2(1, 2), point2(101, 2)));
}

} // namespace
