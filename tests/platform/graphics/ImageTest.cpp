/*
 * Checks bitmaps and images by reading single pixels back. The bitmap tests cover sharing,
 * detaching and conversion of pixel formats. The image tests draw onto a canvas that acts as the
 * current context, or into an image through a focus whose scope ends before its pixels are read.
 * Much depends on direction: bitmap rows count from the top, while an image that is not flipped is
 * drawn into with y pointing up.
 */
#include "platform/graphics/Image.h"

#include "platform/graphics/CompositingOperation.h"
#include "platform/graphics/ContextDrawing.h"
#include "platform/graphics/ImageFocus.h"
#include "tests/support/ImageCanvas.h"

#include <gtest/gtest.h>

using platform::Bitmap;
using platform::Image;
using platform::testing::ImageCanvas;
using Rgba = std::array<int, 4>;

namespace {

// Gives red, green, blue and alpha in that order, which is their byte order in memory on every
// platform for this format. The colours are premultiplied by alpha. The coordinates are not
// checked and must lie inside the bitmap.
Rgba pixelOf(const Bitmap& bitmap, int x, int y)
{
    const uchar* p = bitmap.image().constScanLine(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

Image solidImage(QColor color, int size = 2)
{
    QImage pixels(size, size, QImage::Format_RGBA8888_Premultiplied);
    pixels.fill(color);
    return Image::imageWithBitmap(Bitmap(std::move(pixels)));
}

} // namespace

TEST(Bitmap, HandlesShareAndCopiesDetach)
{
    const Bitmap bitmap(3, 2);
    EXPECT_EQ(pixelOf(bitmap, 2, 1), (Rgba{0, 0, 0, 0})) << "zero-filled";
    EXPECT_EQ(bitmap.image().format(), QImage::Format_RGBA8888_Premultiplied);
    const Bitmap shared = bitmap;
    // A const handle still gives writable bytes, and writing through one handle shows in the
    // others. Byte 0 is the red of the top left pixel.
    shared.bitmapData()[0] = 9;
    EXPECT_EQ(pixelOf(bitmap, 0, 0)[0], 9);
    const Bitmap copy = bitmap.copy();
    copy.bitmapData()[0] = 1;
    EXPECT_EQ(pixelOf(bitmap, 0, 0)[0], 9);
    QImage detached = bitmap.image();
    detached.bits()[0] = 5;
    EXPECT_EQ(pixelOf(bitmap, 0, 0)[0], 9) << "a QImage copy detaches";
    // The size is in points: 4 by 6 pixels at ratio 2 make 2 by 3.
    EXPECT_EQ(Bitmap(4, 6, 2).size(), NSMakeSize(2, 3));
}

TEST(Bitmap, OtherFormatsAreConvertedToPremultipliedRgba)
{
    QImage argb(1, 1, QImage::Format_ARGB32);
    // The colour is given without premultiplication, so the stored red becomes 200 * 128 / 255,
    // about 100. Alpha is not scaled.
    argb.setPixel(0, 0, qRgba(200, 100, 0, 128));
    const Bitmap bitmap(argb);
    EXPECT_EQ(bitmap.image().format(), QImage::Format_RGBA8888_Premultiplied);
    const Rgba p = pixelOf(bitmap, 0, 0);
    EXPECT_NEAR(p[0], 100, 1);
    EXPECT_EQ(p[3], 128);
}

TEST(Image, CompositingOperationsMapToQtModes)
{
    struct Case {
        unsigned operation;
        QPainter::CompositionMode mode;
    };
    // The highlight operation and the unknown value 99 both fall back to drawing over the
    // destination.
    const Case cases[] = {
        {NSCompositeClear, QPainter::CompositionMode_Clear},
        {NSCompositeCopy, QPainter::CompositionMode_Source},
        {NSCompositeSourceOver, QPainter::CompositionMode_SourceOver},
        {NSCompositeSourceIn, QPainter::CompositionMode_SourceIn},
        {NSCompositeSourceOut, QPainter::CompositionMode_SourceOut},
        {NSCompositeSourceAtop, QPainter::CompositionMode_SourceAtop},
        {NSCompositeDestinationOver, QPainter::CompositionMode_DestinationOver},
        {NSCompositeDestinationIn, QPainter::CompositionMode_DestinationIn},
        {NSCompositeDestinationOut, QPainter::CompositionMode_DestinationOut},
        {NSCompositeDestinationAtop, QPainter::CompositionMode_DestinationAtop},
        {NSCompositeXOR, QPainter::CompositionMode_Xor},
        {NSCompositePlusDarker, QPainter::CompositionMode_Darken},
        {NSCompositeHighlight, QPainter::CompositionMode_SourceOver},
        {NSCompositePlusLighter, QPainter::CompositionMode_Plus},
        {99, QPainter::CompositionMode_SourceOver},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::compositionModeForOperation(c.operation), c.mode) << c.operation;
}

TEST(Image, FractionBelowOneScalesTheSourceForOperationsOtherThanSourceOver)
{
    struct Case {
        unsigned operation;
        Rgba expected; // half-opaque red onto opaque blue
    };
    // Half of 255 is about 128. Source over adds the remaining half of the blue, 127, and stays
    // opaque. Source in equals copy here because the destination is opaque. Destination in keeps
    // the blue but scales it by the source's alpha.
    const Case cases[] = {
        {NSCompositeCopy, {128, 0, 0, 128}},
        {NSCompositeSourceOver, {128, 0, 127, 255}},
        {NSCompositeSourceIn, {128, 0, 0, 128}},
        {NSCompositeDestinationIn, {0, 0, 128, 128}},
    };
    const Image red = solidImage(Qt::red);
    for (const Case& c : cases) {
        // A new canvas for each case, so that no operation blends with the result of the one
        // before.
        ImageCanvas canvas(2, 2, 1, true, Qt::blue);
        red.drawInRect(NSMakeRect(0, 0, 2, 2), NSZeroRect, c.operation, 0.5f);
        const Rgba p = canvas.pixel(1, 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(p[i], c.expected[i], 1) << "operation " << c.operation << " channel " << i;
    }
    ImageCanvas canvas(2, 2, 1, true, Qt::blue);
    red.drawInRect(NSMakeRect(0, 0, 2, 2), NSZeroRect, NSCompositeSourceOver, 0);
    EXPECT_EQ(canvas.pixel(0, 0), (Rgba{0, 0, 255, 255})) << "fraction 0 draws nothing";
}

TEST(Image, UnflippedImagesDrawMirroredIntoYDownContextsAndUprightIntoTheirOwnFocus)
{
    Image image(NSMakeSize(2, 2));
    {
        platform::ImageFocus focus(image);
        platform::setCurrentColor(platform::Color::redColor());
        platform::fillRect(NSMakeRect(0, 1, 2, 1)); // the upper half in y-up space
    }
    const Bitmap pixels = image.representations().front();
    EXPECT_EQ(pixelOf(pixels, 0, 0), (Rgba{255, 0, 0, 255})) << "row 0 is the top";
    EXPECT_EQ(pixelOf(pixels, 0, 1), (Rgba{0, 0, 0, 0}));

    // This context has y pointing down. The image's lower half, at y from 0 to 1, lands in the top
    // row, and the red half in the bottom one.
    ImageCanvas canvas(2, 2, 1, true, Qt::white);
    image.drawInRect(NSMakeRect(0, 0, 2, 2), NSZeroRect, NSCompositeSourceOver, 1);
    EXPECT_EQ(canvas.pixel(0, 1), (Rgba{255, 0, 0, 255})) << "mirrored: red at the bottom";

    ImageCanvas upright(2, 4, 1, true, Qt::white);
    // The point is the image's lower left corner. From y = 4 the image reaches up to y = 2, so its
    // red half fills row 2, and its transparent half leaves row 3 white.
    image.compositeToPoint(NSMakePoint(0, 4), NSCompositeSourceOver);
    EXPECT_EQ(upright.pixel(0, 2), (Rgba{255, 0, 0, 255})) << "composited upright above the point";
    EXPECT_EQ(upright.pixel(0, 3), (Rgba{255, 255, 255, 255}));
}

TEST(Image, FocusAtRatioTwoDrawsInPoints)
{
    // Two points at ratio 2 make four pixels a side. The unit square filled below covers pixels 0
    // and 1 on both axes, so (1, 1) is green and (2, 2) stays clear.
    Image image(NSMakeSize(2, 2), 2);
    image.setFlipped(true);
    {
        platform::ImageFocus focus(image);
        platform::setCurrentColor(platform::Color::greenColor());
        platform::fillRect(NSMakeRect(0, 0, 1, 1));
    }
    const Bitmap pixels = image.representations().front();
    EXPECT_EQ(pixels.pixelsWide(), 4);
    EXPECT_EQ(pixelOf(pixels, 1, 1), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixelOf(pixels, 2, 2), (Rgba{0, 0, 0, 0}));
}

TEST(Image, EmptyImageFocusDrawsNothingAnywhere)
{
    // The canvas is the current context underneath. If focusing on the empty image left it
    // current, the red fill would land here.
    ImageCanvas canvas(2, 2, 1, true, Qt::white);
    Image empty;
    {
        platform::ImageFocus focus(empty);
        platform::setCurrentColor(platform::Color::redColor());
        platform::fillRect(NSMakeRect(0, 0, 2, 2));
    }
    EXPECT_EQ(canvas.pixel(0, 0), (Rgba{255, 255, 255, 255}));
}
