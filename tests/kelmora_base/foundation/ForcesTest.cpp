/*
 * Checks two one-dimensional force functions of positions a and b, each from a table of worked
 * values. In both, the sign of the result gives the direction along the axis, so swapping a and b
 * flips it. Positions that coincide or are NaN must yield 0 instead of spreading an undefined
 * value.
 */
#include "kelmora_base/foundation/forces.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct SpringCase {
    double a;
    double b;
    double expected;
};

class SpringAttraction : public ::testing::TestWithParam<SpringCase> {};

// Rest length 4, stretch constant 2, compression constant 3.
TEST_P(SpringAttraction, PullsWhenStretchedAndPushesWhenCompressed)
{
    EXPECT_DOUBLE_EQ(kelmora::spring_attraction(GetParam().a, GetParam().b, 4, 2, 3), GetParam().expected);
}

// Distance 10 is 6 over the rest length, giving 6 * 2 = 12; distance 2 is 2 under it, giving -2 *
// 3 = -6.
INSTANTIATE_TEST_SUITE_P(Table, SpringAttraction,
                         ::testing::Values(SpringCase{0, 10, 12}, SpringCase{10, 0, -12}, SpringCase{0, 2, -6},
                                           SpringCase{2, 0, 6}, SpringCase{1, 5, 0}, SpringCase{3, 3, 0},
                                           SpringCase{kNaN, 3, 0}));

struct RepulsionCase {
    double a;
    double b;
    double charge;
    double expected;
};

class ElectricalRepulsion : public ::testing::TestWithParam<RepulsionCase> {};

TEST_P(ElectricalRepulsion, FallsWithTheSquareOfTheDistance)
{
    const RepulsionCase& c = GetParam();
    EXPECT_DOUBLE_EQ(kelmora::electrical_repulsion(c.a, c.b, c.charge), c.expected);
}

// The size is charge / distance squared: 8 / 4 = 2 at distance 2 and 8 / 16 = 0.5 at distance 4. A
// negative charge reverses the sign. Equal positions would divide by zero, so 0 is expected there.
INSTANTIATE_TEST_SUITE_P(Table, ElectricalRepulsion,
                         ::testing::Values(RepulsionCase{0, 2, 8, 2}, RepulsionCase{2, 0, 8, -2},
                                           RepulsionCase{1, 5, 8, 0.5}, RepulsionCase{0, 2, -8, -2},
                                           RepulsionCase{4, 4, 8, 0}, RepulsionCase{0, kNaN, 8, 0}));

} // namespace
