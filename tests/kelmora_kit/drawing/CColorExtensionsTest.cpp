/*
 * Checks the weighted intensity of a colour, the raising of a dark colour to a minimum intensity,
 * and the drawing of a random colour. The expected intensities are the weights 0.299, 0.587 and
 * 0.114 of the three primaries, which add up to 1 for white.
 */
#include "kelmora_kit/cocoa/drawing/CColorExtensions.h"

#include "kelmora_base/foundation/random.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(CColorExtensions, IntensityWeighsTheComponents)
{
    struct Case {
        platform::Color color;
        float intensity;
    };
    const Case cases[] = {
        {platform::Color::whiteColor(), 1.0f},  {platform::Color::blackColor(), 0.0f},
        {platform::Color::redColor(), 0.299f},  {platform::Color::greenColor(), 0.587f},
        {platform::Color::blueColor(), 0.114f}, {platform::Color::colorWithRed(1, 1, 1, 0), 1.0f}, // alpha is ignored
    };
    for (const Case& c : cases)
        EXPECT_NEAR(intensity(c.color), c.intensity, 1e-6f) << c.color.red << c.color.green << c.color.blue;
}

TEST(CColorExtensions, MinimumIntensityKeepsABrightColourItself)
{
    const platform::Color bright = platform::Color::colorWithRed(0.9f, 0.8f, 0.7f, 0.5f);
    EXPECT_EQ(colorWithMinimumIntensity(bright, 0.5f), bright);
    // A dark colour is scaled up to the intensity; one that would pass 1 is clamped.
    const platform::Color raised = colorWithMinimumIntensity(platform::Color::colorWithRed(0.1f, 0.1f, 0.1f), 0.3f);
    EXPECT_NEAR(intensity(raised), 0.3f, 1e-5f);
    EXPECT_NEAR(raised.red, 0.3f, 1e-5f);
    // Blue has intensity 0.114, so reaching 0.5 takes a factor of about 4.4; the component clamps
    // back to 1 and the result stays below the minimum asked for.
    EXPECT_EQ(colorWithMinimumIntensity(platform::Color::blueColor(), 0.5f), platform::Color::blueColor());
}

TEST(CColorExtensions, RandomColoursTakeThreeDrawsInOrder)
{
    std::srand(7);
    const double red = kelmora::random_flat();
    const double green = kelmora::random_flat();
    const double blue = kelmora::random_flat();
    // The same seed replays the same draws. They are taken in separate statements above because
    // C++ leaves the evaluation order of function arguments open.
    std::srand(7);
    EXPECT_EQ(randomColor(), platform::Color::colorWithRed(float(red), float(green), float(blue), 1.0f));
}

} // namespace
