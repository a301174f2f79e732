/*
 * Checks how text is fitted to a rectangle, aligned, drawn and turned into glyph outlines. The
 * drawing calls take no target, so each test creates an ImageCanvas before drawing and then reads
 * its pixels to find where ink landed. Reported geometry is compared with the rectangle, with Qt's
 * font metrics and with the inked rows. Tolerances allow for antialiasing and font rounding, so
 * the tests do not depend on exact pixels.
 */
#include "kelmora_kit/cocoa/strings/CTextDrawing.h"

#include "kelmora_kit/cocoa/geometry/Alignment.h"
#include "kelmora_kit/cocoa/strings/TextDevice.h"
#include "tests/support/ImageCanvas.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <gtest/gtest.h>

using platform::testing::ImageCanvas;

namespace {

// Rows of a canvas that hold ink: {first, last}.
std::pair<int, int> inkRows(ImageCanvas& canvas, int width, int height)
{
    // Both values stay at -1 when no pixel is dark enough, and the tests rely on that to recognise
    // an empty canvas.
    int first = -1;
    int last = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (canvas.pixel(x, y)[0] < 128) {
                if (first < 0)
                    first = y;
                // Overwritten for each inked row, so it ends up as the lowest one. The rest of the
                // row can be skipped because only rows are reported.
                last = y;
                break;
            }
    return {first, last};
}

} // namespace

