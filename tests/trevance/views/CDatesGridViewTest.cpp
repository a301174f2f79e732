/*
 * Checks the date row, whose titles are drawn turned by ninety degrees. The first test covers the
 * rectangle arithmetic of the turn alone. The second grabs the drawn row as an image and measures
 * the pixels that differ from the column's background.
 */
#include "trevance/views/CDatesGridView.h"

#include "tests/trevance/views/GridDocumentFixture.h"

#include <QFontMetricsF>

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(CDatesGridViewTest, RotateRectTurnsByNinetyDegrees)
{
    struct Case {
        NSRect in, out;
    };
    // x and y change places, as do width and height, and the new y is minus the old right edge:
    // for x 34 and width 17 it is -(34 + 17) = -51.
    const Case cases[] = {
        {NSMakeRect(0, 0, 17, 80), NSMakeRect(0, -17, 80, 17)},
        {NSMakeRect(34, 5, 17, 80), NSMakeRect(5, -51, 80, 17)},
        {NSMakeRect(-2, -3, 4, 6), NSMakeRect(-3, -2, 6, 4)},
    };
    for (const Case& c : cases) {
        const NSRect r = CDatesGridView::rotateRect(c.in);
        EXPECT_EQ(r.origin.x, c.out.origin.x);
        EXPECT_EQ(r.origin.y, c.out.origin.y);
        EXPECT_EQ(r.size.width, c.out.size.width);
        EXPECT_EQ(r.size.height, c.out.size.height);
    }
}

} // namespace

namespace {

class CDatesGridViewRenderTest : public gridtest::GridDocumentFixture {};

// The ink of one column's title: its bounding box in the date row, inside the selection outline.
QRect titleInk(const QImage& image, int left, int width, QRgb background)
{
    // Starts as a null rectangle, which a union ignores, so a column without ink comes back empty.
    QRect ink;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = left + 1; x < left + width - 2; ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST_F(CDatesGridViewRenderTest, TitlesRunDownTheirColumnsOverTheColumnColour)
{
    QFontMetricsF metrics(CGridView::titleFont());
    qreal widest = 0;
    for (unsigned column = 0; column < 365; ++column)
        widest = std::max(widest, metrics.horizontalAdvance(model().titleForColumnDate(model().dateForColumn(column))));
    // A widest title of 61.7, for example, gives 71.7 and so a height of 71.
    EXPECT_EQ(dates->idealHeight(), std::trunc(static_cast<float>(widest) + 10));
    EXPECT_EQ(dates->height(), static_cast<int>(dates->idealHeight()));

    const QImage image = dates->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const unsigned today = static_cast<unsigned>(model().columnForDate(kToday));
    struct Case {
        unsigned column;
        QColor color;
    };
    const Case cases[] = {
        {today - 2, QColor::fromRgbF(0.87f, 0.78f, 0.89f)},
        {today, QColor::fromRgbF(1.0f, 0.81f, 0.45f)},
        {today + 3, QColor::fromRgbF(1, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const int left = static_cast<int>(c.column) * side;
        const QRgb background = c.color.rgb();
        // Confirms the background colour before titleInk relies on it to tell ink apart.
        EXPECT_EQ(image.pixel(left + 2, 1), background);
        const QRect ink = titleInk(image, left, side, background);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GT(ink.height(), 3 * ink.width()) << "the title runs down the column";
        EXPECT_LE(ink.bottom(), image.height() - 1 - 5 + 1) << "right-aligned before the margin";
        // With a height of 71, the last row of ink must lie from 62 to 66.
        EXPECT_GE(ink.bottom(), image.height() - 1 - 5 - 3);
    }
}

} // namespace
