/*
 * Converts a colour between its float RGB components, the hue form and QColor, working the hue out
 * afresh on each request because only RGB is stored.
 */
#include "platform/graphics/Color.h"

#include "platform/graphics/Hsb.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace platform {
namespace {

float clampUnit(float v)
{
    return v > 0 ? std::min(v, 1.0f) : 0.0f; // NaN fails the test and gives 0
}

} // namespace

Color Color::colorWithHue(float hue, float saturation, float brightness, float alpha)
{
    const Rgb rgb = rgbFromHsb({hue, saturation, brightness});
    return Color{static_cast<float>(rgb.red), static_cast<float>(rgb.green), static_cast<float>(rgb.blue), alpha};
}

Color Color::fromQColor(const QColor& color)
{
    // Converted once up front, so a colour given as HSV or CMYK yields plain RGB components here.
    const QColor rgb = color.toRgb();
    return Color{rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

Color Color::selectedControlColor()
{
    return fromQColor(QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight));
}

Hsb Color::hsb() const
{
    return hsbFromRgb({red, green, blue});
}

float Color::hueComponent() const
{
    return static_cast<float>(hsb().hue);
}

float Color::saturationComponent() const
{
    return static_cast<float>(hsb().saturation);
}

float Color::brightnessComponent() const
{
    return static_cast<float>(hsb().brightness);
}

QColor Color::toQColor() const
{
    // Clamping comes first because QColor keeps components beyond 0 ... 1 as extended RGB and
    // refuses such an alpha.
    return QColor::fromRgbF(clampUnit(red), clampUnit(green), clampUnit(blue), clampUnit(alpha));
}

} // namespace platform
