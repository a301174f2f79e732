/*
 * Checks the pixel routines for blur, shadow, premultiplication, flipping, scrolling and filling,
 * and the conversions between bitmaps and images. Small bitmaps are filled with known colours,
 * passed to a routine and compared pixel by pixel with values worked out by hand. Most results
 * depend on integer truncation after each step, so a change in rounding or in the order of steps
 * shows up here. Checks of the sentinels in the padded bitmaps accompany most calls.
 */
#include "kelmora_kit/cocoa/drawing/CBitmapUtils.h"

#include "tests/kelmora_kit/drawing/PaddedBitmap.h"

#include <gtest/gtest.h>

using kittest::PaddedBitmap;
using kittest::Pixel;
using kittest::pixelOf;

namespace {

constexpr Pixel kClear{0, 0, 0, 0};
constexpr Pixel kOpaqueBlack{0, 0, 0, 255};

void expectAll(const platform::Bitmap& bitmap, Pixel expected)
{
    for (int y = 0; y < bitmap.pixelsHigh(); ++y)
        for (int x = 0; x < bitmap.pixelsWide(); ++x)
            EXPECT_EQ(pixelOf(bitmap, x, y), expected) << "at " << x << ", " << y;
}

} // namespace

TEST(BlurBitmap, ClearInputGivesWhiteOrClearBlackByTheFlag)
{
    PaddedBitmap input(4, 3, kClear);
    expectAll(BlurBitmap(input.bitmap(), 2, false), Pixel{255, 255, 255, 255});
    // The same input is blurred a second time, so this also needs the first call to have left it
    // clear.
    expectAll(BlurBitmap(input.bitmap(), 2, true), kClear);
    EXPECT_TRUE(input.sentinelsIntact());
}

TEST(BlurBitmap, OpaqueBlockMeansClipAtTheEdges)
{
    // One red pixel in an opaque black 3 x 3: the windows hold 4 pixels at the corners, 6 on the
    // edges and 9 in the middle, each pass truncating its mean.
    for (const bool keepAlpha : {true, false}) {
        PaddedBitmap input(3, 3, kOpaqueBlack);
        input.set(1, 1, {255, 0, 0, 255});
        const platform::Bitmap out = BlurBitmap(input.bitmap(), 1, keepAlpha);
        ASSERT_EQ(out.pixelsWide(), 3);
        // Along the middle row the first pass gives 255 / 2 = 127 at the sides and 255 / 3 = 85 in
        // the centre. The second pass gives 127 / 2 = 63 at a corner, 127 / 3 = 42 on an edge and
        // 85 / 3 = 28 in the middle.
        const int expected[3][3] = {{63, 42, 63}, {42, 28, 42}, {63, 42, 63}};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(pixelOf(out, x, y), (Pixel{expected[y][x], 0, 0, 255})) << x << ", " << y;
        EXPECT_EQ(input.at(1, 1), (Pixel{255, 0, 0, 255})) << "the input is unchanged";
        EXPECT_EQ(input.at(0, 0), kOpaqueBlack);
        EXPECT_TRUE(input.sentinelsIntact());
        EXPECT_FALSE(out == input.bitmap());
    }
}

TEST(BlurBitmap, NegativeRadiusCountsAsZero)
{
    PaddedBitmap input(3, 2, kOpaqueBlack);
    input.set(2, 1, {10, 20, 30, 255});
    // With radius 0 each window holds a single pixel, so the output repeats the input.
    const platform::Bitmap out = BlurBitmap(input.bitmap(), -5, true);
    EXPECT_EQ(pixelOf(out, 2, 1), (Pixel{10, 20, 30, 255}));
    EXPECT_EQ(pixelOf(out, 1, 1), kOpaqueBlack);
}

