/*
 * Converts between RGB and hue, saturation and brightness by the six sectors of the colour circle.
 * For (0, 0.5, 1) the maximum is blue, so h is (0 - 0.5) / 1 + 4 = 3.5 and the hue 3.5 / 6. Back
 * again, sector 3 with f 0.5 gives p 0 and q 0.5, thus (0, 0.5, 1).
 */
#include "platform/graphics/Hsb.h"

#include <algorithm>
#include <cmath>

namespace platform {

Hsb hsbFromRgb(const Rgb& rgb)
{
    const double max = std::max({rgb.red, rgb.green, rgb.blue});
    const double delta = max - std::min({rgb.red, rgb.green, rgb.blue});
    Hsb hsb{0, max == 0 ? 0 : delta / max, max};
    // This also keeps a zero delta out of the divisions below.
    if (max == 0 || hsb.saturation == 0)
        return hsb;
    double h;
    if (rgb.red == max)
        h = (rgb.green - rgb.blue) / delta;
    else if (rgb.green == max)
        h = (rgb.blue - rgb.red) / delta + 2;
    else
        h = (rgb.red - rgb.green) / delta + 4;
    h /= 6;
    hsb.hue = h < 0 ? h + 1 : h;
    return hsb;
}

Rgb rgbFromHsb(const Hsb& hsb)
{
    const double v = hsb.brightness;
    const double s = hsb.saturation;
    if (s == 0)
        return {v, v, v};
    double h = std::isfinite(hsb.hue) ? hsb.hue - std::floor(hsb.hue) : 0;
    // A tiny negative hue such as -1e-20 rounds to exactly 1 after the subtraction, which is red
    // again.
    if (h >= 1)
        h = 0;
    const double x = h * 6;
    const int sector = std::min(static_cast<int>(x), 5);
    const double f = x - sector;
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

} // namespace platform
