/*
 * Checks color: its shared named constants, text form, fades, gamma, intensity and compositing.
 * The compositing tests share one premultiplied source and destination; a table runs them through
 * each operator, and later tests reuse the same pair to cover fractions, straight alpha and
 * unknown operators. Nearly all computed colours are compared through ColorNear, because decimal
 * inputs such as 0.1 are not exact in binary.
 */
#include "kelmora_base/foundation/color.h"

#include "tests/kelmora_base/foundation/ColorTestSupport.h"

#include <gtest/gtest.h>

using colortest::ColorNear;
using kelmora::color;

namespace {

TEST(Color, NamedColoursAreMadeOnce)
{
    EXPECT_EQ(color::black(), color(0, 0, 0, 1));
    EXPECT_EQ(color::white(), color(1, 1, 1, 1));
    EXPECT_EQ(color::gray(), color(0.5, 0.5, 0.5, 1));
    EXPECT_EQ(color::dark_gray(), color(0.25, 0.25, 0.25, 1));
    EXPECT_EQ(color::light_gray(), color(0.75, 0.75, 0.75, 1));
    EXPECT_EQ(color::red(), color(1, 0, 0, 1));
    EXPECT_EQ(color::green(), color(0, 1, 0, 1));
    EXPECT_EQ(color::blue(), color(0, 0, 1, 1));
    EXPECT_EQ(color::cyan(), color(0, 1, 1, 1));
    EXPECT_EQ(color::magenta(), color(1, 0, 1, 1));
    EXPECT_EQ(color::yellow(), color(1, 1, 0, 1));
    EXPECT_EQ(color::orange(), color(1, 0.65, 0, 1));
    EXPECT_EQ(color::violet(), color(0.55, 0, 1, 1));
    EXPECT_EQ(color::clear(), color(0, 0, 0, 0));
    // Comparing addresses shows that repeated calls return a reference to the same object, while
    // different names have separate objects.
    EXPECT_EQ(&color::orange(), &color::orange());
    EXPECT_NE(&color::black(), &color::clear());
}

TEST(Color, TextForm)
{
    EXPECT_EQ(color(1, 0.5, 0, 1).to_string(), "[r:1 g:0.5 b:0 a:1]");
    EXPECT_EQ(color(1.0 / 3, 1e6, -0.25, 0).to_string(), "[r:0.333333 g:1e+06 b:-0.25 a:0]");
}

TEST(Color, InterpolatesEachComponentUnclamped)
{
    const color from(0, 0.2, 1, 1);
    const color to(1, 0.4, 0, 0);
    EXPECT_TRUE(ColorNear(from.interpolate(to, 0.25), {0.25, 0.25, 0.75, 0.75}));
    // A parameter beyond 1 extrapolates: red is 0 + 2 * 1 = 2 and blue is 1 - 2 * 1 = -1, so
    // callers must keep t in [0, 1] if they need displayable components.
    EXPECT_TRUE(ColorNear(from.interpolate(to, 2), {2, 0.6, -1, -1}));
}

TEST(Color, FadesToAndFromTransparent)
{
    const color c(0.2, 0.4, 0.6, 0.8);
    EXPECT_TRUE(ColorNear(c.interpolate_from_transparent(0.25), {0.2, 0.4, 0.6, 0.2}));
    EXPECT_TRUE(ColorNear(c.interpolate_to_transparent(0.25), {0.2, 0.4, 0.6, 0.6}));
    // Alpha falls to zero at the halfway point and rises again, following 0.8 * |1 - 2t|: 0.4 at
    // 0.25, 0 at 0.5, 0.4 at 0.75 and the full 0.8 at 1.
    EXPECT_TRUE(ColorNear(c.interpolate_to_and_from_transparent(0.25), {0.2, 0.4, 0.6, 0.4}));
    EXPECT_DOUBLE_EQ(c.interpolate_to_and_from_transparent(0.5).a, 0.0);
    EXPECT_TRUE(ColorNear(c.interpolate_to_and_from_transparent(0.75), {0.2, 0.4, 0.6, 0.4}));
    EXPECT_DOUBLE_EQ(c.interpolate_to_and_from_transparent(1.0).a, 0.8);
}

TEST(Color, InterpolatesOptionalColours)
{
    const color red = color::red();
    const color blue = color::blue();
    // With neither colour present the result is opaque black at each tested t, not a transparent
    // colour.
    for (double t : {0.0, 0.3, 1.0})
        EXPECT_EQ(color::interpolate(nullptr, nullptr, t), color::black());
    // A missing colour stands for the present one at zero alpha. Red therefore fades to alpha 0.75
    // with its components intact, instead of darkening towards black.
    EXPECT_TRUE(ColorNear(color::interpolate(&red, nullptr, 0.25), {1, 0, 0, 0.75}));
    EXPECT_TRUE(ColorNear(color::interpolate(nullptr, &blue, 0.25), {0, 0, 1, 0.25}));
    EXPECT_TRUE(ColorNear(color::interpolate(&red, &blue, 0.25), {0.75, 0, 0.25, 1}));
}

TEST(Color, GammaLeavesAlpha)
{
    // Correction raises a component to 1 / gamma and the inverse raises it to gamma, so for gamma
    // 2 these are a square root and a square.
    EXPECT_DOUBLE_EQ(color::gamma_correct(0.25, 2), 0.5);
    EXPECT_DOUBLE_EQ(color::inverse_gamma_correct(0.5, 2), 0.25);
    EXPECT_TRUE(ColorNear(color(0.25, 0.81, 1, 0.25).gamma_correct(2), {0.5, 0.9, 1, 0.25}));
    EXPECT_TRUE(ColorNear(color(0.5, 0.9, 0, 0.5).inverse_gamma_correct(2), {0.25, 0.81, 0, 0.5}));
}

TEST(Color, SetsIntensity)
{
    // A colour without luma becomes grey first, opaque.
    EXPECT_TRUE(ColorNear(color(0, 0, 0, 0).set_intensity(0.5), {0.5, 0.5, 0.5, 1}));
    EXPECT_TRUE(ColorNear(color(0.5, 0.5, 0.5, 1).set_intensity(1.0), {1, 1, 1, 1}));
    // The components are scaled by target / luma, here 0.25 / 0.5, and the colour's own alpha of
    // 0.3 is kept.
    EXPECT_TRUE(ColorNear(color(0.5, 0.5, 0.5, 0.3).set_intensity(0.25), {0.25, 0.25, 0.25, 0.3}));
    // Components that would pass 1 are clamped: luma 0.299 scaled to 0.598 wants red 2.
    EXPECT_TRUE(ColorNear(color(1, 0, 0, 0.5).set_intensity(0.598), {1, 0, 0, 0.5}));
    EXPECT_TRUE(ColorNear(color(0.5, 0.1, 0, 1).set_intensity(0.0), {0, 0, 0, 1}));
}

struct CompositeCase {
    color::composite_op op;
    color expected;
};

// Source and destination premultiplied, their alphas chosen so that no two operators agree.
const color kSource(0.1, 0.2, 0.35, 0.4);
// Each component is at most its alpha, as premultiplied colours require. The expected values in
// the tests below are worked out from this pair, so changing either colour means recomputing them.
const color kDestination(0.3, 0.1, 0.7, 0.75);

class ColorComposite : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(ColorComposite, CombinesPremultipliedColours)
{
    EXPECT_TRUE(ColorNear(kSource.composite(kDestination, GetParam().op), GetParam().expected));
}

// Source over gives blue 0.35 + 0.7 * (1 - 0.4) = 0.77, and xor gives red 0.1 * (1 - 0.75) + 0.3 *
// (1 - 0.4) = 0.205. Plus darker starts from the xor value and adds s * da + d * sa - sa * da when
// that is positive: for blue 0.5075 + 0.2425 = 0.75, while for red the term is 0.075 + 0.12 - 0.3,
// below 0, so 0.205 stays. The name generator appends the operator's number, which keeps the test
// names unique.
INSTANTIATE_TEST_SUITE_P(
    EveryOperator, ColorComposite,
    ::testing::Values(CompositeCase{color::composite_clear, {0, 0, 0, 0}},
                      CompositeCase{color::composite_copy, {0.1, 0.2, 0.35, 0.4}},
                      CompositeCase{color::composite_source_over, {0.28, 0.26, 0.77, 0.85}},
                      CompositeCase{color::composite_destination_over, {0.325, 0.15, 0.7875, 0.85}},
                      CompositeCase{color::composite_source_in, {0.075, 0.15, 0.2625, 0.3}},
                      CompositeCase{color::composite_destination_in, {0.12, 0.04, 0.28, 0.3}},
                      CompositeCase{color::composite_source_out, {0.025, 0.05, 0.0875, 0.1}},
                      CompositeCase{color::composite_destination_out, {0.18, 0.06, 0.42, 0.45}},
                      CompositeCase{color::composite_source_atop, {0.255, 0.21, 0.6825, 0.75}},
                      CompositeCase{color::composite_destination_atop, {0.145, 0.09, 0.3675, 0.4}},
                      CompositeCase{color::composite_xor, {0.205, 0.11, 0.5075, 0.55}},
                      // Blue and alpha sum past 1 and are clamped.
                      CompositeCase{color::composite_plus, {0.4, 0.3, 1, 1}},
                      // Red and green darken below 0 and keep only the parts outside the overlap.
                      CompositeCase{color::composite_plus_darker, {0.205, 0.11, 0.75, 0.85}}),
    [](const ::testing::TestParamInfo<CompositeCase>& info) { return "Operator" + std::to_string(info.param.op); });

TEST(ColorComposite, SourceOverOfOpaqueOrTransparentSource)
{
    const color opaque(0.2, 0.4, 0.6, 1);
    // An opaque source leaves the destination a weight of 1 - 1 = 0, and a clear source leaves it
    // a weight of 1.
    EXPECT_TRUE(ColorNear(opaque.composite(kDestination, color::composite_source_over), opaque));
    EXPECT_TRUE(ColorNear(color::clear().composite(kDestination, color::composite_source_over), kDestination));
}

TEST(ColorComposite, PlusOfItselfSaturates)
{
    const color c(0.6, 0.6, 0.6, 0.6);
    EXPECT_TRUE(ColorNear(c.composite(c, color::composite_plus), {1, 1, 1, 1}));
}

TEST(ColorComposite, PlusDarkerOfOpaqueColoursAndOfNothing)
{
    const color s(0.7, 0.2, 1, 1);
    const color d(0.6, 0.9, 0.5, 1);
    // With both alphas 1 the formula shrinks to s + d - 1: 0.7 + 0.6 - 1 = 0.3 for red.
    EXPECT_TRUE(ColorNear(s.composite(d, color::composite_plus_darker), {0.3, 0.1, 0.5, 1}));
    EXPECT_TRUE(ColorNear(color::clear().composite(kDestination, color::composite_plus_darker), kDestination));
    EXPECT_TRUE(ColorNear(kSource.composite(color::clear(), color::composite_plus_darker), kSource));
}

TEST(ColorComposite, UnknownOperatorLeavesTheDestination)
{
    EXPECT_EQ(kSource.composite(kDestination, static_cast<color::composite_op>(13)), kDestination);
    EXPECT_EQ(kSource.composite(kDestination, static_cast<color::composite_op>(-1), 0.5), kDestination);
}

TEST(ColorComposite, FractionScalesTheWholeSource)
{
    // The fraction multiplies the source, alpha included, before the operator is applied. Copy at
    // 0.5 therefore gives half the source and mixes in nothing of the destination.
    EXPECT_TRUE(ColorNear(kSource.composite(kDestination, color::composite_copy, 0.5), {0.05, 0.1, 0.175, 0.2}));
    EXPECT_EQ(kSource.composite(kDestination, color::composite_clear, 0.5), color::clear());
    // The halved source has red 0.05 and alpha 0.2, so red becomes 0.05 + 0.3 * (1 - 0.2) = 0.29.
    EXPECT_TRUE(
        ColorNear(kSource.composite(kDestination, color::composite_source_over, 0.5), {0.29, 0.18, 0.735, 0.8}));
    EXPECT_TRUE(ColorNear(kSource.composite(kDestination, color::composite_source_over, 0), kDestination));
}

TEST(ColorComposite, WithoutPremultiplicationMultipliesTheSourceFirst)
{
    // Multiplied by its alpha of 0.4 this is exactly kSource, so the results must match those of
    // composite() on the premultiplied pair.
    const color straight(0.25, 0.5, 0.875, 0.4);
    EXPECT_TRUE(
        ColorNear(straight.composite_no_premul(kDestination, color::composite_source_over), {0.28, 0.26, 0.77, 0.85}));
    EXPECT_TRUE(ColorNear(straight.composite_no_premul(kDestination, color::composite_source_over, 0.5),
                          {0.29, 0.18, 0.735, 0.8}));
    // The destination is used as given: a straight half-transparent white is not multiplied.
    EXPECT_TRUE(
        ColorNear(color::clear().composite_no_premul({1, 1, 1, 0.5}, color::composite_source_over), {1, 1, 1, 0.5}));
}

} // namespace
