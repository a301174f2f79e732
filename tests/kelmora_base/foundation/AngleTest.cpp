/*
 * Pins down how an angle is brought into the range 0 to two_pi with both ends allowed, and what
 * happens to input that has no such angle.
 */
#include "kelmora_base/foundation/angle.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

using kelmora::normalize_angle;
using kelmora::two_pi;

namespace {

constexpr double pi = std::numbers::pi;

// Whole turns are added or removed: -5π + 6π = π. The ends differ by origin: two_pi stays as it
// is, while -two_pi becomes 0.
TEST(NormalizeAngle, BringsAnglesIntoOneTurn)
{
    struct Case {
        double angle;
        double expected;
    };
    const Case cases[] = {
        {0.0, 0.0},
        {1.0, 1.0},
        {two_pi, two_pi},
        {-pi / 2, 3 * pi / 2},
        {-5 * pi, pi},
        {7 * pi, pi},
        {3 * pi, pi},
        {two_pi + 0.5, 0.5},
        {-0.5, two_pi - 0.5},
        {-two_pi, 0.0},
        {100.0, std::fmod(100.0, two_pi)},
        {-100.0, std::fmod(-100.0, two_pi) + two_pi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const double n = normalize_angle(c.angle);
        EXPECT_NEAR(n, c.expected, 1e-12);
        EXPECT_GE(n, 0.0);
        EXPECT_LE(n, two_pi);
    }
}

// Compared without tolerance, since adding and removing a turn would lose 1e-300 entirely.
TEST(NormalizeAngle, KeepsValuesInsideTheTurnExactly)
{
    for (double a : {0.0, 1e-300, 1.0, pi, two_pi})
        EXPECT_EQ(normalize_angle(a), a);
}

// NaN compares unequal even to itself, so isnan is needed here.
TEST(NormalizeAngle, NaNAndInfinityGiveNaN)
{
    EXPECT_TRUE(std::isnan(normalize_angle(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(normalize_angle(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(normalize_angle(-std::numeric_limits<double>::infinity())));
}

} // namespace