TEST(BlurBitmap, HugeRadiusAndOversizedPointsStayInsideThePixels)
{
    PaddedBitmap input(3, 3, {90, 90, 90, 255});
    input.bitmap().setSize(NSMakeSize(50, 50)); // more points than pixels
    // The output takes its 50 x 50 size from the points, while the input has just 3 x 3 pixels to
    // read. With this radius a window width of 2 * radius + 1 would not fit in a 32-bit int, so
    // windows must be clipped without computing it that way.
    const platform::Bitmap out = BlurBitmap(input.bitmap(), 1 << 30, true);
    ASSERT_EQ(out.pixelsWide(), 50);
    // Every window holds all 50 rows of the output, three of them with the input's pixels.
    EXPECT_EQ(pixelOf(out, 0, 0), (Pixel{90, 90, 90, 15}));
    // The three input rows have alpha 255, and the mean over 50 rows at the first column is 765 /
    // 50 = 15. This far corner lies outside the input's pixels and stays clear.
    EXPECT_EQ(pixelOf(out, 49, 49), kClear);
    EXPECT_TRUE(input.sentinelsIntact());
}

TEST(ShadowBitmap, OpaqueAreaAtHalfOpacityIsScaledInBothPasses)
{
    PaddedBitmap input(4, 4, {200, 100, 50, 255});
    ShadowBitmap(input.bitmap(), 1, 0.5f);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(input.at(x, y), (Pixel{0, 0, 0, 63}));
    EXPECT_TRUE(input.sentinelsIntact());
}

