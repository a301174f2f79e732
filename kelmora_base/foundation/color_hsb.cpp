/*
 * Derives hue, saturation and brightness from RGB and blends such colours. interpolate settles the
 * hue of a grey first, then lets circularInterpolate choose the direction around the hue circle.
 */
#include "kelmora_base/foundation/color_hsb.h"

#include "kelmora_base/foundation/color.h"
#include "kelmora_base/foundation/outputstringstream.h"

#include <algorithm>
#include <cmath>

namespace kelmora {

color_hsb::color_hsb(const color& rgb) : a(rgb.a)
{
    const double max = std::max({rgb.r, rgb.g, rgb.b});
    const double min = std::min({rgb.r, rgb.g, rgb.b});
    const double delta = max - min;
    b = max;
    s = max == 0.0 ? 0.0 : delta / max;
    // Leaving here for black and greys avoids dividing by a zero delta.
    if (max == 0.0 || s == 0.0) {
        h = 0.0;
        return;
    }
    double sector;
    if (rgb.r == max)
        sector = (rgb.g - rgb.b) / delta;
    else if (rgb.g == max)
        sector = (rgb.b - rgb.r) / delta + 2.0;
    else
        sector = (rgb.r - rgb.g) / delta + 4.0;
    h = sector / 6.0;
    // Red largest with blue above green gives a negative hue: (1, 0, 0.5) yields -1/12, which
    // wraps to 11/12.
    if (h < 0.0)
        h += 1.0;
}

color_hsb color_hsb::interpolate(const color_hsb& other, double t) const
{
    double h1 = h;
    double h2 = other.h;
    if (s == 0.0)
        h1 = h2;
    else if (other.s == 0.0)
        h2 = h1;
    return {circularInterpolate(t, h1, h2), s + t * (other.s - s), b + t * (other.b - b), a + t * (other.a - a)};
}

std::string color_hsb::to_string() const
{
    outputstringstream out;
    out << "[h:" << h << " s:" << s << " b:" << b << " a:" << a << ']';
    return out.str();
}

double circularInterpolate(double t, double h1, double h2)
{
    if (std::fabs(h2 - h1) <= 0.5)
        return h1 + t * (h2 - h1);
    // Going down through 0 is shorter here: from 0.1 to 0.9 at t = 0.75 gives -0.05, wrapped to
    // 0.95.
    if (h2 >= h1) {
        const double v = h1 + t * (h2 - 1.0 - h1);
        return v < 0.0 ? v + 1.0 : v;
    }
    const double v = h1 + t * (h2 + 1.0 - h1);
    return v >= 1.0 ? v - 1.0 : v;
}

} // namespace kelmora
