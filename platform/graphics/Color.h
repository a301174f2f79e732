#pragma once

#include "platform/graphics/Hsb.h"

#include <QColor>

namespace platform {

// A calibrated RGB colour with float components nominally in 0 ... 1 (nothing clamps them until
// toQColor()). Where the exact components matter the colour stays in this form; QColor serves
// only at the drawing boundary.
struct Color {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 1;

    static constexpr Color colorWithRed(float red, float green, float blue, float alpha = 1)
    {
        return Color{red, green, blue, alpha};
    }
    static constexpr Color colorWithWhite(float white, float alpha = 1) { return Color{white, white, white, alpha}; }
    // Hue as a fraction of a full turn (wrapped into [0, 1)), saturation and brightness.
    static Color colorWithHue(float hue, float saturation, float brightness, float alpha = 1);
    static Color fromQColor(const QColor& color);

    static constexpr Color blackColor() { return colorWithWhite(0); }
    static constexpr Color grayColor() { return colorWithWhite(0.5f); }
    static constexpr Color whiteColor() { return colorWithWhite(1); }
    static constexpr Color clearColor() { return colorWithWhite(0, 0); }
    static constexpr Color redColor() { return colorWithRed(1, 0, 0); }
    static constexpr Color greenColor() { return colorWithRed(0, 1, 0); }
    static constexpr Color blueColor() { return colorWithRed(0, 0, 1); }
    static constexpr Color yellowColor() { return colorWithRed(1, 1, 0); }
    // The colour of selected controls and focus rings: the application palette's highlight.
    static Color selectedControlColor();

    // This colour moved toward `other` by `fraction` (0 keeps it, 1 gives `other`), per
    // component including alpha.
    constexpr Color blendedColorWithFraction(float fraction, const Color& other) const
    {
        const float keep = 1 - fraction;
        return Color{red * keep + other.red * fraction, green * keep + other.green * fraction,
                     blue * keep + other.blue * fraction, alpha * keep + other.alpha * fraction};
    }
    // Blended toward white by `level`.
    constexpr Color highlightWithLevel(float level) const { return blendedColorWithFraction(level, whiteColor()); }
    // Blended toward black by `level`.
    constexpr Color shadowWithLevel(float level) const { return blendedColorWithFraction(level, blackColor()); }
    constexpr Color colorWithAlphaComponent(float a) const { return Color{red, green, blue, a}; }

    // Hue in [0, 1), saturation and brightness; the hue is 0 for greys.
    Hsb hsb() const;
    float hueComponent() const;
    float saturationComponent() const;
    float brightnessComponent() const;

    // Components clamped to 0 ... 1 (NaN gives 0).
    QColor toQColor() const;

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace platform
