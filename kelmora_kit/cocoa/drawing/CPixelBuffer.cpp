/*
 * Keeps pixel words in a heap block that a QImage wraps, so that writing a word changes the
 * picture without a copy. AllocateBuffer sets up the storage, bitmap, row table and image
 * together, and ReleaseBuffer drops them together; both look at mBitmap to tell whether a buffer
 * exists. Pixel access goes through the row table and swaps between host order and stored order.
 */
#include "kelmora_kit/cocoa/drawing/CPixelBuffer.h"

#include "kelmora_base/foundation/trunc_to_int.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {

// The largest buffer a QImage can address: byte counts must fit its int arithmetic.
constexpr std::int64_t kMaximumBytes = std::numeric_limits<int>::max();

// QImage calls this when its last copy goes. The cast restores the element type used with new[],
// which delete[] needs.
void freeWords(void* data)
{
    delete[] static_cast<std::uint32_t*>(data);
}

} // namespace

CPixelBuffer::CPixelBuffer(const NSSize& size)
{
    AllocateBuffer(size);
}

CPixelBuffer::~CPixelBuffer()
{
    ReleaseBuffer();
}

void CPixelBuffer::AllocateBuffer(const NSSize& size)
{
    if (!mBitmap.isNull())
        return;
    mSize = size;
    mWidth = std::max(kelmora::TruncToInt(size.width), 0);
    mHeight = std::max(kelmora::TruncToInt(size.height), 0);
    // 30000 x 30000 pixels need 3,600,000,000 bytes, more than the 2,147,483,647 allowed, so both
    // dimensions become 0.
    if (static_cast<std::int64_t>(mWidth) * mHeight * 4 > kMaximumBytes)
        mWidth = mHeight = 0; // too large to address: an empty buffer
    const int bytesPerRow = 4 * mWidth;
    if (mWidth > 0 && mHeight > 0) {
        mData = new std::uint32_t[static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight)];
        mBitmap = platform::Bitmap(QImage(reinterpret_cast<uchar*>(mData), mWidth, mHeight, bytesPerRow,
                                          QImage::Format_RGBA8888_Premultiplied, freeWords, mData));
    } else {
        mBitmap = platform::Bitmap(0, 0);
    }
    // The size keeps its fractions while the pixel counts are truncated: 10.7 x 4 has 10 x 4
    // pixels.
    mBitmap.setSize(mSize);
    // The rows point into mData, so the table is rebuilt with each new block.
    mRows = std::make_unique<std::uint32_t*[]>(static_cast<size_t>(mHeight));
    for (int i = 0; i < mHeight; ++i)
        mRows[i] = reinterpret_cast<std::uint32_t*>(reinterpret_cast<uchar*>(mData) + i * bytesPerRow);
    mImage = platform::Image(mSize);
    mImage.addRepresentation(mBitmap);
    mImage.setFlipped(true);
}

void CPixelBuffer::ReleaseBuffer()
{
    if (mBitmap.isNull())
        return;
    mImage = platform::Image();
    mBitmap = platform::Bitmap();
    // Only forgotten, not deleted: the block belongs to the QImage, and freeing it here would free
    // it twice.
    mData = nullptr;
    mRows.reset();
}

void CPixelBuffer::SetSize(const NSSize& size)
{
    ReleaseBuffer();
    AllocateBuffer(size);
}

std::uint32_t* CPixelBuffer::PixelAddress(int x, int y) const
{
    // The null test is needed because ReleaseBuffer leaves mWidth and mHeight as they were.
    if (mBitmap.isNull() || x < 0 || x > mWidth - 1 || y < 0 || y > mHeight - 1)
        return nullptr;
    return mRows[y] + x;
}

std::uint32_t CPixelBuffer::GetPixel(int x, int y) const
{
    const std::uint32_t* address = PixelAddress(x, y);
    // A 0 can also be a real pixel, clear black; PixelAddress tells the two apart.
    return address ? qFromBigEndian(*address) : 0;
}

void CPixelBuffer::SetPixel(int x, int y, std::uint32_t pixel)
{
    if (std::uint32_t* address = PixelAddress(x, y))
        *address = qToBigEndian(pixel);
}

void CPixelBuffer::Erase(std::uint32_t pixel)
{
    const std::uint32_t word = qToBigEndian(pixel);
    for (int y = 0; y < mHeight; ++y)
        std::fill(mRows[y], mRows[y] + mWidth, word);
}

std::uint32_t CPixelBuffer::Color(double red, double green, double blue, double alpha)
{
    const auto byte = [](double c) -> std::uint32_t {
        // The limits are tested before the conversion. Truncation makes 0.5 into 127, so (1, 0.5,
        // 0, 1) gives 0xFF7F00FF.
        if (c < 0.0)
            return 0;
        if (c > 1.0)
            return 255;
        return static_cast<std::uint32_t>(kelmora::TruncToInt(c * 255.0));
    };
    return byte(red) << 24 | byte(green) << 16 | byte(blue) << 8 | byte(alpha);
}
