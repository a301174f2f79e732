/*
 * Checks plane geometry on lines given by two points: where two lines or segments cross,
 * interpolation between lines, and distances to a point. The crossing and distance tests loop over
 * tables of named rows, and the crossing rows lie on both sides of each tolerance.
 */
#include "tests/kelmora_base/foundation/GeometryTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace kelmora;
using geometry_test::near;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Line2, IntersectsWithLine)
{
    struct Case {
        const char* name;
        line2 a;
        line2 b;
        bool segments;
        bool crosses;
        point2 at;
    };
    // Stands in the result before each call and is no row's crossing point, so it shows that a
    // call that finds no crossing leaves the result alone.
    const point2 untouched(7, 7);
    // Near-parallel lines count as parallel: a rise of 0.00009 over a length of 1 gives no
    // crossing, while 0.00011 does. That line starts at y = 1, so it meets y = 0 at x = -1 /
    // 0.00011, about -9091. For segments, a crossing 0.00005 beyond an end is accepted and
    // reported where it lies, not moved to the end; 0.0002 beyond is refused.
    const Case cases[] = {
        {"diagonals", {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, false, true, {1, 1}},
        {"diagonals as segments", {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, true, true, {1, 1}},
        {"beyond this segment: lines", {{0, 0}, {1, 0}}, {{2, -1}, {2, 1}}, false, true, {2, 0}},
        {"beyond this segment", {{0, 0}, {1, 0}}, {{2, -1}, {2, 1}}, true, false, untouched},
        {"beyond the other segment", {{0, 0}, {4, 0}}, {{2, 1}, {2, 3}}, true, false, untouched},
        {"parallel", {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, false, false, untouched},
        {"same line", {{0, 0}, {1, 1}}, {{2, 2}, {3, 3}}, false, false, untouched},
        {"nearly parallel crossing far away", {{0, 0}, {1, 0}}, {{0, 1}, {1, 1.00009}}, false, false, untouched},
        {"just past the parallel limit", {{0, 0}, {1, 0}}, {{0, 1}, {1, 1.00011}}, false, true, {-1.0 / 0.00011, 0}},
        {"within the end tolerance", {{0, 0}, {1, 0}}, {{1.00005, -1}, {1.00005, 1}}, true, true, {1.00005, 0}},
        {"before the start within tolerance",
         {{0, 0}, {1, 0}},
         {{-0.00005, -1}, {-0.00005, 1}},
         true,
         true,
         {-0.00005, 0}},
        {"past the end tolerance", {{0, 0}, {1, 0}}, {{1.0002, -1}, {1.0002, 1}}, true, false, untouched},
        {"touching at end points", {{0, 0}, {1, 0}}, {{1, 0}, {1, 5}}, true, true, {1, 0}},
        {"coincident points", {{1, 1}, {1, 1}}, {{0, 0}, {2, 2}}, false, false, untouched},
        {"NaN coordinate", {{kNaN, 0}, {1, 0}}, {{0.5, -1}, {0.5, 1}}, false, false, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        point2 result = untouched;
        EXPECT_EQ(c.a.intersects_with_line(c.b, result, c.segments), c.crosses);
        // Checked for misses too, where the expected point is the untouched one.
        EXPECT_TRUE(near(result, c.at, 1e-6));
    }
}

TEST(Line2, InterpolatesAndExtrapolates)
{
    const line2 a(point2(0, 0), point2(2, 2));
    const line2 b(point2(2, 0), point2(4, 4));
    EXPECT_EQ(a.interpolate(b, 0.0), a);
    EXPECT_EQ(a.interpolate(b, 1.0), b);
    // Each end point moves on its own: halfway from (0, 0) to (2, 0) is (1, 0), and halfway from
    // (2, 2) to (4, 4) is (3, 3). Factors outside 0 to 1 are not clamped.
    EXPECT_EQ(a.interpolate(b, 0.5), line2(point2(1, 0), point2(3, 3)));
    EXPECT_EQ(a.interpolate(b, 2.0), line2(point2(4, 0), point2(6, 6)));
    EXPECT_EQ(a.interpolate(b, -1.0), line2(point2(-2, 0), point2(0, 0)));
}

TEST(Line2, DistancesToPoints)
{
    struct Case {
        const char* name;
        line2 l;
        point2 p;
        double to_line;
        double to_segment;
    };
    // The two distances differ only past the ends: (13, 4) is 4 from the endless line, but its
    // nearest segment point is (10, 0), at distance 5 by the sides 3 and 4. With coincident points
    // there is no direction, so both are the distance to that point.
    const Case cases[] = {
        {"above the middle", {{0, 0}, {10, 0}}, {5, 3}, 3, 3},
        {"beyond p2", {{0, 0}, {10, 0}}, {13, 4}, 4, 5},
        {"before p1", {{0, 0}, {10, 0}}, {-3, -4}, 4, 5},
        {"on the segment", {{0, 0}, {10, 10}}, {4, 4}, 0, 0},
        {"slanted", {{0, 0}, {4, 4}}, {0, 4}, std::sqrt(8.0), std::sqrt(8.0)},
        {"at p2", {{1, 2}, {3, 4}}, {3, 4}, 0, 0},
        {"coincident points", {{1, 1}, {1, 1}}, {4, 5}, 5, 5},
        {"coincident points at the point", {{1, 1}, {1, 1}}, {1, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.l.distance_from_line_to_point(c.p), c.to_line, 1e-12);
        EXPECT_NEAR(c.l.distance_from_segment_to_point(c.p), c.to_segment, 1e-12);
    }
}

} // namespace
