#pragma once

#include "platform/geometry/NSGeometry.h"
#include "platform/graphics/Bitmap.h"

#include <QList>

namespace platform {

// An image: a size in points, a flipped flag and bitmap representations. Copies share their
// representations (the bitmaps are shared handles). An image that is not flipped keeps the
// platform's y-up image space: drawn into a y-down context it comes out mirrored, as on the
// platform; a flipped one draws upright there.
class Image {
public:
    Image() = default;
    explicit Image(NSSize size, qreal devicePixelRatio = 1);
    // An image of the bitmap's size in points whose only representation is the bitmap itself.
    static Image imageWithBitmap(const Bitmap& bitmap);

    NSSize size() const { return mSize; }
    void setSize(NSSize size) { mSize = size; }
    bool isFlipped() const { return mFlipped; }
    void setFlipped(bool flipped) { mFlipped = flipped; }
    // The ratio of pixels to points of the bitmap that a first focus creates.
    qreal devicePixelRatio() const { return mDevicePixelRatio; }

    const QList<Bitmap>& representations() const { return mRepresentations; }
    void addRepresentation(const Bitmap& bitmap);
    void removeRepresentation(const Bitmap& bitmap);

    // Draw into the current context, doing nothing without one. An empty source rect means the
    // whole image; source rects are in the image's points, measured from its bottom unless it
    // is flipped. The operation is a platform compositing number; the fraction (clamped to
    // 0 ... 1) is the opacity with source over, and with the other operations scales a
    // premultiplied copy of the source first (Qt's opacity is coverage, not source alpha).
    void drawInRect(NSRect rect, NSRect fromRect, unsigned operation, float fraction) const;
    void drawAtPoint(NSPoint point, NSRect fromRect, unsigned operation, float fraction) const;
    // The whole image at its size, upright on the screen with its bottom-left corner at the point
    // (in a flipped context it so extends upwards from the point).
    void compositeToPoint(NSPoint point, unsigned operation, float fraction = 1) const;
    void dissolveToPoint(NSPoint point, float fraction) const;

private:
    NSSize mSize;
    bool mFlipped = false;
    qreal mDevicePixelRatio = 1;
    QList<Bitmap> mRepresentations;
};

} // namespace platform
