/*
 * Small helpers for colours, scroll offsets, repaint tests and line drawing, written as free
 * functions that keep no state of their own. OffsetToRevealRectInRect runs the one-dimensional
 * offset once per axis, and ScrollPointToRevealRectInRect adds that result to a scroll origin. The
 * stroke helpers read the context's default line width when they are called, so a caller that
 * wants another width must set it first, as DrawKeyFocusRect does.
 */
#include "kelmora_kit/cocoa/drawing/CDrawingUtils.h"

#include "kelmora_kit/cocoa/geometry/GeometryUtils.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/geometry/QtGeometry.h"
#include "platform/graphics/ContextDrawing.h"
#include "platform/graphics/GraphicsContext.h"

#include <QPainter>
#include <QWidget>

std::uint32_t CombineColorComponents(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    // Each byte is widened before its shift: as a promoted int, r << 24 would reach the sign bit
    // from r = 128 on. Bytes 0x11, 0x22, 0x33, 0x44 give 0x11223344.
    return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | std::uint32_t{a};
}

platform::Color ColorByMultiplyingAlphaComponent(const platform::Color& color, float factor)
{
    return color.colorWithAlphaComponent(color.alpha * factor);
}

void SetTextAntiAliasingThreshold(float size)
{
    auto& defaults = platform::UserDefaults::standard();
    defaults.setDouble(size, QStringLiteral("AppleAntiAliasingThreshold"));
    defaults.setDouble(size, QStringLiteral("AppleSmoothFontsSizeThreshold"));
}

float OffsetToRevealCoordInCoord(float a, float aLength, float b, float bLength)
{
    float target;
    // Centring example: a = 0, aLength = 30, b = 100, bLength = 10 gives target 90, and both
    // middles are then at 105.
    if (aLength >= bLength)
        target = b - (aLength - bLength) * 0.5f;
    else if (a < b)
        target = b;
    else if (a + aLength <= b + bLength)
        target = a;
    else
        target = b + bLength - aLength;
    // The result is a distance, 0 when nothing has to move. With a = 95, aLength = 10 and 0 ...
    // 100 visible, the end at 105 is past 100, so target is 90 and the result is -5.
    return target - a;
}

NSSize OffsetToRevealRectInRect(NSRect r, NSRect visible)
{
    return {OffsetToRevealCoordInCoord(r.origin.x, r.size.width, visible.origin.x, visible.size.width),
            OffsetToRevealCoordInCoord(r.origin.y, r.size.height, visible.origin.y, visible.size.height)};
}

NSPoint ScrollPointToRevealRectInRect(NSPoint p, NSRect r, NSRect visible)
{
    return AddPoint(p, OffsetToRevealRectInRect(r, visible));
}

bool NeedsToDrawRect(NSRect r, NSRect dirty, const QWidget* view)
{
    if (NSIsEmptyRect(NSIntersectionRect(r, dirty)))
        return false;
    const platform::GraphicsContextState* context = platform::GraphicsContext::current();
    // The region is only meaningful for the view the context belongs to, so another view, even a
    // child, gets false.
    if (!context || !view || context->view != view)
        return false;
    const int count = context->region.rectCount();
    if (count == 0)
        return false;
    // With a single rectangle the answer rests on the dirty test above; r is not compared with the
    // rectangle itself.
    if (count == 1)
        return true;
    // Several rectangles can leave gaps between them, and an r that lies wholly in a gap is not
    // drawn.
    for (const QRect& drawn : context->region) {
        const NSRect rect = NSMakeRect(drawn.x(), drawn.y(), drawn.width(), drawn.height());
        if (!NSIsEmptyRect(NSIntersectionRect(r, rect)))
            return true;
    }
    return false;
}

void StrokeInsideRect(NSRect r)
{
    // A stroke is centred on its path, so half its width falls on each side. At width 3, (0, 0,
    // 100, 50) is stroked along (1.5, 1.5, 97, 47).
    const float half = platform::GraphicsContext::defaultLineWidth() * 0.5f;
    platform::strokeRect(NSInsetRect(r, half, half));
}

void StrokeOutsideRect(NSRect r)
{
    const float half = platform::GraphicsContext::defaultLineWidth() * 0.5f;
    platform::strokeRect(NSInsetRect(r, -half, -half));
}

void DrawKeyFocusRect(NSRect r, float dx, float dy, bool opaque)
{
    const float saved = platform::GraphicsContext::defaultLineWidth();
    // Must precede StrokeInsideRect, which derives its inset from this width. Only the width is
    // put back; the current colour stays changed.
    platform::GraphicsContext::setDefaultLineWidth(3.0f);
    const platform::Color color = platform::Color::selectedControlColor();
    platform::setCurrentColor(opaque ? color : color.colorWithAlphaComponent(0.5f));
    StrokeInsideRect(NSInsetRect(r, dx, dy));
    platform::GraphicsContext::setDefaultLineWidth(saved);
}

void DrawCrossedBox(NSRect r, bool halfCross)
{
    platform::strokeRect(r);
    platform::strokeLine(NSMakePoint(NSMinX(r), NSMinY(r)), NSMakePoint(NSMaxX(r), NSMaxY(r)));
    platform::strokeLine(NSMakePoint(NSMaxX(r), NSMinY(r)), NSMakePoint(NSMinX(r), NSMaxY(r)));
    if (halfCross) {
        const NSPoint centre = RectCenter(r);
        platform::strokeLine(NSMakePoint(NSMidX(r), NSMinY(r)), centre);
        platform::strokeLine(NSMakePoint(NSMinX(r), NSMidY(r)), centre);
    }
}

void FlipCTMRelativeTo(float y)
{
    if (QPainter* painter = platform::GraphicsContext::currentPainter()) {
        // Together the two steps map y' to 2y - y', so with y = 50 a point at 10 lands at 90.
        // Nothing is restored here; the caller saves the state if later drawing should be upright.
        painter->translate(0, 2.0 * y);
        painter->scale(1, -1);
    }
}

platform::Image ImageForDestRect(NSRect& ioDest, NSRect& outRectInImage)
{
    // The destination is saved before ioDest is overwritten. For (10.25, 20.5, 5, 5), ioDest
    // becomes (9, 19, 8, 8) and outRectInImage (1.25, 1.5, 5, 5), so the fractional position
    // survives inside the image.
    outRectInImage = ioDest;
    ioDest = NSInsetRect(NSIntegralRect(ioDest), -1, -1);
    outRectInImage.origin.x -= ioDest.origin.x;
    outRectInImage.origin.y -= ioDest.origin.y;
    qreal ratio = 1;
    if (QPainter* painter = platform::GraphicsContext::currentPainter(); painter && painter->device())
        ratio = painter->device()->devicePixelRatioF();
    return platform::Image(ioDest.size, ratio);
}
