/*
 * Holds RGBA pixels of four bytes each together with a size in points, both in a State reached
 * through a shared pointer. The constructors bring other pixel formats to premultiplied RGBA. Most
 * accessors accept a handle without a State and then give zero or null, and copy() builds a State
 * with a buffer of its own.
 */
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

bool isRgba8888(QImage::Format format)
{
    return format == QImage::Format_RGBA8888 || format == QImage::Format_RGBA8888_Premultiplied;
}

} // namespace

// Negative dimensions count as 0, and a ratio that is not positive counts as 1. 200 by 100 pixels
// at ratio 2 give a size of 100 by 50 points.
Bitmap::Bitmap(int pixelsWide, int pixelsHigh, qreal devicePixelRatio)
{
    const int w = std::max(pixelsWide, 0);
    const int h = std::max(pixelsHigh, 0);
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    QImage image(w, h, QImage::Format_RGBA8888_Premultiplied);
    // A new QImage has uninitialized pixels, so they are cleared. It is null when a dimension is 0
    // or the memory could not be had.
    if (!image.isNull())
        image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    mState = std::make_shared<State>(
        State{std::move(image), NSMakeSize(static_cast<float>(w / ratio), static_cast<float>(h / ratio))});
}

Bitmap::Bitmap(QImage image)
{
    if (!isRgba8888(image.format()) && !image.isNull())
        image = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    // Read before the image is moved into the State below, which leaves this one empty.
    const QSizeF points = image.deviceIndependentSize();
    const NSSize size = NSMakeSize(static_cast<float>(points.width()), static_cast<float>(points.height()));
    mState = std::make_shared<State>(State{std::move(image), size});
}

// Requires a State: unlike the other accessors, this one does not test for it.
QImage& Bitmap::image() const
{
    return mState->image;
}

unsigned char* Bitmap::bitmapData() const
{
    // A null image has no buffer; bits() of a wrapped buffer held by this handle alone does not copy.
    return mState && !mState->image.isNull() ? mState->image.bits() : nullptr;
}

// constBits() never detaches, whereas bits() copies the pixels first when the QImage shares them.
const unsigned char* Bitmap::constBitmapData() const
{
    return mState && !mState->image.isNull() ? mState->image.constBits() : nullptr;
}

int Bitmap::pixelsWide() const
{
    return mState ? mState->image.width() : 0;
}

int Bitmap::pixelsHigh() const
{
    return mState ? mState->image.height() : 0;
}

// May be more than four times the width when rows are padded, so step from row to row by this
// value.
int Bitmap::bytesPerRow() const
{
    return mState ? static_cast<int>(mState->image.bytesPerLine()) : 0;
}

NSSize Bitmap::size() const
{
    return mState ? mState->size : NSZeroSize;
}

// Changes only the size in points; the pixels and the device pixel ratio stay. It can be const
// because it alters the State and not the handle.
void Bitmap::setSize(NSSize size) const
{
    if (mState)
        mState->size = size;
}

bool Bitmap::isPremultiplied() const
{
    return mState && mState->image.format() == QImage::Format_RGBA8888_Premultiplied;
}

Bitmap Bitmap::copy() const
{
    if (!mState)
        return {};
    Bitmap result(pixelsWide(), pixelsHigh(), mState->image.devicePixelRatio());
    QImage& target = result.image();
    // The new image is premultiplied, but the source may not be. This relabels the format without
    // converting, so the bytes copied below keep their meaning.
    target.reinterpretAsFormat(mState->image.format());
    const int rowBytes = pixelsWide() * 4;
    // Copied row by row, because the two buffers may have different row lengths; padding is left
    // out.
    for (int y = 0; y < pixelsHigh(); ++y)
        std::memcpy(target.scanLine(y), mState->image.constScanLine(y), static_cast<size_t>(rowBytes));
    // The constructor derived the size from the ratio, so one set through setSize has to be
    // carried over.
    result.setSize(size());
    return result;
}

} // namespace platform
