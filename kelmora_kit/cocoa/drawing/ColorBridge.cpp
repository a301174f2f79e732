/*
 * Converts colours component by component between kelmora::color and platform::Color; the pointer
 * overloads answer for null themselves and pass everything else to the reference overloads.
 */
#include "kelmora_kit/cocoa/drawing/ColorBridge.h"

platform::Color ToCocoa(const kelmora::color& c)
{
    return platform::Color::colorWithRed(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                                         static_cast<float>(c.a));
}

platform::Color ToCocoa(const kelmora::color* c, const platform::Color& fallback)
{
    return c ? ToCocoa(*c) : fallback;
}

kelmora::color ToKelmora(const platform::Color& c)
{
    return kelmora::color(c.red, c.green, c.blue, c.alpha);
}

kelmora::color ToKelmora(const platform::Color* c)
{
    return c ? ToKelmora(*c) : kelmora::color::black();
}
