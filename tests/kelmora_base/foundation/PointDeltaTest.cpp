/*
 * Checks the arithmetic of 2D and 3D points, offsets, areas and volumes against values worked out
 * by hand. Results that pass through sine and cosine are compared with near, since pi / 2 has no
 * exact double; the others mostly use exact equality. Larger groups sit in case tables run by a
 * loop. The later tests cover narrowing to 32-bit integers and volumes whose extent is negative or
 * shrinks to zero.
 */
#include "tests/kelmora_base/foundation/GeometryTestSupport.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

using namespace kelmora;
using geometry_test::near;

namespace {

constexpr double pi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A positive fraction rounds up, so 0.0001 becomes 1 and 7.5 becomes 8. One zero or negative
// component empties both: {5, 0} gives {0, 0}, not {5, 0}.
TEST(Delta2, IntegralRoundsUpAndMapsNonPositiveSizesToZero)
{
    struct Case {
        delta2 in;
        delta2 expected;
    };
    const Case cases[] = {
        {{0.2, 3.0}, {1, 3}}, {{4, 4}, {4, 4}},  {{0.0001, 7.5}, {1, 8}}, {{0, 5}, {0, 0}},
        {{5, 0}, {0, 0}},     {{-1, 2}, {0, 0}}, {{2.5, -0.1}, {0, 0}},   {{-3, -3}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.to_string());
        EXPECT_EQ(c.in.integral(), c.expected);
    }
}

TEST(Delta2, RotatesCounterClockwiseAndBuildsFromPolar)
{
    EXPECT_TRUE(near(delta2(1, 0).rotate(pi / 2), delta2(0, 1)));
    EXPECT_TRUE(near(delta2(2, 1).rotate(pi), delta2(-2, -1)));
    EXPECT_TRUE(near(delta2(3, 4).rotate(-pi / 2), delta2(4, -3)));
    EXPECT_TRUE(near(delta2::from_polar(2, pi), delta2(-2, 0)));
    EXPECT_TRUE(near(delta2::from_polar(std::sqrt(2.0), pi / 4), delta2(1, 1)));
    EXPECT_DOUBLE_EQ(delta2(3, -4).length(), 5.0);
}

TEST(Point2, RotatesAboutACentre)
{
    // The offset from the centre is what turns: (2, 1) - (1, 1) = (1, 0) becomes (0, 1), and
    // adding the centre back gives (1, 2).
    EXPECT_TRUE(near(point2(2, 1).rotate_relative_to(pi / 2, point2(1, 1)), point2(1, 2)));
    EXPECT_TRUE(near(point2(5, 5).rotate_relative_to(pi, point2(3, 3)), point2(1, 1)));
    EXPECT_TRUE(near(point2(4, 0).rotate_relative_to(0.0, point2(-9, 2)), point2(4, 0)));
}

TEST(Point2, ClampsInsideAnAreaLowerBoundFirst)
{
    struct Case {
        point2 in;
        area a;
        point2 expected;
    };
    const Case cases[] = {
        {{5, 5}, {0, 0, 10, 10}, {5, 5}},
        {{-5, 15}, {0, 0, 10, 10}, {0, 10}},
        {{10, 0}, {0, 0, 10, 10}, {10, 0}},
        {{12, -1}, {2, 3, 4, 5}, {6, 3}},
        // A negative extent: values below the minimum go to the minimum, every other to
        // the maximum.
        {{-5, 1}, {0, 0, -10, 5}, {0, 1}},
        {{3, 1}, {0, 0, -10, 5}, {-10, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.to_string() + " in " + c.a.to_string());
        EXPECT_EQ(c.in.clamp_inside(c.a), c.expected);
    }
}

TEST(Point2, FlipsAcrossTheFrameCentreLine)
{
    // Only y changes, to twice the centre line minus y: the centre is 10 + 20 / 2 = 20, so 12 goes
    // to 40 - 12 = 28.
    EXPECT_EQ(point2(3, 12).flip_relative_to(area(0, 10, 5, 20)), point2(3, 28));
    EXPECT_EQ(point2(3, 20).flip_relative_to(area(0, 10, 5, 20)), point2(3, 20));
    EXPECT_EQ(point2(-1, 0).flip_relative_to(area(7, 0, 1, 8)), point2(-1, 8));
    // Flipping twice gives the point back.
    const area frame(1, -3, 2, 7);
    EXPECT_EQ(point2(4, 9).flip_relative_to(frame).flip_relative_to(frame), point2(4, 9));
}

TEST(Point2, ArithmeticWithOffsets)
{
    EXPECT_EQ(point2(1, 2) + delta2(3, -4), point2(4, -2));
    EXPECT_EQ(point2(1, 2) - delta2(3, -4), point2(-2, 6));
    EXPECT_EQ(point2(1, 2) - point2(4, 6), delta2(-3, -4));
    EXPECT_EQ(delta2(1, 2) * 3.0, delta2(3, 6));
    EXPECT_EQ(-delta2(1, -2), delta2(-1, 2));
}

TEST(Point3, ClampsInsideAVolumeOnAllAxes)
{
    const volume box(point3(0, 0, 0), delta3(10, 10, 10));
    EXPECT_EQ(point3(-1, 5, 11).clamp_inside(box), point3(0, 5, 10));
    EXPECT_EQ(point3(3, 30, -2).clamp_inside(box), point3(3, 10, 0));
    const volume inverted(point3(0, 0, 0), delta3(-4, 1, 1));
    EXPECT_EQ(point3(2, 0, 0).clamp_inside(inverted), point3(-4, 0, 0));
}

TEST(Conversions, CopyOrTruncateExactly)
{
    EXPECT_EQ(point3(point2(1.5, -2)), point3(1.5, -2, 0));
    EXPECT_EQ(point2(point2i(2147483647, -2147483647 - 1)), point2(2147483647.0, -2147483648.0));
    EXPECT_EQ(delta2i(delta2(-2.7, 3.9)), delta2i(-2, 3));
    EXPECT_EQ(delta2i(delta2(0.999, -0.999)), delta2i(0, 0));
}

TEST(Conversions, TruncationHasNoUndefinedInputs)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Casting NaN or an out-of-range double to an integer is undefined in C++, so the conversion
    // has to sort these out before it casts: NaN gives 0 and the others saturate.
    EXPECT_EQ(delta2i(delta2(kNaN, -kNaN)), delta2i(0, 0));
    EXPECT_EQ(delta2i(delta2(kInf, -kInf)), delta2i(kMax, kMin));
    EXPECT_EQ(delta2i(delta2(1e12, -1e12)), delta2i(kMax, kMin));
    EXPECT_EQ(delta2i(delta2(2147483647.9, -2147483648.9)), delta2i(kMax, kMin));
}

TEST(Volume, AssignKeepsTheCornersOrder)
{
    volume v;
    // The extent is the second corner minus the first, unsorted, so x gives 0 - 1 = -1.
    v.assign(1, 2, 3, 0, 5, 9);
    EXPECT_EQ(v, volume(point3(1, 2, 3), delta3(-1, 3, 6)));
}

TEST(Volume, InsetIsLimitedToHalfTheExtent)
{
    struct Case {
        volume in;
        double ix, iy, iz;
        volume expected;
    };
    // Each axis is limited on its own: 5 on an extent of 4 becomes 2, leaving size 0, while an
    // extent of 20 takes the full 5. Negative insets grow the volume, so -3 on an extent of 2
    // gives 8.
    const Case cases[] = {
        {{{0, 0, 0}, {4, 20, 2}}, 5, 5, 5, {{2, 5, 1}, {0, 10, 0}}},
        {{{0, 0, 0}, {10, 10, 10}}, 1, 2, 0, {{1, 2, 0}, {8, 6, 10}}},
        {{{1, 1, 1}, {2, 2, 2}}, -1, -2, -3, {{0, -1, -2}, {4, 6, 8}}},
    };
    for (const Case& c : cases) {
        volume v = c.in;
        v.inset(c.ix, c.iy, c.iz);
        EXPECT_EQ(v, c.expected);

        // Starts with unrelated values so that a member the overload failed to write would show.
        volume out(point3(9, 9, 9), delta3(9, 9, 9));
        c.in.inset(c.ix, c.iy, c.iz, out);
        EXPECT_EQ(out, c.expected);
    }
}

} // namespace
