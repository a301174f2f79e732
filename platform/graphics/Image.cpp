/*
 * Draws an image's first bitmap through the current context's painter. drawInRect does the work:
 * it maps the source rect from points to pixels, mirrors when the image is not flipped and applies
 * the fraction. drawAtPoint gives it an unscaled rect, and compositeToPoint uses a copy whose flag
 * matches the context.
 */
#include "platform/graphics/Image.h"

#include "platform/graphics/CompositingOperation.h"
#include "platform/graphics/GraphicsContext.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A premultiplied copy of the pixels with every channel scaled by the fraction.
QImage scaledSource(const QImage& source, float fraction)
{
    QImage scaled = source.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    // convertToFormat hands back the same shared pixels when the format already matches; the copy
    // gets its own before it is written.
    if (scaled.constBits() == source.constBits())
        scaled.detach();
    for (int y = 0; y < scaled.height(); ++y) {
        uchar* row = scaled.scanLine(y);
        // Alpha is scaled with the colours, which keeps the pixel premultiplied: (200, 100, 0,
        // 200) at 0.5 becomes (100, 50, 0, 100).
        for (int i = 0; i < scaled.width() * 4; ++i)
            row[i] = static_cast<uchar>(std::lround(row[i] * fraction));
    }
    return scaled;
}

} // namespace

Image::Image(NSSize size, qreal devicePixelRatio)
    : mSize(size), mDevicePixelRatio(devicePixelRatio > 0 ? devicePixelRatio : 1)
{
}

Image Image::imageWithBitmap(const Bitmap& bitmap)
{
    Image image(bitmap.size(), bitmap.isNull() ? 1 : bitmap.image().devicePixelRatio());
    image.addRepresentation(bitmap);
    return image;
}

void Image::addRepresentation(const Bitmap& bitmap)
{
    // Keeping null handles out lets drawInRect use the first entry's image without a test.
    if (!bitmap.isNull())
        mRepresentations.append(bitmap);
}

void Image::removeRepresentation(const Bitmap& bitmap)
{
    mRepresentations.removeAll(bitmap);
}

void Image::drawInRect(NSRect rect, NSRect fromRect, unsigned operation, float fraction) const
{
    QPainter* painter = GraphicsContext::currentPainter();
    if (!painter || mRepresentations.isEmpty() || !(mSize.width > 0 && mSize.height > 0))
        return;
    fraction = fraction > 0 ? std::min(fraction, 1.0f) : 0.0f;
    // Only source over can stop here: copy, for one, still has to write its now transparent source
    // over the target.
    if (operation == NSCompositeSourceOver && fraction == 0)
        return;
    const QImage& pixels = mRepresentations.front().image();
    if (NSIsEmptyRect(fromRect))
        fromRect = NSMakeRect(0, 0, mSize.width, mSize.height);
    const qreal sx = pixels.width() / static_cast<qreal>(mSize.width);
    const qreal sy = pixels.height() / static_cast<qreal>(mSize.height);
    // With a height of 32 points, a y-up source rect from 0 to 8 starts 32 - 8 = 24 points from
    // the top; at 2 pixels per point that is row 48.
    const qreal top = mFlipped ? NSMinY(fromRect) : mSize.height - NSMaxY(fromRect);
    const QRectF source(NSMinX(fromRect) * sx, top * sy, NSWidth(fromRect) * sx, NSHeight(fromRect) * sy);
    const QRectF target(NSMinX(rect), NSMinY(rect), NSWidth(rect), NSHeight(rect));

    painter->save();
    painter->setCompositionMode(compositionModeForOperation(operation));
    // Interpolate only when scaling: a pixel-for-pixel (or mirrored) copy stays byte-exact.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    const bool scaled = !qFuzzyCompare(source.width(), target.width() * ratio)
        || !qFuzzyCompare(source.height(), target.height() * ratio);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, scaled);
    if (!mFlipped) {
        // Image space has y up: mirror about the target's middle, so QImage row 0 lands at its max y.
        painter->translate(0, 2 * target.center().y());
        // Together these turn y into 2 * centre - y: a target from 10 to 30 has its centre at 20,
        // so 10 and 30 change places.
        painter->scale(1, -1);
    }
    if (operation == NSCompositeSourceOver || fraction == 1) {
        // Multiplying keeps an opacity the painter already had.
        painter->setOpacity(painter->opacity() * fraction);
        painter->drawImage(target, pixels, source);
    } else {
        painter->drawImage(target, scaledSource(pixels, fraction), source);
    }
    painter->restore();
}

void Image::drawAtPoint(NSPoint point, NSRect fromRect, unsigned operation, float fraction) const
{
    const NSSize size = NSIsEmptyRect(fromRect) ? mSize : fromRect.size;
    drawInRect(NSRect{point, size}, fromRect, operation, fraction);
}

void Image::compositeToPoint(NSPoint point, unsigned operation, float fraction) const
{
    // Upright on the screen whatever the flag: the image is drawn as flipped exactly when the
    // context is, which cancels the mirroring of drawInRect.
    const bool flipped = GraphicsContext::isFlipped();
    // The copy shares the bitmaps, so only the flag differs.
    Image upright = *this;
    upright.setFlipped(flipped);
    // In y-down space, point y 100 and height 32 give a rect from 68 to 100.
    const float y = flipped ? point.y - mSize.height : point.y;
    upright.drawInRect(NSMakeRect(point.x, y, mSize.width, mSize.height), NSZeroRect, operation, fraction);
}

void Image::dissolveToPoint(NSPoint point, float fraction) const
{
    compositeToPoint(point, NSCompositeSourceOver, fraction);
}

} // namespace platform
