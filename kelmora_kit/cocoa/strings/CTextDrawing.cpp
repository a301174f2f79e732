/*
 * Measures strings, fits them to rectangles, draws them through the current painter and extracts
 * glyph outlines. Fitting measures the string once at a fixed probe size and scales the result, so
 * the font size is found by proportion instead of by search. Fitted drawing then paints the probe
 * font under a scaled transform, while aligned drawing uses the natural size in the font of the
 * attributes. Both place their rectangle with AlignRectToRect and need a current painter to put
 * down text. The glyph functions work in two steps, from an index in a layout to a glyph number,
 * and from that to a path.
 */
#include "kelmora_kit/cocoa/strings/CTextDrawing.h"

#include "kelmora_kit/cocoa/geometry/Alignment.h"
#include "kelmora_kit/cocoa/geometry/GeometryUtils.h"
#include "kelmora_kit/cocoa/strings/TextDevice.h"
#include "platform/geometry/QtGeometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace {

// Fitted sizes are a ratio times this value: a ratio of 0.24 means font size 24.
constexpr float kProbeFontSize = 100.0f;

NSSize naturalSize(const QString& s, const QFont& font)
{
    const QFontMetricsF metrics(font, kelmora::currentTextDevice());
    return NSMakeSize(static_cast<float>(metrics.horizontalAdvance(s)), static_cast<float>(metrics.height()));
}

void drawTextAt(const QString& s, const kelmora::TextAttributes& attrs, NSPoint origin)
{
    QPainter* painter = platform::GraphicsContext::currentPainter();
    if (!painter)
        return;
    const QFont font = kelmora::fontOf(attrs);
    platform::GraphicsStateGuard state;
    painter->setFont(font);
    painter->setPen(kelmora::colorOf(attrs));
    const QFontMetricsF metrics(font, painter->device());
    // `origin` is the top left of the text, but drawText expects the baseline, which lies one
    // ascent lower.
    painter->drawText(QPointF(origin.x, origin.y + metrics.ascent()), s);
}

// The font at the probe size and the string's metrics in it.
struct ProbeMetrics {
    QFont font;
    NSSize size;
    float ascent = 0;
    float descender = 0; // negative below the baseline
    float xHeight = 0;
    float capHeight = 0;
};

ProbeMetrics probeMetrics(const QString& s, const QString& fontName)
{
    ProbeMetrics probe;
    probe.font = FontDefaultingToSystemFontOfSize(fontName, kProbeFontSize);
    const QFontMetricsF metrics(probe.font, kelmora::currentTextDevice());
    probe.size = naturalSize(s, probe.font);
    probe.ascent = static_cast<float>(metrics.ascent());
    // Qt reports the descent as a positive depth; the sign is turned here, so code that wants the
    // depth added has to subtract this field.
    probe.descender = -static_cast<float>(metrics.descent());
    probe.xHeight = static_cast<float>(metrics.xHeight());
    probe.capHeight = kelmora::capHeightOf(probe.font);
    return probe;
}

} // namespace

QFont FontDefaultingToSystemFontOfSize(const QString& name, float size)
{
    // An unknown family is caught here because QFont would accept the name and silently substitute
    // another font.
    if (name.isEmpty() || !QFontDatabase::hasFamily(name))
        return kelmora::systemFontOfSize(size);
    return kelmora::fontOfUserSize(QFont(name), size);
}

kelmora::TextAttributes AttributesForSystemFontOfSize(float size, const platform::Color* color)
{
    kelmora::TextAttributes attrs{kelmora::systemFontOfSize(size), std::nullopt};
    if (color)
        attrs.color = *color;
    return attrs;
}

kelmora::TextAttributes AttributesForSystemFont(const platform::Color* color)
{
    return AttributesForSystemFontOfSize(kelmora::kSystemFontSize, color);
}

kelmora::TextAttributes AttributesForSmallSystemFont(const platform::Color* color)
{
    return AttributesForSystemFontOfSize(kelmora::kSmallSystemFontSize, color);
}

NSSize MeasureStringInRect(const QString& s, NSRect r, const QString& fontName, float* outFontSize, bool withDescender)
{
    // Both dimensions scale together, so the smaller ratio is the largest that fits. With probe
    // width 200, cap height 70 and descender -20, the height is 90 with descender; a rectangle of
    // 100 by 90 gives ratios 0.5 and 1, so font size 50 and a result of 100 by 45.
    const ProbeMetrics probe = probeMetrics(s, fontName);
    float h = probe.capHeight;
    if (withDescender)
        h -= probe.descender;
    const float heightRatio = r.size.height / h;
    const float widthRatio = r.size.width / probe.size.width;
    // An empty string has width 0, which makes the width ratio infinite for a rectangle of
    // positive width, and the height ratio decides.
    const float ratio = widthRatio <= heightRatio ? widthRatio : heightRatio;
    if (outFontSize)
        *outFontSize = ratio * kProbeFontSize;
    return NSMakeSize(probe.size.width * ratio, h * ratio);
}

float FontSizeForStringInRect(const QString& s, NSRect r, const QString& fontName, bool withDescender)
{
    float size = 0;
    (void)MeasureStringInRect(s, r, fontName, &size, withDescender);
    return size;
}

