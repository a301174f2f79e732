/*
 * Checks the drawing helpers in two ways: the pure geometry and colour functions by their return
 * values, the strokes by reading pixels back from an ImageCanvas. The strokes take their colour
 * and line width from the current graphics state, so a test creates its canvas first, then sets
 * that state, then draws. Tests of repainting instead install a GraphicsContextGuard for a view
 * with a chosen region.
 */
#include "kelmora_kit/cocoa/drawing/CDrawingUtils.h"

#include "platform/graphics/ContextDrawing.h"
#include "platform/graphics/GraphicsContext.h"
#include "tests/kelmora_kit/TemporaryUserDefaults.h"
#include "tests/support/ImageCanvas.h"

#include <QWidget>

#include <gtest/gtest.h>

using platform::testing::ImageCanvas;
using Rgba = std::array<int, 4>;

TEST(CombineColorComponents, RedIsTheMostSignificantByte)
{
    // 1 * 16777216 + 2 * 65536 + 3 * 256 + 4 = 16909060; the last argument lands in the lowest
    // byte.
    EXPECT_EQ(CombineColorComponents(1, 2, 3, 4), 16909060u);
}

TEST(OffsetToRevealCoordInCoord, Cases)
{
    struct Case {
        float a, aLength, b, bLength, expected;
    };
    // The offset is the smallest move that brings the span a inside b: 18 + 5 = 23 passes 20 by 3,
    // hence -3. A span longer than b is centred instead: the middle of 0 to 30 is 15, that of b is
    // 10, hence -5.
    for (const Case c : {Case{10, 5, 0, 20, 0}, Case{-5, 5, 0, 20, 5}, Case{18, 5, 0, 20, -3}, Case{0, 30, 0, 20, -5},
                         Case{3, 20, 0, 20, -3}})
        EXPECT_EQ(OffsetToRevealCoordInCoord(c.a, c.aLength, c.b, c.bLength), c.expected) << c.a << " " << c.aLength;
    // Each axis is solved on its own: x starts 5 before the outer rect, y ends 3 past it.
    EXPECT_EQ(OffsetToRevealRectInRect(NSMakeRect(-5, 18, 5, 5), NSMakeRect(0, 0, 20, 20)), NSMakeSize(5, -3));
    // The scroll point moves by that same offset: (1 + 5, 1 - 3).
    EXPECT_EQ(ScrollPointToRevealRectInRect(NSMakePoint(1, 1), NSMakeRect(-5, 18, 5, 5), NSMakeRect(0, 0, 20, 20)),
              NSMakePoint(6, -2));
}

TEST(NeedsToDrawRect, FollowsTheRegionBeingRepainted)
{
    QWidget view;
    const NSRect dirty = NSMakeRect(0, 0, 100, 100);
    EXPECT_FALSE(NeedsToDrawRect(NSMakeRect(200, 0, 5, 5), dirty, &view)) << "outside dirty, no context";
    EXPECT_FALSE(NeedsToDrawRect(NSMakeRect(10, 10, 5, 5), dirty, &view)) << "the view is not being drawn";
    QImage target(100, 100, QImage::Format_RGBA8888_Premultiplied);
    QPainter painter(&target);
    {
        platform::GraphicsContextGuard one(&painter, true, &view, QRegion(0, 0, 50, 50));
        // This rect lies outside the 50 x 50 region but inside dirty. With a single rectangle the
        // dirty rect alone decides, so the answer is still yes.
        EXPECT_TRUE(NeedsToDrawRect(NSMakeRect(60, 60, 5, 5), dirty, &view)) << "one rectangle: yes";
        EXPECT_FALSE(NeedsToDrawRect(NSMakeRect(200, 0, 5, 5), dirty, &view));
    }
    {
        platform::GraphicsContextGuard two(&painter, true, &view, QRegion(0, 0, 10, 10) + QRegion(80, 80, 10, 10));
        EXPECT_TRUE(NeedsToDrawRect(NSMakeRect(82, 82, 2, 2), dirty, &view));
        // The rect is inside dirty and inside the bounding box of the region, yet it touches
        // neither part, so the rectangles have to be tested one by one.
        EXPECT_FALSE(NeedsToDrawRect(NSMakeRect(40, 40, 5, 5), dirty, &view)) << "between the rectangles";
    }
    {
        platform::GraphicsContextGuard none(&painter, true, &view, QRegion());
        // An empty region has no rectangle to hit, so even a rect well inside dirty needs no
        // drawing.
        EXPECT_FALSE(NeedsToDrawRect(NSMakeRect(10, 10, 5, 5), dirty, &view));
    }
}

