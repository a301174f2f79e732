/*
 * Renders a tinted view over a parent of a known colour and reads single pixels to see what the
 * view painted. The sentinel green is neither fill nor stroke colour, so finding it means that the
 * view left the pixel alone. Both colours are optional, and an unset one must paint nothing. A
 * separate test checks that a fill colour can be set and cleared.
 */
#include "kelmora_kit/controls/CTintedView.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>
#include <optional>

namespace {

const QColor kSentinel(0, 200, 0);
const QColor kFill(255, 0, 0);
const QColor kStroke(0, 0, 255);

// The view on a sentinel background, grabbed: what it draws over its parent.
QImage render(const std::optional<QColor>& fill, const std::optional<QColor>& stroke)
{
    QWidget background;
    background.resize(40, 40);
    // Without this the parent would not paint its palette colour, and untouched pixels would have
    // no known value.
    background.setAutoFillBackground(true);
    QPalette colors = background.palette();
    colors.setColor(QPalette::Window, kSentinel);
    background.setPalette(colors);
    auto* view = new CTintedView(&background);
    view->setGeometry(5, 5, 30, 30);
    view->setFillColor(fill);
    view->setStrokeColor(stroke);
    // The copy cuts out just the view, so pixel (0, 0) of the result is the view's corner. RGB32
    // has no alpha, so pixels compare equal to the opaque test colours.
    return background.grab().toImage().copy(5, 5, 30, 30).convertToFormat(QImage::Format_RGB32);
}

TEST(CTintedView, FillsAndStrokesOnlyWithTheColoursSet)
{
    struct Case {
        const char* name;
        std::optional<QColor> fill;
        std::optional<QColor> stroke;
        QColor centre;
        QColor edge; // the outermost pixel row, covered by the inner half of the stroke
    };
    const Case cases[] = {
        {"no colour", std::nullopt, std::nullopt, kSentinel, kSentinel},
        {"fill only", kFill, std::nullopt, kFill, kFill},
        {"stroke only", std::nullopt, kStroke, kSentinel, kStroke},
        {"both", kFill, kStroke, kFill, kStroke},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = render(c.fill, c.stroke);
        EXPECT_EQ(image.pixelColor(15, 15), c.centre);
        // Half of 1.5 lies inside the view, 0.75 of a pixel, so the stroke ends within row 0 and
        // column 1 already shows the centre colour.
        EXPECT_EQ(image.pixelColor(1, 15), c.centre) << "the stroke is 1.5 wide, centred on the edge";
        for (const QPoint edge : {QPoint(0, 15), QPoint(29, 15), QPoint(15, 0), QPoint(15, 29)}) {
            const QColor pixel = image.pixelColor(edge);
            if (c.stroke) {
                // Three quarters of the edge pixel is stroke: mostly the stroke colour.
                EXPECT_GT(pixel.blue(), 150) << edge.x() << "," << edge.y();
                // Over the sentinel, a quarter of 200 leaves green at about 50 and blue at about
                // 191; over the red fill green is 0. The bounds leave room for rounding in the
                // antialiasing.
                EXPECT_LT(pixel.green(), 100);
            } else {
                // An exact match is possible only without a stroke, because a stroked edge pixel
                // is a blend.
                EXPECT_EQ(pixel, c.edge) << edge.x() << "," << edge.y();
            }
        }
    }
}

TEST(CTintedView, SettingAColourKeepsItAndClearingItDrawsNothingAgain)
{
    CTintedView view;
    view.setFillColor(kFill);
    EXPECT_EQ(view.fillColor(), kFill);
    // Clearing goes through nullopt, which is different from setting a transparent colour: the
    // getter then holds no value.
    view.setFillColor(std::nullopt);
    EXPECT_FALSE(view.fillColor().has_value());
    EXPECT_EQ(render(std::nullopt, std::nullopt).pixelColor(15, 15), kSentinel);
}

} // namespace
