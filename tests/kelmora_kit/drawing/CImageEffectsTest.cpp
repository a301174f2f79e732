/*
 * Checks the image effects by running them on small bitmaps and comparing single pixels of the
 * result. Sources are PaddedBitmaps, whose buffer can be read again afterwards to show that
 * neither the source pixels nor the row padding were written. Pixels are premultiplied, so a valid
 * result never has a colour byte above its alpha. Drawing functions go to an ImageCanvas instead,
 * which has to exist before the call because they draw into the current context.
 */
#include "kelmora_kit/cocoa/drawing/CImageEffects.h"

#include "kelmora_kit/cocoa/drawing/CBitmapUtils.h"
#include "kelmora_kit/cocoa/drawing/CUImageExtensions.h"
#include "platform/graphics/CompositingOperation.h"
#include "platform/graphics/GraphicsContext.h"
#include "tests/kelmora_kit/drawing/PaddedBitmap.h"
#include "tests/support/ImageCanvas.h"

#include <QWidget>

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using kittest::PaddedBitmap;
using kittest::Pixel;
using kittest::pixelOf;

namespace {

// The bitmap wraps the buffer of the PaddedBitmap and does not own it, so pixels has to outlive
// any image that still shares those bytes.
platform::Image imageOver(const PaddedBitmap& pixels)
{
    return platform::Image::imageWithBitmap(pixels.bitmap());
}

// Compares alpha as well as the colours, each within the tolerance on its own.
bool near(Pixel a, Pixel b, int tolerance)
{
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

} // namespace

TEST(TintedImage, GreyStaysAndRedTakesTheTintsHueAtItsBrightness)
{
    PaddedBitmap source(2, 1, {128, 128, 128, 255});
    source.set(1, 0, {255, 0, 0, 255});
    const platform::Image tinted =
        TintedImage(imageOver(source), platform::Color::colorWithHue(2.0f / 3.0f, 1.0f, 0.5f));
    const platform::Bitmap out = BitmapImageRepInImage(tinted);
    // A grey has no saturation, so there is no hue to replace.
    EXPECT_EQ(pixelOf(out, 0, 0), (Pixel{128, 128, 128, 255}));
    // Hue 2/3 is blue, and brightness 0.5 gives 0.5 * 255 = 127.5, rounded to 128.
    EXPECT_EQ(pixelOf(out, 1, 0), (Pixel{0, 0, 128, 255}));
    EXPECT_EQ(source.at(1, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_TRUE(source.sentinelsIntact());
}

TEST(MultipliedImage, WhiteKeepsBytesAndAlphaScalesColourOnPremultipliedPixels)
{
    PaddedBitmap source(2, 1, {200, 100, 50, 255});
    // Premultiplied: at alpha 128 a red of 64 stands for about half intensity.
    source.set(1, 0, {64, 32, 0, 128});
    const platform::Bitmap same =
        BitmapImageRepInImage(MultipliedImage(imageOver(source), platform::Color::whiteColor()));
    EXPECT_EQ(pixelOf(same, 0, 0), (Pixel{200, 100, 50, 255}));
    EXPECT_EQ(pixelOf(same, 1, 0), (Pixel{64, 32, 0, 128}));

    const platform::Bitmap clear = BitmapImageRepInImage(
        MultipliedImage(imageOver(source), platform::Color::whiteColor().colorWithAlphaComponent(0)));
    // Alpha 0 has to clear the colours too, or they would exceed their alpha.
    EXPECT_EQ(pixelOf(clear, 0, 0), (Pixel{0, 0, 0, 0}));
    // Half alpha: no colour may exceed its alpha.
    const platform::Bitmap half =
        BitmapImageRepInImage(MultipliedImage(imageOver(source), platform::Color::colorWithRed(1, 1, 1, 0.5f)));
    // 200, 100 and 50 are halved exactly; 255 * 0.5 = 127.5 rounds up to 128.
    EXPECT_EQ(pixelOf(half, 0, 0), (Pixel{100, 50, 25, 128}));
    EXPECT_TRUE(source.sentinelsIntact());
}

TEST(MultipliedImage, ImageBelowOnePointGivesAnEmptyBitmap)
{
    PaddedBitmap source(2, 2, {1, 1, 1, 255});
    platform::Image image = imageOver(source);
    // Changes the size in points only; the bitmap keeps its 2 x 2 pixels. The result is measured
    // from the points, and a width of 0.5 holds no whole pixel, so its bitmap is empty while its
    // size stays 0.5 x 2.
    image.setSize(NSMakeSize(0.5f, 2));
    const platform::Image result = MultipliedImage(image, platform::Color::redColor());
    EXPECT_EQ(result.size(), NSMakeSize(0.5f, 2));
    EXPECT_EQ(BitmapImageRepInImage(result).pixelsWide(), 0);
}

TEST(BlurImage, PremultipliedInputGivesNoColourAboveAlpha)
{
    PaddedBitmap source(5, 1, {0, 0, 0, 0});
    source.set(2, 0, {255, 255, 255, 255});
    const platform::Bitmap out = BitmapImageRepInImage(BlurImage(imageOver(source), 1, true));
    for (int x = 0; x < 5; ++x) {
        const Pixel p = pixelOf(out, x, 0);
        // The source is white or clear, so red stands for all three colours.
        EXPECT_LE(p[0], p[3]) << x;
    }
    // Radius 1 averages three neighbours along the row: 255 / 3 = 85. There is only one row, so
    // the vertical direction takes nothing away.
    EXPECT_EQ(pixelOf(out, 2, 0), (Pixel{85, 85, 85, 85}));
    EXPECT_EQ(source.at(2, 0), (Pixel{255, 255, 255, 255}));
}

TEST(DissolveImage, HalfOfOpaqueRedIsHalfTransparentRed)
{
    PaddedBitmap source(3, 3, {255, 0, 0, 255});
    const platform::Bitmap out = BitmapImageRepInImage(DissolveImage(imageOver(source), 0.5f));
    // 255 * 0.5 = 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_TRUE(near(pixelOf(out, 1, 1), Pixel{128, 0, 0, 128}, 1));
}

TEST(ShadowImage, OffsetMovesTheShadowTowardsRowZero)
{
    PaddedBitmap source(5, 5, {0, 0, 0, 0});
    source.set(2, 3, {255, 255, 255, 255});
    const platform::Image image = imageOver(source);
    const platform::Bitmap out = BitmapImageRepInImage(ShadowImage(image, 0, 0, 2, 1.0f));
    // Row 0 is the top row of the bitmap, so a positive vertical offset of 2 moves the shadow from
    // row 3 to row 1.
    EXPECT_EQ(pixelOf(out, 2, 1), (Pixel{0, 0, 0, 255})) << "the shadow, two rows up";
    EXPECT_EQ(pixelOf(out, 2, 3), (Pixel{255, 255, 255, 255})) << "the image over it, in place";
    EXPECT_EQ(pixelOf(out, 2, 4), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(source.at(2, 3), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(source.at(2, 1), (Pixel{0, 0, 0, 0}));
    EXPECT_TRUE(source.sentinelsIntact());
}

TEST(ShadowImage, WithoutOffsetWorksFromTheImageAndLeavesItUnchanged)
{
    PaddedBitmap source(3, 3, {0, 0, 0, 0});
    source.set(1, 1, {0, 255, 0, 255});
    const platform::Bitmap out = BitmapImageRepInImage(ShadowImage(imageOver(source), 1, 0, 0, 1.0f));
    // From the corner, radius 1 reaches four pixels inside the bitmap, one of them opaque: 255 / 4
    // = 63.75, truncated to 63.
    EXPECT_EQ(pixelOf(out, 0, 0), (Pixel{0, 0, 0, 63}));
    EXPECT_EQ(pixelOf(out, 1, 1), (Pixel{0, 255, 0, 255}));
    // Even with no offset the shadow must be built in a bitmap of its own, not in the source.
    EXPECT_EQ(source.at(0, 0), (Pixel{0, 0, 0, 0}));
}

TEST(OutlineImage, StrokesInsideAndReturnsTheSameImage)
{
    platform::Image image(NSMakeSize(6, 6));
    platform::testing::ImageCanvas outer(4, 4);
    // Differs from the outline width of 2, so a width left behind by the function would show
    // below. It is set after the canvas exists, as it belongs to the current context.
    platform::GraphicsContext::setDefaultLineWidth(5);
    platform::Image& result = OutlineImage(image, platform::Color::blueColor(), 2);
    // The image is changed in place and returned by reference, not as a copy.
    EXPECT_EQ(&result, &image);
    EXPECT_EQ(platform::GraphicsContext::defaultLineWidth(), 5);
    const platform::Bitmap out = BitmapImageRepInImage(image);
    // Stops the test here, since pixelOf would read through a null scan line.
    ASSERT_FALSE(out.isNull());
    EXPECT_EQ(pixelOf(out, 0, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixelOf(out, 1, 3), (Pixel{0, 0, 255, 255}));
    // The border is 2 wide and lies inside, so (2, 2) is the first pixel of the diagonal that
    // stays clear.
    EXPECT_EQ(pixelOf(out, 2, 2), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(outer.pixel(0, 0), (std::array<int, 4>{255, 255, 255, 255})) << "the outer context is untouched";
}

TEST(DrawFlippedInRect, ShowsAnUnflippedImageUpright)
{
    PaddedBitmap source(2, 2, {0, 0, 255, 255});
    source.set(0, 0, {255, 0, 0, 255}); // the top row is red
    source.set(1, 0, {255, 0, 0, 255});
    const platform::Image image = imageOver(source);
    {
        platform::testing::ImageCanvas canvas(2, 2);
        drawFlippedInRect(image, NSMakeRect(0, 0, 2, 2), NSZeroRect, NSCompositeCopy, 1);
        EXPECT_EQ(canvas.pixel(0, 0), (std::array<int, 4>{255, 0, 0, 255}));
        EXPECT_EQ(canvas.pixel(1, 1), (std::array<int, 4>{0, 0, 255, 255}));
    }
    {
        platform::testing::ImageCanvas canvas(2, 2);
        // The same call without the correction shows that the canvas is flipped and that the
        // upright result above comes from drawFlippedInRect.
        image.drawInRect(NSMakeRect(0, 0, 2, 2), NSZeroRect, NSCompositeCopy, 1);
        EXPECT_EQ(canvas.pixel(0, 0), (std::array<int, 4>{0, 0, 255, 255})) << "plain drawing mirrors it";
    }
    {
        // The source rect of the flipped-source drawing is measured from the top: the red row.
        platform::testing::ImageCanvas canvas(2, 2);
        drawInRectFromFlippedRectOperationFraction(image, NSMakeRect(0, 0, 2, 2), NSMakeRect(0, 0, 2, 1),
                                                   NSCompositeCopy, 1);
        // The one-row source is stretched over both rows, so the lower pixel is red too. Measured
        // from the bottom, the same rect would have picked the blue row.
        EXPECT_EQ(canvas.pixel(1, 1), (std::array<int, 4>{255, 0, 0, 255}));
    }
}

TEST(DrawFlippedInRect, RestoresTheGraphicsState)
{
    PaddedBitmap source(2, 2, {255, 0, 0, 255});
    platform::testing::ImageCanvas canvas(4, 4);
    // Drawing upright needs a mirrored transform for a while; if it stayed in force, later drawing
    // on this painter would be mirrored as well.
    const QTransform before = canvas.painter().transform();
    drawFlippedInRect(imageOver(source), NSMakeRect(1, 1, 2, 2), NSZeroRect, NSCompositeSourceOver, 1);
    EXPECT_EQ(canvas.painter().transform(), before);
    EXPECT_EQ(canvas.painter().compositionMode(), QPainter::CompositionMode_SourceOver);
}

TEST(DrawInputFieldBezel, DarkLineOnTopOfTheScreenWhicheverWayYGrows)
{
    // Red byte of white after black layers of the given alphas, one on the other: 0.5137 alone
    // gives 255 * 0.4863 = 124, and 0.1333 on top of that gives 107.
    const auto over = [](std::initializer_list<double> alphas) {
        double v = 255;
        for (const double a : alphas)
            v *= 1 - a;
        return static_cast<int>(std::lround(v));
    };
    struct Case {
        int height;
        bool flipped;
        std::vector<int> rowsFromTop; // red byte at x = 4 of the device rows 2, 3, ...
    };
    const Case cases[] = {
        {8, true, {over({0.5137}), over({0.2353}), over({0.0588}), 255, 255, 255, 255, over({0.1333})}},
        {8, false, {over({0.5137}), over({0.2353}), over({0.0588}), 255, 255, 255, 255, over({0.1333})}},
        // One point high: both lines on one row, the bottom one last; the shades reach below.
        {1, true, {over({0.5137, 0.1333}), over({0.2353}), over({0.0588}), 255}},
    };
    for (const Case& c : cases) {
        platform::testing::ImageCanvas canvas(8, 12, 1, c.flipped, Qt::white);
        // Device rows 2 ... 2 + height - 1 in either kind of context.
        DrawInputFieldBezel(NSMakeRect(0, c.flipped ? 2 : 10 - c.height, 8, c.height));
        // The list may be longer than the rect is high, so it also covers rows below it.
        for (size_t i = 0; i < c.rowsFromTop.size(); ++i)
            EXPECT_NEAR(canvas.pixel(4, 2 + static_cast<int>(i))[0], c.rowsFromTop[i], 1)
                << "height " << c.height << " flipped " << c.flipped << " row " << i;
        if (c.height == 8) {
            // Row 5 is below the three top shades and above the bottom line, so only the side
            // lines darken it.
            EXPECT_NEAR(canvas.pixel(0, 5)[0], over({0.2353}), 1) << "left side";
            EXPECT_NEAR(canvas.pixel(1, 5)[0], over({0.0588}), 1);
            EXPECT_NEAR(canvas.pixel(7, 5)[0], over({0.2353}), 1) << "right side";
            EXPECT_EQ(canvas.pixel(4, 1)[0], 255) << "nothing above the rect";
        }
    }
}

TEST(GenerateTestImage, YellowDiscOnClear)
{
    const platform::Image image = GenerateTestImage();
    const platform::Bitmap bitmap = BitmapImageRepInImage(image);
    // Keeps the fixed coordinates below from reading outside a narrower bitmap.
    ASSERT_EQ(bitmap.pixelsWide(), 100);
    EXPECT_EQ(pixelOf(bitmap, 50, 50), (Pixel{255, 255, 0, 255}));
    EXPECT_EQ(pixelOf(bitmap, 10, 10), (Pixel{0, 0, 0, 0}));
}

TEST(DrawTest, PaintsTheFourPanels)
{
    platform::testing::ImageCanvas canvas(400, 100, 1, false, Qt::white);
    DrawTest();
    for (const int panel : {0, 1, 2, 3}) {
        // The panels are 100 wide and side by side, so their centres are at x = 50, 150, 250 and
        // 350.
        const auto centre = canvas.pixel(panel * 100 + 50, 50);
        EXPECT_GT(centre[1], 100) << "yellow reaches the centre of panel " << panel;
    }
    // Red adds no green, so half of the white remains: 127.5, truncated to 127.
    EXPECT_EQ(canvas.pixel(2, 2)[1], 127) << "half-transparent red over white";
}

TEST(ImageFromView, HoldsTheViewsPixelsAtItsSize)
{
    QWidget view;
    view.resize(7, 5);
    // Has the view fill itself with the Window colour of its palette, which gives its pixels a
    // known value.
    view.setAutoFillBackground(true);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Window, Qt::green);
    view.setPalette(palette);
    const platform::Image image = ImageFromView(&view);
    EXPECT_EQ(image.size(), NSMakeSize(7, 5));
    const platform::Bitmap bitmap = BitmapImageRepInImage(image);
    ASSERT_FALSE(bitmap.isNull());
    EXPECT_EQ(pixelOf(bitmap, 3, 3), (Pixel{0, 255, 0, 255}));
    // A null view gives an image without representations.
    EXPECT_TRUE(ImageFromView(nullptr).representations().isEmpty());
}
