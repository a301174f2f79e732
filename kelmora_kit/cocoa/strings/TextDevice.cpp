/*
 * Finds the device that text is measured for and derives fonts, cap heights and fallback
 * attributes from it. The DPI comes from the current painter's device, else the primary screen,
 * else 96, so a font should be made while the context it is meant for is current.
 */
#include "kelmora_kit/cocoa/strings/TextDevice.h"

#include "platform/graphics/GraphicsContext.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace kelmora {
namespace {

constexpr float kDefaultTextFontSize = 12.0f;
constexpr qreal kSmallestPointSize = 0.01;

qreal logicalDpiY(const QPaintDevice* device)
{
    if (device)
        return device->logicalDpiY();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96;
}

} // namespace

QPaintDevice* currentTextDevice()
{
    const QPainter* painter = platform::GraphicsContext::currentPainter();
    return painter ? painter->device() : nullptr;
}

QFont fontOfUserSize(QFont font, float size)
{
    // At 96 DPI a size of 12 becomes 9 points; at 72 DPI it stays 12.
    const qreal points = size * 72.0 / logicalDpiY(currentTextDevice());
    // A comparison with NaN is false, so NaN takes the smallest size too.
    font.setPointSizeF(points > kSmallestPointSize ? points : kSmallestPointSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont systemFontOfSize(float size)
{
    return fontOfUserSize(QGuiApplication::font(), size);
}

float capHeightOf(const QFont& font)
{
    const QFontMetricsF metrics(font, currentTextDevice());
    // The baseline is at 0 and y grows downwards, so the top of the ink is negative.
    return static_cast<float>(-metrics.tightBoundingRect(QStringLiteral("H")).top());
}

QFont fontOf(const TextAttributes& attributes)
{
    return attributes.font ? *attributes.font : systemFontOfSize(kDefaultTextFontSize);
}

QColor colorOf(const TextAttributes& attributes)
{
    return attributes.color ? attributes.color->toQColor() : QColor(Qt::black);
}

} // namespace kelmora
