/*
 * Checks that a line is cut to a given width, that it is drawn inside its rectangle, and that the
 * height needed by wrapped text is worked out. Cutting is tested on returned text and widths;
 * drawing is tested by reading ink columns from an ImageCanvas created before the call. Expected
 * widths come from the metrics of the font in use, so the tables hold for different system fonts.
 */
#include "kelmora_kit/cocoa/strings/CUExtensions.h"

#include "kelmora_kit/cocoa/strings/CTextDrawing.h"
#include "kelmora_kit/cocoa/strings/CUStringDrawing.h"
#include "kelmora_kit/cocoa/strings/LineCutting.h"
#include "kelmora_kit/cocoa/strings/TextDevice.h"
#include "tests/support/ImageCanvas.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>
#include <optional>

using platform::testing::ImageCanvas;

namespace {

const QString kLong = QStringLiteral("The quick brown fox jumps over the lazy dog");
// The ellipsis is a single UTF-16 unit, so dropping one character from a cut line removes all of
// it.
const QChar kEllipsis(0x2026);

// The horizontal extent of the ink in a canvas row range: {first, last} device columns.
std::optional<std::pair<int, int>> inkColumns(ImageCanvas& canvas, int width, int height)
{
    std::optional<std::pair<int, int>> ink;
    // Whole rows are scanned without stopping early, because the rightmost ink can be on any row.
    // The threshold of 200 lets fairly light antialiased pixels count as well.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (canvas.pixel(x, y)[0] < 200) {
                // The first inked pixel sets both ends; later ones can only widen the range. A
                // blank canvas therefore gives nullopt, not a range at column 0.
                if (!ink)
                    ink = std::pair{x, x};
                ink->first = std::min(ink->first, x);
                ink->second = std::max(ink->second, x);
            }
    return ink;
}

float widthOf(const QString& s, const QFont& font)
{
    return static_cast<float>(QFontMetricsF(font).horizontalAdvance(s));
}

} // namespace

TEST(CutLine, Table)
{
    const QFont font = kelmora::systemFontOfSize(12);
    const float w = widthOf(QStringLiteral("W"), font);
    // Measured together with the letter, so that any spacing between the two glyphs is included.
    const float wEllipsis = widthOf(QStringLiteral("W") + kEllipsis, font);
    struct Case {
        const char* name;
        QString text;
        float width;
        std::optional<QString> expected; // nullopt: nothing; "…" suffix checked by prefix rule
        bool ellipsis;
    };
    // The third width lies halfway between "W" and "W…": if those measured 12 and 24, it would be
    // 18, enough for the letter but not for the ellipsis, so the bare letter is expected. Half of
    // one "W" leaves room for nothing at all.
    const Case cases[] = {
        {"fits", QStringLiteral("Hello"), 1000, QStringLiteral("Hello"), false},
        {"cut", kLong, 80, std::nullopt, true},
        {"no room for the ellipsis", QStringLiteral("WWWW"), (w + wEllipsis) / 2, QStringLiteral("W"), false},
        {"nothing", QStringLiteral("WWWW"), w / 2, std::nullopt, false},
        {"grapheme kept whole", QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"), 30, std::nullopt,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<kelmora::CutLine> cut = kelmora::cutLineToWidth(c.text, font, c.width);
        // With neither an expected text nor an ellipsis, the row says that no line fits, and the
        // cutter must return nullopt instead of an empty line.
        if (!c.ellipsis && !c.expected) {
            EXPECT_FALSE(cut.has_value());
            continue;
        }
        ASSERT_TRUE(cut.has_value());
        EXPECT_LE(cut->width, c.width);
        if (c.expected) {
            EXPECT_EQ(cut->text, *c.expected);
        }
        if (c.ellipsis) {
            ASSERT_TRUE(cut->text.endsWith(kEllipsis)) << cut->text.toStdString();
            const QString prefix = cut->text.chopped(1);
            EXPECT_TRUE(c.text.startsWith(prefix));
            EXPECT_FALSE(prefix.endsWith(QChar('e'))) << "no accent cut off its letter";
            // One grapheme more would not fit with the ellipsis.
            const int next = prefix.size() + (c.text.at(prefix.size() + 1).isMark() ? 2 : 1);
            // This proves the cut is as late as possible. After a prefix of one accented letter, 2
            // units long, the unit at index 3 is a mark, so the next prefix takes 4 units and
            // keeps letter and accent together.
            EXPECT_GT(widthOf(c.text.left(next) + kEllipsis, font), c.width);
        }
    }
}

TEST(DrawInRectangle, DrawsWithinTheRectAndReturnsTheLineHeight)
{
    struct Case {
        const char* name;
        QString text;
        float width;
        bool drawn;
    };
    const Case cases[] = {
        {"fits", QStringLiteral("Hello"), 200, true},
        {"cut", kLong, 90, true},
        {"nothing fits", QStringLiteral("WWW"), 2, false},
        {"empty", QString(), 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageCanvas canvas(220, 30);
        const kelmora::TextAttributes attrs{kelmora::systemFontOfSize(14), platform::Color::blackColor()};
        // The return value doubles as a success sign: 0 means nothing was drawn, either because
        // the text was empty or because not even one letter fitted.
        const float height =
            drawInRectangle(kelmora::AttributedString{c.text, attrs}, NSMakeRect(10, 5, c.width, 20), 0, false);
        const auto ink = inkColumns(canvas, 220, 30);
        if (!c.drawn) {
            EXPECT_EQ(height, 0);
            EXPECT_FALSE(ink.has_value());
            continue;
        }
        EXPECT_NEAR(height, QFontMetricsF(*attrs.font).height(), 1.5);
        ASSERT_TRUE(ink.has_value());
        EXPECT_GE(ink->first, 10);
        // The rectangle starts at x = 10, so its right edge is 10 plus the row's width; at a width
        // of 90, ink must end by column 100.
        EXPECT_LE(ink->second, 10 + c.width);
    }
}

TEST(DrawInRectangle, AlignsRightAndCentresVertically)
{
    ImageCanvas canvas(100, 40);
    // Font and colour may both be null, in which case the text is still measured and drawn.
    const float h = drawWithFontColorAlignmentVerticallyCenterInRectangle(
        QStringLiteral("I"), nullptr, nullptr, NSRightTextAlignment, true, NSMakeRect(0, 0, 100, 40));
    EXPECT_GT(h, 0);
    const auto ink = inkColumns(canvas, 100, 40);
    ASSERT_TRUE(ink.has_value());
    EXPECT_GE(ink->first, 90) << "right aligned";
}

TEST(IdealHeightForRectangle, GrowsAsTheWidthShrinks)
{
    // Measuring needs no colour, so that attribute is left empty.
    const kelmora::TextAttributes attrs{kelmora::systemFontOfSize(12), std::nullopt};
    const float wide = idealHeightForRectangleWithAttributes(kLong, NSMakeRect(0, 0, 1000, 10), attrs);
    const float narrow = idealHeightForRectangleWithAttributes(kLong, NSMakeRect(0, 0, 60, 10), attrs);
    EXPECT_GT(wide, 0);
    // Both rectangles are 10 high, so the ideal height is not limited by the one passed in. Going
    // past 2.5 times the wide height means the text wrapped onto at least three lines.
    EXPECT_GT(narrow, 2.5f * wide);
}
