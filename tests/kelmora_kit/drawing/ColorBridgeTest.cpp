/*
 * Checks that colours convert between the two colour types in both directions, and what a null
 * pointer converts to.
 */
#include "kelmora_kit/cocoa/drawing/ColorBridge.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorBridge, ComponentsCrossBothWays)
{
    const kelmora::color c(0.1, 0.25, 0.5, 0.75);
    const platform::Color cocoa = ToCocoa(c);
    EXPECT_EQ(cocoa, platform::Color::colorWithRed(0.1f, 0.25f, 0.5f, 0.75f));
    const kelmora::color back = ToKelmora(cocoa);
    // 0.1 has no exact float, so the trip through float returns double(0.1f). The other components
    // are exact in binary and come back unchanged.
    EXPECT_DOUBLE_EQ(back.r, double(0.1f));
    EXPECT_DOUBLE_EQ(back.g, 0.25);
    EXPECT_DOUBLE_EQ(back.b, 0.5);
    EXPECT_DOUBLE_EQ(back.a, 0.75);

    const platform::Color fallback = platform::Color::redColor();
    EXPECT_EQ(ToCocoa(nullptr, fallback), fallback);
    EXPECT_EQ(ToCocoa(&c, fallback), cocoa);
    EXPECT_EQ(ToKelmora(nullptr), kelmora::color::black());
    EXPECT_EQ(ToKelmora(&cocoa), back);
}

} // namespace
