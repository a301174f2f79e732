#pragma once

#include "platform/geometry/NSGeometry.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <memory>

// A buffer of 32-bit pixel words (red << 24 | green << 16 | blue << 8 | alpha, stored most
// significant byte first, so bytes R, G, B, A) shown through a flipped image: row 0 is drawn at
// the top. The pixels are not initialised when the buffer is made.
class CPixelBuffer {
public:
    explicit CPixelBuffer(const NSSize& size);
    ~CPixelBuffer();
    CPixelBuffer(const CPixelBuffer&) = delete;
    CPixelBuffer& operator=(const CPixelBuffer&) = delete;

    // Makes the buffer for the size; does nothing while one exists.
    void AllocateBuffer(const NSSize& size);
    void ReleaseBuffer();
    // A new buffer of the size; the old contents are lost.
    void SetSize(const NSSize& size);

    // The image over the buffer. It shares the pixels, which outlive the buffer while a copy of
    // the image is kept.
    const platform::Image& Image() const { return mImage; }
    // The pixel's word, or null outside the buffer.
    std::uint32_t* PixelAddress(int x, int y) const;
    // 0 outside the buffer.
    std::uint32_t GetPixel(int x, int y) const;
    // Nothing outside the buffer.
    void SetPixel(int x, int y, std::uint32_t pixel);
    void Erase(std::uint32_t pixel);

    // Each component clamped to 0 ... 1 and scaled to a byte (truncated).
    static std::uint32_t Color(double red, double green, double blue, double alpha);

private:
    NSSize mSize;
    int mWidth = 0;
    int mHeight = 0;
    platform::Bitmap mBitmap;
    platform::Image mImage;
    // The bitmap's storage, owned by its image (freed when the last handle on it goes).
    std::uint32_t* mData = nullptr;
    std::unique_ptr<std::uint32_t*[]> mRows;
};