NSRect RectForAlignedString(const QString& s, const kelmora::TextAttributes& attrs, NSRect r, int flags)
{
    // The rectangle's own origin is irrelevant here; size, `r` and `flags` go to AlignRectToRect,
    // which returns the placed one.
    return AlignRectToRect(NSRect{NSZeroPoint, naturalSize(s, kelmora::fontOf(attrs))}, r, flags);
}

void DrawStringInRectMeasuring(const QString& s, NSRect r, const QString& fontName, int flags, NSRect& outRect,
                               float& outDescender, float& outXHeight, float& outCapHeight,
                               const platform::Color* color)
{
    // The fitted size is drawn as the probe font scaled by fitted / probe, so that every metric
    // is exactly the probe's scaled (font engines snap sizes to whole pixels).
    const float fontSize = FontSizeForStringInRect(s, r, fontName, true);
    // Must use the same string and font name as the fitting above, or the scale would not belong
    // to these metrics.
    const ProbeMetrics probe = probeMetrics(s, fontName);
    const float scale = fontSize / kProbeFontSize;
    outDescender = probe.descender * scale;
    outXHeight = probe.xHeight * scale;
    outCapHeight = probe.capHeight * scale;
    // The height here is the full line height of the font, whereas the fit counted cap height and
    // descender, so this rectangle can be taller than `r`.
    outRect = AlignRectToRect(NSRect{r.origin, ScaleSize(probe.size, scale)}, r, flags);
    QPainter* painter = platform::GraphicsContext::currentPainter();
    // Comes after the out-values are set, so they are filled even without a painter. The negated
    // comparison also catches NaN, which `fontSize <= 0` would let through.
    if (!(fontSize > 0) || !std::isfinite(fontSize) || !painter)
        return;
    platform::GraphicsStateGuard state;
    // Translating first keeps the origin in user units; after the scale it would be multiplied by
    // it.
    painter->translate(outRect.origin.x, outRect.origin.y);
    painter->scale(scale, scale);
    painter->setFont(probe.font);
    painter->setPen(color ? color->toQColor() : QColor(Qt::black));
    // Given in probe units: the transform brings the baseline to ascent times scale below the top
    // of `outRect`.
    painter->drawText(QPointF(0, probe.ascent), s);
}

void DrawStringInRect(const QString& s, NSRect r, const QString& fontName, int flags, const platform::Color* color)
{
    NSRect rect;
    float descender = 0;
    float xHeight = 0;
    float capHeight = 0;
    DrawStringInRectMeasuring(s, r, fontName, flags, rect, descender, xHeight, capHeight, color);
}

void DrawAlignedString(const QString& s, const kelmora::TextAttributes& attrs, NSRect r, int flags)
{
    drawTextAt(s, attrs, RectForAlignedString(s, attrs, r, flags).origin);
}

void DrawAlignedString(const QString& s, const QFont* font, NSRect r, int flags, const platform::Color* color)
{
    kelmora::TextAttributes attrs;
    if (font) {
        attrs.font = *font;
        // The colour counts only together with a font; without one it is ignored.
        if (color)
            attrs.color = *color;
    }
    DrawAlignedString(s, attrs, r, flags);
}

void DrawAlignedString(const QString& s, const QFont& font, NSRect r, int flags)
{
    DrawAlignedString(s, kelmora::TextAttributes{font, std::nullopt}, r, flags);
}

std::uint32_t GlyphForCharacterInFont(const QString& s, int index, const QFont& font)
{
    QTextLayout layout(s, font, kelmora::currentTextDevice());
    layout.beginLayout();
    // The layout has no glyph runs until a line has been created between beginLayout and
    // endLayout.
    layout.createLine();
    layout.endLayout();
    int remaining = index;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        // `index` counts glyphs across the runs in order: with runs of 3 and 4 glyphs, index 5
        // leaves 2 after the first run and picks the third glyph of the second. A negative index
        // matches nothing and ends in 0.
        if (remaining >= 0 && remaining < glyphs.size())
            return glyphs[remaining];
        remaining -= static_cast<int>(glyphs.size());
    }
    return 0;
}

// Glyph numbers have a meaning only within one font, so `glyph` must have been obtained from this
// `font`.
QPainterPath BezierPathForGlyphInFontAtPoint(std::uint32_t glyph, const QFont& font, NSPoint p, NSSize* outAdvance)
{
    const QRawFont raw = QRawFont::fromFont(font);
    QPainterPath path(platform::toQPointF(p));
    // The outline comes relative to the glyph's origin on the baseline, hence the shift by `p`.
    path.addPath(raw.pathForGlyph(glyph).translated(platform::toQPointF(p)));
    if (outAdvance) {
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32>{glyph});
        *outAdvance = advances.isEmpty() ? NSZeroSize : platform::toNSSize(QSizeF(advances[0].x(), advances[0].y()));
    }
    return path;
}

QPainterPath BezierPathForCharacterInFontAtPoint(const QString& s, int index, const QFont& font, NSPoint p,
                                                 NSSize* outAdvance)
{
    return BezierPathForGlyphInFontAtPoint(GlyphForCharacterInFont(s, index, font), font, p, outAdvance);
}
