#pragma once

#include <QColor>

namespace trevance {

// A calibrated RGB colour with float components in 0 ... 1, as the grids' colour table holds
// it; toQColor() hands it to the painter.
struct GridColor {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 1;

    static constexpr GridColor colorWithRed(float red, float green, float blue, float alpha = 1)
    {
        return GridColor{red, green, blue, alpha};
    }
    static constexpr GridColor colorWithWhite(float white, float alpha = 1)
    {
        return GridColor{white, white, white, alpha};
    }

    static constexpr GridColor blackColor() { return colorWithWhite(0); }
    static constexpr GridColor grayColor() { return colorWithWhite(0.5f); }
    static constexpr GridColor whiteColor() { return colorWithWhite(1); }
    static constexpr GridColor redColor() { return colorWithRed(1, 0, 0); }
    static constexpr GridColor greenColor() { return colorWithRed(0, 1, 0); }
    static constexpr GridColor blueColor() { return colorWithRed(0, 0, 1); }

    // This colour moved toward `other` by `fraction` (0 keeps it, 1 gives `other`), per
    // component including alpha.
    constexpr GridColor blendedColorWithFraction(float fraction, const GridColor& other) const
    {
        const float keep = 1 - fraction;
        return GridColor{red * keep + other.red * fraction, green * keep + other.green * fraction,
                         blue * keep + other.blue * fraction, alpha * keep + other.alpha * fraction};
    }
    // Blended toward white by `level`.
    constexpr GridColor highlightWithLevel(float level) const { return blendedColorWithFraction(level, whiteColor()); }
    // Blended toward black by `level`.
    constexpr GridColor shadowWithLevel(float level) const { return blendedColorWithFraction(level, blackColor()); }

    QColor toQColor() const { return QColor::fromRgbF(red, green, blue, alpha); }

    friend constexpr bool operator==(const GridColor&, const GridColor&) = default;
};

} // namespace trevance
