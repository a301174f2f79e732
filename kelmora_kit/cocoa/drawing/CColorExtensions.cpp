/*
 * Makes random opaque colours and measures or raises a colour's intensity, converting between the
 * platform's colour type and kelmora's for the arithmetic.
 */
#include "kelmora_kit/cocoa/drawing/CColorExtensions.h"

#include "kelmora_base/foundation/random.h"
#include "kelmora_kit/cocoa/drawing/ColorBridge.h"

platform::Color randomColor()
{
    const double red = kelmora::random_flat();
    const double green = kelmora::random_flat();
    const double blue = kelmora::random_flat();
    return ToCocoa(kelmora::color(red, green, blue, 1.0));
}

float intensity(const platform::Color& color)
{
    const kelmora::color c = ToKelmora(color);
    // The weights add up to 1, so white gives 1 and black 0.
    return static_cast<float>(0.299 * c.r + 0.587 * c.g + 0.114 * c.b);
}

platform::Color colorWithMinimumIntensity(const platform::Color& color, float minimum)
{
    // A colour that is bright enough is returned as it came, without conversion.
    if (intensity(color) >= minimum)
        return color;
    return ToCocoa(ToKelmora(color).set_intensity(minimum));
}
