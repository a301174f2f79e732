/*
 * Checks conversion between color and color_hsb in both directions, then the blending of hues on a
 * circle where 0 and 1 are the same point. The tables feed single conversions, and a grid of RGB
 * colours goes through both conversions in turn. Interpolation is tested first on bare hues
 * through circularInterpolate, then on whole colours, where the other components blend linearly
 * and grey needs a rule of its own.
 */
#include "kelmora_base/foundation/color.h"
#include "kelmora_base/foundation/color_hsb.h"
#include "tests/kelmora_base/foundation/ColorTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using colortest::ColorNear;
using colortest::HsbNear;
using kelmora::circularInterpolate;
using kelmora::color;
using kelmora::color_hsb;

namespace {

struct RgbToHsb {
    color rgb;
    color_hsb hsb;
};

class ColorHsbFromRgb : public ::testing::TestWithParam<RgbToHsb> {};

TEST_P(ColorHsbFromRgb, Converts)
{
    EXPECT_TRUE(HsbNear(color_hsb(GetParam().rgb), GetParam().hsb));
}

// The last row works through all the parts: brightness is the largest component, 0.5, and
// saturation is (0.5 - 0.25) / 0.5 = 0.5. Red ties with blue and wins, so the hue is (0.25 - 0.5)
// / 0.25 / 6 = -1/6, which becomes 5/6 after adding a turn.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorHsbFromRgb,
    ::testing::Values(RgbToHsb{{1, 0, 0, 1}, {0, 1, 1, 1}}, RgbToHsb{{0, 0, 1, 0.5}, {2.0 / 3, 1, 1, 0.5}},
                      RgbToHsb{{0, 1, 0, 1}, {1.0 / 3, 1, 1, 1}},
                      // Grey and black have no hue and no saturation.
                      RgbToHsb{{0.3, 0.3, 0.3, 1}, {0, 0, 0.3, 1}}, RgbToHsb{{0, 0, 0, 1}, {0, 0, 0, 1}},
                      // Ties go to red, then green; a negative hue is moved into [0, 1).
                      RgbToHsb{{1, 1, 0, 1}, {1.0 / 6, 1, 1, 1}}, RgbToHsb{{0, 1, 1, 1}, {0.5, 1, 1, 1}},
                      RgbToHsb{{1, 0, 1, 1}, {5.0 / 6, 1, 1, 1}},
                      RgbToHsb{{0.5, 0.25, 0.5, 0.2}, {5.0 / 6, 0.5, 0.5, 0.2}}));

struct HsbToRgb {
    color_hsb hsb;
    color rgb;
};

class ColorFromHsb : public ::testing::TestWithParam<HsbToRgb> {};

