#pragma once

// A bitmap over a buffer whose rows are padded with sentinel bytes, so tests see both the
// pixels an operation writes and the bytes it must leave alone.
#include "platform/graphics/Bitmap.h"

#include <array>
#include <vector>

namespace kittest {

using Pixel = std::array<int, 4>; // R, G, B, A

class PaddedBitmap {
public:
    static constexpr int kPadding = 12;
    static constexpr unsigned char kSentinel = 0xA5;

    PaddedBitmap(int width, int height, Pixel fill = {0, 0, 0, 0},
                 QImage::Format format = QImage::Format_RGBA8888_Premultiplied)
        : mWidth(width)
        , mHeight(height)
        , mBytesPerRow(4 * width + kPadding)
        , mBytes(static_cast<size_t>(mBytesPerRow * height + kPadding), kSentinel)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                set(x, y, fill);
        mBitmap = platform::Bitmap(QImage(mBytes.data(), width, height, mBytesPerRow, format));
    }
    PaddedBitmap(const PaddedBitmap&) = delete;
    PaddedBitmap& operator=(const PaddedBitmap&) = delete;

    const platform::Bitmap& bitmap() const { return mBitmap; }
    Pixel at(int x, int y) const
    {
        const unsigned char* p = &mBytes[static_cast<size_t>(y * mBytesPerRow + 4 * x)];
        return {p[0], p[1], p[2], p[3]};
    }
    void set(int x, int y, Pixel v)
    {
        unsigned char* p = &mBytes[static_cast<size_t>(y * mBytesPerRow + 4 * x)];
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<unsigned char>(v[i]);
    }
    // Every byte outside the pixels still holds the sentinel.
    bool sentinelsIntact() const
    {
        for (size_t i = 0; i < mBytes.size(); ++i) {
            const int row = static_cast<int>(i) / mBytesPerRow;
            const int column = static_cast<int>(i) % mBytesPerRow;
            const bool pixel = row < mHeight && column < 4 * mWidth;
            if (!pixel && mBytes[i] != kSentinel)
                return false;
        }
        return true;
    }
    // The bytes seen through the shared handle are this buffer's.
    bool wrapsBuffer() const { return mBitmap.bitmapData() == mBytes.data(); }

private:
    int mWidth;
    int mHeight;
    int mBytesPerRow;
    std::vector<unsigned char> mBytes;
    platform::Bitmap mBitmap;
};

// Bytes R, G, B, A of any bitmap's pixel.
inline Pixel pixelOf(const platform::Bitmap& bitmap, int x, int y)
{
    const unsigned char* p = bitmap.image().constScanLine(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace kittest