TEST(StrokeInsideRect, LiesInsideAndOutsideLiesOutside)
{
    ImageCanvas canvas(10, 10);
    platform::setCurrentColor(platform::Color::blackColor());
    platform::GraphicsContext::setDefaultLineWidth(2);
    StrokeInsideRect(NSMakeRect(2, 2, 6, 6));
    StrokeOutsideRect(NSMakeRect(2, 2, 6, 6));
    // With width 2 the inner stroke covers x from 2 to 4 and the outer one from 0 to 2. Together
    // they blacken columns 0 to 3 of row 5 and leave column 4 white.
    EXPECT_EQ(canvas.pixel(2, 5), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(canvas.pixel(3, 5), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(canvas.pixel(0, 5), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(canvas.pixel(1, 5), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(canvas.pixel(4, 5), (Rgba{255, 255, 255, 255}));
}

TEST(DrawKeyFocusRect, LeavesTheDefaultLineWidthAsItFoundIt)
{
    ImageCanvas canvas(20, 20);
    // A width the function is unlikely to use itself, and one a float holds exactly, so the
    // comparison below can be exact.
    platform::GraphicsContext::setDefaultLineWidth(0.75f);
    DrawKeyFocusRect(NSMakeRect(0, 0, 20, 20), 2, 2, true);
    EXPECT_EQ(platform::GraphicsContext::defaultLineWidth(), 0.75f);
    const QColor ring = platform::Color::selectedControlColor().toQColor();
    EXPECT_EQ(canvas.pixel(3, 10), (Rgba{ring.red(), ring.green(), ring.blue(), 255}));
    EXPECT_EQ(canvas.pixel(5, 10), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(canvas.pixel(1, 10), (Rgba{255, 255, 255, 255}));
}

TEST(DrawCrossedBox, StrokesTheDiagonalsAndTheHalfCross)
{
    ImageCanvas canvas(21, 21);
    platform::setCurrentColor(platform::Color::blackColor());
    // The half-point origin puts the edges and the middle, 10.5, on pixel centres.
    DrawCrossedBox(NSMakeRect(0.5f, 0.5f, 20, 20), true);
    // Ink near a point: the darkest red byte of its 3 x 3 neighbourhood.
    const auto ink = [&](int x, int y) {
        int darkest = 255;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                darkest = std::min(darkest, canvas.pixel(x + dx, y + dy)[0]);
        return darkest;
    };
    EXPECT_LT(ink(5, 5), 128);
    EXPECT_LT(ink(15, 5), 128);
    EXPECT_LT(ink(10, 3), 128) << "from the middle of the min-y edge";
    EXPECT_LT(ink(3, 10), 128) << "from the middle of the min-x edge";
    // At row 16 the diagonals are near columns 4 and 16, outside the columns 9 to 11 that are
    // searched here.
    EXPECT_EQ(ink(10, 16), 255) << "no line to the max-y edge";
}

TEST(ImageForDestRect, GrowsTheIntegralRectAndMeasuresFromIt)
{
    ImageCanvas canvas(10, 10, 2);
    NSRect dest = NSMakeRect(10.5f, 20.25f, 5, 5);
    NSRect inImage;
    const platform::Image image = ImageForDestRect(dest, inImage);
    // The rect spans 10.5 to 15.5 by 20.25 to 25.25. Rounded outwards it is (10, 20, 6, 6), and
    // one more point on each side gives (9, 19, 8, 8). The function changes dest in place, and
    // inImage is the old origin less the new one: 10.5 - 9 and 20.25 - 19.
    EXPECT_EQ(dest, NSMakeRect(9, 19, 8, 8));
    EXPECT_EQ(inImage, NSMakeRect(1.5f, 1.25f, 5, 5));
    EXPECT_EQ(image.size(), NSMakeSize(8, 8));
    EXPECT_EQ(image.devicePixelRatio(), 2);
}

TEST(SetTextAntiAliasingThreshold, StoresBothKeys)
{
    kittest::TemporaryUserDefaults defaults;
    SetTextAntiAliasingThreshold(9.5f);
    EXPECT_EQ(defaults.store().doubleForKey(QStringLiteral("AppleAntiAliasingThreshold")), 9.5);
    EXPECT_EQ(defaults.store().doubleForKey(QStringLiteral("AppleSmoothFontsSizeThreshold")), 9.5);
}

TEST(ColorByMultiplyingAlphaComponent, ScalesOnlyAlpha)
{
    EXPECT_EQ(ColorByMultiplyingAlphaComponent(platform::Color::colorWithRed(0.2f, 0.4f, 0.6f, 0.5f), 0.5f),
              platform::Color::colorWithRed(0.2f, 0.4f, 0.6f, 0.25f));
}

TEST(RatioTwo, AStrokeKeepsItsGeometryInPoints)
{
    ImageCanvas canvas(10, 10, 2);
    platform::setCurrentColor(platform::Color::blackColor());
    StrokeInsideRect(NSMakeRect(0, 0, 10, 10)); // 1 point = 2 device pixels inside
    // Pixels are read in device coordinates, so the 10 points span columns 0 to 19 and the border
    // takes two columns at either end. No line width is set here; the expected values need a
    // default of 1.
    EXPECT_EQ(canvas.pixel(1, 10), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(canvas.pixel(2, 10), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(canvas.pixel(18, 10), (Rgba{0, 0, 0, 255}));
}