TEST_P(ColorFromHsb, Converts)
{
    EXPECT_TRUE(ColorNear(color(GetParam().hsb), GetParam().rgb));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Most rows sit in the middle of a sixth of the turn, where one component is halfway between the
// extremes. For hue 11/12 the largest is red at 0.8, the smallest is green at 0.8 * (1 - 0.5) =
// 0.4, and blue lies between them at 0.6.
INSTANTIATE_TEST_SUITE_P(
    Sectors, ColorFromHsb,
    ::testing::Values(HsbToRgb{{0, 1, 1, 1}, {1, 0, 0, 1}}, HsbToRgb{{1.0 / 12, 1, 1, 1}, {1, 0.5, 0, 1}},
                      HsbToRgb{{3.0 / 12, 1, 1, 1}, {0.5, 1, 0, 1}}, HsbToRgb{{5.0 / 12, 1, 1, 1}, {0, 1, 0.5, 1}},
                      HsbToRgb{{7.0 / 12, 1, 1, 1}, {0, 0.5, 1, 1}}, HsbToRgb{{9.0 / 12, 1, 1, 1}, {0.5, 0, 1, 1}},
                      HsbToRgb{{11.0 / 12, 0.5, 0.8, 0.3}, {0.8, 0.4, 0.6, 0.3}},
                      // No saturation is grey of the brightness, whatever the hue.
                      HsbToRgb{{0.7, 0, 0.4, 1}, {0.4, 0.4, 0.4, 1}},
                      // A hue of exactly 1 is red.
                      HsbToRgb{{1, 1, 1, 1}, {1, 0, 0, 1}}));

// Hues outside [0, 1) are taken modulo 1, so every component is defined; a hue that is not
// finite counts as red.
INSTANTIATE_TEST_SUITE_P(
    HueOutsideTheTurn, ColorFromHsb,
    ::testing::Values(HsbToRgb{{-1.0 / 3, 1, 1, 1}, {0, 0, 1, 1}}, HsbToRgb{{4.0 / 3, 1, 1, 1}, {0, 1, 0, 1}},
                      HsbToRgb{{7.5, 1, 1, 1}, {0, 1, 1, 1}}, HsbToRgb{{-2, 1, 1, 1}, {1, 0, 0, 1}},
                      HsbToRgb{{-1e-20, 1, 1, 1}, {1, 0, 0, 1}}, HsbToRgb{{kNaN, 1, 1, 1}, {1, 0, 0, 1}},
                      HsbToRgb{{kInf, 1, 1, 1}, {1, 0, 0, 1}}, HsbToRgb{{-kInf, 1, 0.5, 1}, {0.5, 0, 0, 1}}));

TEST(ColorHsb, RoundTripsThroughRgb)
{
    // Steps of 0.25 are exact in binary, so each loop does reach 1.0. The grid includes greys,
    // whose hue is lost on the way but has no effect on the way back.
    for (double r = 0; r <= 1.0; r += 0.25)
        for (double g = 0; g <= 1.0; g += 0.25)
            for (double b = 0; b <= 1.0; b += 0.25) {
                const color c(r, g, b, 0.5);
                EXPECT_TRUE(ColorNear(color(color_hsb(c)), c));
            }
}

struct HueCase {
    double t;
    double h1;
    double h2;
    double expected;
};

class CircularInterpolate : public ::testing::TestWithParam<HueCase> {};

TEST_P(CircularInterpolate, TakesTheShortWay)
{
    const HueCase& c = GetParam();
    EXPECT_NEAR(circularInterpolate(c.t, c.h1, c.h2), c.expected, 1e-12);
}

// From 0.9 to 0.1 the short way is +0.2 across the wrap, not -0.8: a quarter of it gives 0.95, and
// three quarters give 1.05, which wraps to 0.05. The midpoint must come out as 0, since a result
// just below 1 would fail the numeric comparison. In the last row both ways are half a turn long
// and the expected path goes up through 0.5.
INSTANTIATE_TEST_SUITE_P(Table, CircularInterpolate,
                         ::testing::Values(HueCase{0.5, 0.9, 0.1, 0.0}, HueCase{0.5, 0.2, 0.6, 0.4},
                                           HueCase{0.25, 0.9, 0.1, 0.95}, HueCase{0.75, 0.9, 0.1, 0.05},
                                           HueCase{0.25, 0.1, 0.9, 0.05}, HueCase{0.75, 0.1, 0.9, 0.95},
                                           HueCase{0, 0.9, 0.1, 0.9}, HueCase{1, 0.9, 0.1, 0.1},
                                           HueCase{0.5, 0.25, 0.75, 0.5}));

TEST(ColorHsb, InterpolatesLinearlyButTheHue)
{
    const color_hsb mid = color_hsb(0.9, 0.2, 0.4, 1).interpolate(color_hsb(0.1, 0.6, 0.8, 0), 0.5);
    EXPECT_TRUE(HsbNear(mid, {0.0, 0.4, 0.6, 0.5}));
}

// A grey stores hue 0 only as a placeholder. Blending that 0 with blue's 2/3 the short way would
// give 5/6, a magenta tint, so the coloured side's hue is expected whichever operand is grey.
// Saturation still blends, here to 0.5.
TEST(ColorHsb, GreyTakesTheOtherHue)
{
    const color_hsb blue(2.0 / 3, 1, 1, 1);
    const color_hsb grey(0, 0, 0.5, 1);
    EXPECT_NEAR(grey.interpolate(blue, 0.5).h, 2.0 / 3, 1e-12);
    EXPECT_NEAR(blue.interpolate(grey, 0.5).h, 2.0 / 3, 1e-12);
    EXPECT_NEAR(blue.interpolate(grey, 0.5).s, 0.5, 1e-12);
}

TEST(ColorHsb, TextForm)
{
    EXPECT_EQ(color_hsb(0.5, 1, 0.25, 1).to_string(), "[h:0.5 s:1 b:0.25 a:1]");
    // Numbers carry at most six significant digits, so the text form can't restore the exact
    // value.
    EXPECT_EQ(color_hsb(1.0 / 3, 0, 1e6, 0).to_string(), "[h:0.333333 s:0 b:1e+06 a:0]");
}

} // namespace
