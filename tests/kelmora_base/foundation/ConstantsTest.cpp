/*
 * Checks the shared constants of the geometry types in two steps: first that each has the expected
 * components, then, for a few of them, that repeated calls hand out the same object. The support
 * header supplies the printers that make a failed EXPECT_EQ readable.
 */
#include "tests/kelmora_base/foundation/GeometryTestSupport.h"

#include <gtest/gtest.h>

using namespace kelmora;

namespace {

TEST(CanonicalConstants, HaveTheirValues)
{
    EXPECT_EQ(point2::zero(), point2(0, 0));
    EXPECT_EQ(delta2::zero(), delta2(0, 0));
    EXPECT_EQ(point3::zero(), point3(0, 0, 0));
    EXPECT_EQ(delta3::zero(), delta3(0, 0, 0));
    EXPECT_EQ(delta3::x_axis(), delta3(1, 0, 0));
    EXPECT_EQ(delta3::y_axis(), delta3(0, 1, 0));
    EXPECT_EQ(delta3::z_axis(), delta3(0, 0, 1));
    EXPECT_EQ(line2::zero(), line2(point2(0, 0), point2(0, 0)));
    EXPECT_EQ(volume::zero(), volume(point3(0, 0, 0), delta3(0, 0, 0)));
    EXPECT_EQ(area::zero(), area(0, 0, 0, 0));
    EXPECT_EQ(areai::zero(), areai(0, 0, 0, 0));
    EXPECT_EQ(point2i::zero(), point2i(0, 0));
    EXPECT_EQ(delta2i::zero(), delta2i(0, 0));
    EXPECT_EQ(bezier2::zero(), bezier2(point2(0, 0), point2(0, 0), point2(0, 0), point2(0, 0)));
}

TEST(CanonicalConstants, AreOneObject)
{
    // Equal values would not be enough here; the addresses must match, so an accessor that built a
    // new object on each call would fail.
    EXPECT_EQ(&area::zero(), &area::zero());
    EXPECT_EQ(&delta3::x_axis(), &delta3::x_axis());
    EXPECT_EQ(&bezier2::zero(), &bezier2::zero());
}

} // namespace