TEST(FontSizeForStringInRect, HeightOrWidthDecides)
{
    struct Case {
        const char* name;
        QString text;
        NSRect rect;
        // Tells which side of the rectangle limits the font size: "12" in 400 by 30 runs out of
        // height first, the long text in 200 by 400 runs out of width.
        bool byHeight;
    };
    const Case cases[] = {
        {"short string in a wide rect", QStringLiteral("12"), NSMakeRect(0, 0, 400, 30), true},
        {"long string in a tall rect", QStringLiteral("A long countdown text"), NSMakeRect(0, 0, 200, 400), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float size = 0;
        const NSSize measured = MeasureStringInRect(c.text, c.rect, QString(), &size, true);
        // Measuring and sizing must agree exactly on the fitted size, otherwise a caller that
        // measures with one and draws with the other would get mismatched text.
        EXPECT_EQ(FontSizeForStringInRect(c.text, c.rect, QString(), true), size);
        ImageCanvas canvas(400, 400);
        NSRect drawn;
        float descender = 0, xHeight = 0, capHeight = 0;
        DrawStringInRectMeasuring(c.text, c.rect, QString(), 0, drawn, descender, xHeight, capHeight, nullptr);
        if (c.byHeight) {
            // The descender is negative, so subtracting it adds the depth below the baseline. The
            // fit is by capital height plus that depth, not by the font's full line height.
            EXPECT_NEAR(capHeight - descender, c.rect.size.height, 0.5);
            EXPECT_NEAR(measured.height, c.rect.size.height, 0.01);
        } else {
            EXPECT_NEAR(drawn.size.width, c.rect.size.width, 0.5);
            EXPECT_NEAR(measured.width, c.rect.size.width, 0.01);
            // The colour argument was null, so this also shows that text without a given colour
            // still leaves dark pixels.
            const auto [first, last] = inkRows(canvas, 400, 400);
            EXPECT_GE(first, 0) << "drawn";
        }
    }
    // The size output is optional; a caller that only needs the measurement may pass null.
    EXPECT_GT(MeasureStringInRect(QStringLiteral("7"), NSMakeRect(0, 0, 50, 50), QString(), nullptr, false).height, 0);
}

TEST(FontDefaultingToSystemFontOfSize, UnknownNamesGiveTheSystemFont)
{
    const QString system = QGuiApplication::font().family();
    EXPECT_EQ(FontDefaultingToSystemFontOfSize(QString(), 12).family(), system);
    EXPECT_EQ(FontDefaultingToSystemFontOfSize(QStringLiteral("No Such Font 123"), 12).family(), system);
    // This needs DejaVu Serif installed on the machine running the tests; without it the system
    // font would be returned instead.
    EXPECT_EQ(FontDefaultingToSystemFontOfSize(QStringLiteral("DejaVu Serif"), 12).family(), "DejaVu Serif");
    // The height at 37.5 should be half the height at 75. A size cut to a whole number would drift
    // away from that.
    EXPECT_NEAR(QFontMetricsF(FontDefaultingToSystemFontOfSize(QString(), 37.5f)).height(),
                QFontMetricsF(FontDefaultingToSystemFontOfSize(QString(), 75)).height() / 2, 0.5)
        << "fractional sizes are kept";
}

TEST(DrawStringInRectMeasuring, ReportsTheFittedFontAndPlacesTheString)
{
    ImageCanvas canvas(200, 40);
    NSRect drawn;
    float descender = 0, xHeight = 0, capHeight = 0;
    const platform::Color black = platform::Color::blackColor();
    // The rectangle covers rows 5 to 35 of a canvas 40 high, and the ink limits of 4 and 36
    // further down leave one row of slack on either side for soft edges.
    DrawStringInRectMeasuring(QStringLiteral("42"), NSMakeRect(0, 5, 200, 30), QString(), HAlignCenter | VAlignCenter,
                              drawn, descender, xHeight, capHeight, &black);
    EXPECT_LT(descender, 0);
    EXPECT_GT(xHeight, 0);
    EXPECT_NEAR(capHeight - descender, 30, 0.5);
    EXPECT_NEAR(NSMidX(drawn), 100, 0.01);
    const auto [first, last] = inkRows(canvas, 200, 40);
    EXPECT_GE(first, 4);
    EXPECT_LE(last, 36);
}

TEST(DrawStringInRect, FittedSizeOfZeroDrawsNothing)
{
    // Zero width, negative height and an all-zero rectangle each leave no room for text, so the
    // canvas must stay blank instead of receiving text at some fallback size.
    for (const NSRect r : {NSMakeRect(0, 0, 0, 20), NSMakeRect(0, 0, 20, -3), NSZeroRect}) {
        ImageCanvas canvas(30, 30);
        DrawStringInRect(QStringLiteral("8"), r, QString(), 0, nullptr);
        EXPECT_EQ(inkRows(canvas, 30, 30).first, -1);
    }
}

TEST(DrawAlignedString, CentresAtTheNaturalSize)
{
    const QFont font = FontDefaultingToSystemFontOfSize(QString(), 12);
    const NSRect r = NSMakeRect(0, 0, 200, 100);
    const NSRect placed =
        RectForAlignedString(QStringLiteral("Mid"), kelmora::TextAttributes{font, {}}, r, HAlignCenter | VAlignCenter);
    EXPECT_NEAR(NSMidX(placed), 100, 0.01);
    EXPECT_NEAR(NSMidY(placed), 50, 0.01);
    // The height comes from the font's own metrics, showing that the text is placed at 12 and not
    // enlarged to fill the 100 available.
    EXPECT_NEAR(placed.size.height, QFontMetricsF(font).height(), 0.01);
    ImageCanvas canvas(200, 100);
    DrawAlignedString(QStringLiteral("Mid"), font, r, HAlignCenter | VAlignCenter);
    const auto [first, last] = inkRows(canvas, 200, 100);
    // The drawn ink must lie inside the rectangle reported for the same string, font and
    // alignment, so the two calls cannot drift apart.
    EXPECT_GE(first, static_cast<int>(NSMinY(placed)));
    EXPECT_LE(last, static_cast<int>(NSMaxY(placed)));
}

TEST(GlyphOutlines, PathStartsAtThePointAndAdvances)
{
    const QFont font = FontDefaultingToSystemFontOfSize(QString(), 40);
    const std::uint32_t glyph = GlyphForCharacterInFont(QStringLiteral("AB"), 1, font);
    EXPECT_NE(glyph, 0u);
    EXPECT_NE(glyph, GlyphForCharacterInFont(QStringLiteral("AB"), 0, font));
    // An index past the end of the string gives glyph 0 instead of reading out of bounds, so
    // callers can test for it.
    EXPECT_EQ(GlyphForCharacterInFont(QStringLiteral("AB"), 5, font), 0u);
    NSSize advance;
    // The point is the start of the baseline. "B" does not reach below it and y grows downwards,
    // so the outline's bottom stays at about 50 and its left edge at 10 or more.
    const QPainterPath path =
        BezierPathForCharacterInFontAtPoint(QStringLiteral("AB"), 1, font, NSMakePoint(10, 50), &advance);
    EXPECT_GT(advance.width, 10);
    EXPECT_GT(path.elementCount(), 4);
    EXPECT_GE(path.boundingRect().left(), 10);
    EXPECT_LE(path.boundingRect().bottom(), 50.5);
}

TEST(RatioTwo, AFittedStringKeepsItsGeometryInPoints)
{
    // With a ratio of 2 the 100 by 40 canvas has 200 by 80 device pixels, which is why the row
    // scan below uses the doubled size.
    ImageCanvas canvas(100, 40, 2);
    const platform::Color black = platform::Color::blackColor();
    NSRect drawn;
    float descender = 0, xHeight = 0, capHeight = 0;
    // "E" has a flat top and bottom, so its inked rows can be compared directly with the cap
    // height.
    DrawStringInRectMeasuring(QStringLiteral("EE"), NSMakeRect(0, 10, 100, 20), QString(), HAlignMin | VAlignMin, drawn,
                              descender, xHeight, capHeight, &black);
    EXPECT_NEAR(capHeight - descender, 20, 0.5) << "in points";
    const auto [first, last] = inkRows(canvas, 200, 80);
    // The capitals' ink spans the cap height in device pixels, twice the points.
    EXPECT_NEAR(last - first + 1, 2 * capHeight, 2.0);
    // The rectangle starts at y = 10 in points, which is device row 20.
    EXPECT_GE(first, 20);
}
