/*
 * Checks a pixel buffer addressed by column and row, with each pixel one word holding red in its
 * highest byte and alpha in its lowest. Allocation, release, bounds and the life of the image made
 * from it are covered, with an empty buffer as the answer to unusable sizes.
 */
#include "kelmora_kit/cocoa/drawing/CPixelBuffer.h"

#include "kelmora_kit/cocoa/drawing/CBitmapUtils.h"
#include "tests/kelmora_kit/drawing/PaddedBitmap.h"

#include <gtest/gtest.h>

using kittest::Pixel;
using kittest::pixelOf;

TEST(CPixelBuffer, ColorClampsAndTruncatesEachComponent)
{
    // 1.5 clamps to FF, -0.2 to 00, and 0.5 * 255 = 127.5 truncates to 7F.
    EXPECT_EQ(CPixelBuffer::Color(1.5, -0.2, 0.5, 1.0), 0xFF007FFFu);
    EXPECT_EQ(CPixelBuffer::Color(0, 0, 0, 0), 0u);
    // NaN fails every comparison, so a plain clamp could let it through; it has to count as 0.
    EXPECT_EQ(CPixelBuffer::Color(std::nan(""), 1, 1, 1), 0x00FFFFFFu);
}

TEST(CPixelBuffer, WordsLieInMemoryAsRedGreenBlueAlpha)
{
    CPixelBuffer buffer(NSMakeSize(3.7f, 2));
    buffer.Erase(0);
    buffer.SetPixel(2, 1, 0x11223344u);
    EXPECT_EQ(buffer.GetPixel(2, 1), 0x11223344u);
    const platform::Bitmap bitmap = BitmapImageRepInImage(buffer.Image());
    // The width 3.7 truncates to 3 pixels, while the image keeps 3.7 as its size.
    ASSERT_EQ(bitmap.pixelsWide(), 3);
    EXPECT_EQ(pixelOf(bitmap, 2, 1), (Pixel{0x11, 0x22, 0x33, 0x44}));
    EXPECT_TRUE(buffer.Image().isFlipped());
    EXPECT_EQ(buffer.Image().size(), NSMakeSize(3.7f, 2));
}

TEST(CPixelBuffer, OutsideCoordinatesReadZeroAndWriteNothing)
{
    CPixelBuffer buffer(NSMakeSize(2, 2));
    buffer.Erase(0xAABBCCDDu);
    for (const auto& [x, y] : {std::pair{2, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
        EXPECT_EQ(buffer.PixelAddress(x, y), nullptr);
        EXPECT_EQ(buffer.GetPixel(x, y), 0u);
        buffer.SetPixel(x, y, 1);
    }
    EXPECT_EQ(buffer.GetPixel(1, 1), 0xAABBCCDDu);
}

TEST(CPixelBuffer, SecondAllocationKeepsTheBufferAndSetSizeReplacesIt)
{
    CPixelBuffer buffer(NSMakeSize(2, 2));
    buffer.AllocateBuffer(NSMakeSize(10, 10));
    // The second call did not resize, so (5, 5) is still outside 2 x 2.
    EXPECT_EQ(buffer.PixelAddress(5, 5), nullptr);
    buffer.SetSize(NSMakeSize(10, 10));
    EXPECT_NE(buffer.PixelAddress(5, 5), nullptr);
    buffer.ReleaseBuffer();
    EXPECT_EQ(buffer.PixelAddress(0, 0), nullptr);
    buffer.ReleaseBuffer();
}

TEST(CPixelBuffer, ImageKeptByTheCallerOutlivesTheBuffer)
{
    platform::Image kept;
    {
        CPixelBuffer buffer(NSMakeSize(2, 1));
        buffer.Erase(0x01020304u);
        kept = buffer.Image();
    }
    EXPECT_EQ(pixelOf(BitmapImageRepInImage(kept), 1, 0), (Pixel{1, 2, 3, 4}));
}

TEST(CPixelBuffer, EmptyAndAbsurdSizesGiveAnEmptyBuffer)
{
    // The last size would need about 4e18 bytes.
    for (const NSSize size : {NSMakeSize(0, 5), NSMakeSize(-3, -3), NSMakeSize(1e9f, 1e9f)}) {
        CPixelBuffer buffer(size);
        EXPECT_EQ(buffer.PixelAddress(0, 0), nullptr);
        buffer.Erase(1);
    }
}
