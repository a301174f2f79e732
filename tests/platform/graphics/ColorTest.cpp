/*
 * Checks conversions between colour components, hue and Qt colours, including input outside the
 * usual range. Hue is a fraction of a full turn, so whole turns drop out.
 */
#include "platform/graphics/Color.h"

#include <cmath>
#include <gtest/gtest.h>

using platform::Color;

TEST(Color, HueBrightnessAndSaturationRoundTrip)
{
    struct Case {
        Color color;
        float hue, saturation, brightness;
    };
    // Blue lies two thirds round the turn. Greys have no hue and black has no saturation either;
    // both are reported as 0 and not as the result of a division by zero.
    const Case cases[] = {
        {Color::redColor(), 0, 1, 1},
        {Color::colorWithRed(0, 0, 1, 0.5f), 2.0f / 3.0f, 1, 1},
        {Color::colorWithWhite(0.3f), 0, 0, 0.3f},
        {Color::blackColor(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.color.hueComponent(), c.hue, 1e-6);
        EXPECT_NEAR(c.color.saturationComponent(), c.saturation, 1e-6);
        EXPECT_NEAR(c.color.brightnessComponent(), c.brightness, 1e-6);
        const Color back = Color::colorWithHue(c.hue, c.saturation, c.brightness, c.color.alpha);
        EXPECT_NEAR(back.red, c.color.red, 1e-6);
        EXPECT_NEAR(back.green, c.color.green, 1e-6);
        EXPECT_NEAR(back.blue, c.color.blue, 1e-6);
    }
}

TEST(Color, HueOutsideTheTurnIsWrapped)
{
    // Infinity and NaN have no position in the turn; they only have to give finite components
    // between 0 and 1.
    for (const float hue : {1.0f, 2.0f, -1.0f, 1.0f / 3.0f + 5.0f, INFINITY, NAN}) {
        const Color c = Color::colorWithHue(hue, 1, 1);
        for (const float v : {c.red, c.green, c.blue}) {
            EXPECT_TRUE(std::isfinite(v)) << hue;
            EXPECT_GE(v, 0) << hue;
            EXPECT_LE(v, 1) << hue;
        }
    }
    EXPECT_EQ(Color::colorWithHue(1.0f, 1, 1), Color::redColor());
    // One third plus five turns is green. Adding 5 costs float precision, hence the wider
    // tolerance.
    EXPECT_NEAR(Color::colorWithHue(1.0f / 3.0f + 5.0f, 1, 1).green, 1, 1e-5);
}

TEST(Color, QColorClampsAndTheBlendsMatchTheGridColours)
{
    // Red is cut from 1.5 to 1, green raised from -1 to 0, and the NaN becomes 0.
    EXPECT_EQ(Color::colorWithRed(1.5f, -1, NAN, 0.5f).toQColor(), QColor::fromRgbF(1, 0, 0, 0.5f));
    EXPECT_EQ(Color::fromQColor(QColor(255, 0, 0)), Color::redColor());
    const Color half = Color::blackColor().highlightWithLevel(0.5f);
    EXPECT_EQ(half, Color::colorWithWhite(0.5f));
    EXPECT_EQ(Color::whiteColor().shadowWithLevel(1), Color::blackColor());
}