TEST(ShadowBitmap, OnePixelSpreadsOverItsWindow)
{
    struct Case {
        int x, y;
        // Expected alpha, indexed by row and then column. In the middle, 255 / 3 = 85 and 85 / 3 =
        // 28. From the corner pixel the clipped windows hold two pixels, so 255 / 2 = 127 and 127
        // / 2 = 63.
        int expected[5][5];
    };
    const Case cases[] = {
        {2, 2, {{0, 0, 0, 0, 0}, {0, 28, 28, 28, 0}, {0, 28, 28, 28, 0}, {0, 28, 28, 28, 0}, {0, 0, 0, 0, 0}}},
        {0, 0, {{63, 42, 0, 0, 0}, {42, 28, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        PaddedBitmap input(5, 5, kClear);
        input.set(c.x, c.y, {255, 255, 255, 255});
        ShadowBitmap(input.bitmap(), 1, 1.0f);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(input.at(x, y), (Pixel{0, 0, 0, c.expected[y][x]}))
                    << "pixel at " << c.x << ", " << c.y << ": " << x << ", " << y;
        EXPECT_TRUE(input.sentinelsIntact());
    }
}

TEST(ShadowBitmap, PassesKeepToTheCommonExtent)
{
    PaddedBitmap source(6, 6, {0, 0, 0, 255});
    PaddedBitmap destination(3, 2, kClear);
    // The bitmaps differ in size, so both passes must stop at the smaller width and height. The
    // last destination pixel is checked to show that the common area is still covered to its end.
    ShadowBitmapHorizontal(source.bitmap(), destination.bitmap(), 2, 1.0f);
    ShadowBitmapVertical(source.bitmap(), destination.bitmap(), 2, 1.0f);
    EXPECT_EQ(destination.at(2, 1), kOpaqueBlack);
    EXPECT_TRUE(destination.sentinelsIntact());
    EXPECT_TRUE(source.sentinelsIntact());
}

TEST(PremultiplyBitmap, ScalesOnlyPartlyTransparentPixels)
{
    struct Case {
        // Premultiplying computes c * alpha / 255 and demultiplying c * 255 / alpha, both
        // truncated: at alpha 128, 100 becomes 50 or 199. Pixels with alpha 0 or 255 are left as
        // they are, which also avoids dividing by zero.
        Pixel in, premultiplied, demultiplied;
    };
    const Case cases[] = {
        {{200, 100, 0, 128}, {100, 50, 0, 128}, {255, 199, 0, 128}},
        {{200, 50, 7, 0}, {200, 50, 7, 0}, {200, 50, 7, 0}},
        {{200, 50, 7, 255}, {200, 50, 7, 255}, {200, 50, 7, 255}},
        {{200, 1, 0, 100}, {78, 0, 0, 100}, {255, 2, 0, 100}},
    };
    for (const Case& c : cases) {
        PaddedBitmap premultiplied(1, 2, c.in);
        PremultiplyBitmap(premultiplied.bitmap());
        // The second of two rows is read, so a routine that stepped wrongly from row to row would
        // fail.
        EXPECT_EQ(premultiplied.at(0, 1), c.premultiplied);
        PaddedBitmap demultiplied(1, 2, c.in);
        DemultiplyBitmap(demultiplied.bitmap());
        EXPECT_EQ(demultiplied.at(0, 1), c.demultiplied) << "quotients above 255 store 255";
        EXPECT_TRUE(premultiplied.sentinelsIntact());
        EXPECT_TRUE(demultiplied.sentinelsIntact());
    }
}

TEST(PremultiplyBitmap, DemultiplyUndoesItWithinTruncation)
{
    PaddedBitmap bitmap(1, 1, {100, 50, 0, 128});
    DemultiplyBitmap(bitmap.bitmap());
    // Red 200 and green 100 at alpha 128 premultiply to 100 and 50. Coming back gives 199 and 99,
    // one less than the start, because each division truncates.
    EXPECT_EQ(bitmap.at(0, 0), (Pixel{199, 99, 0, 128}));
}

TEST(FlipBitmap, MirrorsRowsAndKeepsAnOddMiddle)
{
    for (const int height : {1, 2, 3}) {
        PaddedBitmap bitmap(2, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 2; ++x)
                bitmap.set(x, y, {y, x, 7, 255});
        FlipBitmap(bitmap.bitmap());
        // Red was set to the row number and green to the column, so red shows which row arrived
        // here and green that columns kept their place. Heights 1 and 3 have a middle row that
        // must stay.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(bitmap.at(x, y), (Pixel{height - 1 - y, x, 7, 255})) << "height " << height;
        EXPECT_TRUE(bitmap.sentinelsIntact());
    }
}

TEST(BitmapPixels, SetterScrollClearAndTestRoutineWriteOnlyExistingPixels)
{
    PaddedBitmap bitmap(3, 2, kClear);
    // This column equals the width, the next call's row equals the height, and the third column is
    // negative. None of the three may write anything, while a valid write below sets alpha to 255.
    SetBitmapPixelToColor(bitmap.bitmap(), 3, 0, 9, 9, 9);
    SetBitmapPixelToColor(bitmap.bitmap(), 0, 2, 9, 9, 9);
    SetBitmapPixelToColor(bitmap.bitmap(), -1, 0, 9, 9, 9);
    SetBitmapPixelToColor(bitmap.bitmap(), 2, 1, 1, 2, 3);
    EXPECT_EQ(bitmap.at(2, 1), (Pixel{1, 2, 3, 255}));
    EXPECT_EQ(bitmap.at(0, 0), kClear);
    EXPECT_TRUE(bitmap.sentinelsIntact());

    // The pixel set at column 2 moves to column 1, and the freed right column is filled with the
    // given colour in both rows.
    ScrollBitmapLeftOnePixel(bitmap.bitmap(), 4, 5, 6);
    EXPECT_EQ(bitmap.at(1, 1), (Pixel{1, 2, 3, 255}));
    EXPECT_EQ(bitmap.at(2, 1), (Pixel{4, 5, 6, 255}));
    EXPECT_EQ(bitmap.at(2, 0), (Pixel{4, 5, 6, 255}));
    EXPECT_TRUE(bitmap.sentinelsIntact());

    TestManipulateBitmap(bitmap.bitmap()); // fewer than ten pixels in the row
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(bitmap.at(x, 0), (Pixel{255, 0, 0, 255}));
    // The routine paints the first row only, and its run of ten pixels is cut to the bitmap's
    // width of three.
    EXPECT_EQ(bitmap.at(0, 1), kClear);
    EXPECT_TRUE(bitmap.sentinelsIntact());

    ClearBitmapToColor(bitmap.bitmap(), 7, 8, 9);
    EXPECT_EQ(bitmap.at(1, 1), (Pixel{7, 8, 9, 255}));
    EXPECT_TRUE(bitmap.sentinelsIntact());
}

TEST(SetBitmapClearColor, MixesOnlyPixelsThatAreNotOpaque)
{
    PaddedBitmap bitmap(2, 1, {100, 0, 0, 128});
    bitmap.set(1, 0, {100, 0, 0, 255});
    SetBitmapClearColor(bitmap.bitmap(), platform::Color::blueColor());
    // Red is weighted by the pixel's own alpha, 100 * 128 / 255 = 50, and the alpha itself stays
    // 128.
    EXPECT_EQ(bitmap.at(0, 0), (Pixel{50, 0, 63, 128}));
    EXPECT_EQ(bitmap.at(1, 0), (Pixel{100, 0, 0, 255}));
    EXPECT_TRUE(bitmap.sentinelsIntact());
}

TEST(BitmapImages, CopiesAreFreshAndRepresentationsShared)
{
    PaddedBitmap bitmap(2, 2, {1, 2, 3, 255});
    ASSERT_TRUE(bitmap.wrapsBuffer());
    const platform::Image image = ImageFromBitmap(bitmap.bitmap());
    EXPECT_EQ(image.size(), NSMakeSize(2, 2));
    const platform::Bitmap inImage = BitmapImageRepInImage(image);
    ASSERT_FALSE(inImage.isNull());
    // A copy still has the same pixels at this point, so the bitmaps can differ here only if the
    // comparison looks at the representation and not at the colours.
    EXPECT_FALSE(inImage == bitmap.bitmap()) << "the image holds a copy";
    SetBitmapPixelToColor(inImage, 0, 0, 9, 9, 9);
    EXPECT_EQ(pixelOf(BitmapImageRepInImage(image), 0, 0), (Pixel{9, 9, 9, 255})) << "the handle is shared";
    // In contrast to BitmapImageRepInImage, this returns pixels of its own: writing to them
    // changes neither the image nor the original bitmap.
    const platform::Bitmap fresh = BitmapFromImage(image);
    SetBitmapPixelToColor(fresh, 0, 0, 1, 1, 1);
    EXPECT_EQ(pixelOf(inImage, 0, 0), (Pixel{9, 9, 9, 255}));
    EXPECT_EQ(bitmap.at(0, 0), (Pixel{1, 2, 3, 255}));
    // An image made from a size alone has no bitmap representation, and the lookup then returns a
    // null bitmap.
    EXPECT_TRUE(BitmapImageRepInImage(platform::Image(NSMakeSize(3, 3))).isNull());
    // Fractional sizes are truncated, so 2.9 x 4.9 gives 2 x 4 pixels, and a negative width gives
    // an empty bitmap.
    const platform::Bitmap made = MakeBitmap(NSMakeSize(2.9f, 4.9f));
    EXPECT_EQ(made.pixelsWide(), 2);
    EXPECT_EQ(made.pixelsHigh(), 4);
    EXPECT_EQ(pixelOf(made, 1, 3), kClear);
    EXPECT_EQ(MakeBitmap(NSMakeSize(-1, 3)).pixelsWide(), 0);
}

TEST(BlurBitmap, LargeBitmapsSplitAmongThreadsGiveTheSameResult)
{
    // Large enough for the passes to run on several threads: a uniform opaque area stays itself,
    // and a stripe blurs the same on every row however the rows are shared out.
    const platform::Bitmap bitmap = MakeBitmap(NSMakeSize(1000, 800));
    ClearBitmapToColor(bitmap, 10, 20, 30);
    for (int y = 0; y < 800; ++y)
        SetBitmapPixelToColor(bitmap, 350, y, 250, 20, 30);
    const platform::Bitmap out = BlurBitmap(bitmap, 3, true);
    // Column 349 is within the radius of the stripe at 350. Its window holds six columns with red
    // 10 and one with 250, so red is 310 / 7 = 44. Column 10 is too far away to change.
    const Pixel reference = pixelOf(out, 349, 400);
    for (int y = 3; y < 797; ++y) {
        // ASSERT stops at the first row that differs, where EXPECT could report hundreds of them.
        ASSERT_EQ(pixelOf(out, 349, y), reference) << y;
        ASSERT_EQ(pixelOf(out, 10, y), (Pixel{10, 20, 30, 255})) << y;
    }
    PremultiplyBitmap(out);
    EXPECT_EQ(pixelOf(out, 10, 10), (Pixel{10, 20, 30, 255}));
}
