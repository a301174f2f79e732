// The drawing helpers side by side: the bitmap test panels, a bezel, a focus ring, fitted strings
// and strings cut to their rectangles.
#include "kelmora_kit/cocoa/drawing/CDrawingUtils.h"
#include "kelmora_kit/cocoa/drawing/CImageEffects.h"
#include "kelmora_kit/cocoa/drawing/CUImageExtensions.h"
#include "kelmora_kit/cocoa/geometry/Alignment.h"
#include "kelmora_kit/cocoa/strings/CTextDrawing.h"
#include "kelmora_kit/cocoa/strings/CUStringDrawing.h"
#include "platform/graphics/CompositingOperation.h"
#include "platform/graphics/ContextDrawing.h"
#include "platform/graphics/ImageFocus.h"
#include "platform/graphics/PaintEventContext.h"
#include "tests/screenshots/Scene.h"

#include <QPaintEvent>

namespace {

class DrawingView : public QWidget {
public:
    // The rectangles in paintEvent are fixed numbers laid out for this size.
    DrawingView() { resize(420, 360); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The helpers below take no painter, so this context has to last until the end of the
        // method.
        platform::PaintEventContext context(*this, *event);
        context.painter().setRenderHint(QPainter::Antialiasing);
        context.painter().fillRect(rect(), Qt::white);

        platform::Image panels(NSMakeSize(400, 100));
        {
            // The inner block ends the focus before the image is drawn, so that later drawing goes
            // to the widget again.
            platform::ImageFocus focus(panels);
            DrawTest();
        }
        // An empty source rectangle stands for the whole image, as in Cocoa.
        drawFlippedInRect(panels, NSMakeRect(10, 10, 400, 100), NSZeroRect, NSCompositeSourceOver, 1);

        DrawInputFieldBezel(NSMakeRect(10, 128, 180, 24));
        const platform::Color grey = platform::Color::colorWithWhite(0.3f);
        // The text starts 6 inside the bezel's left edge and ends 4 before its right one: 16 to
        // 186 within 10 to 190.
        drawWithFontColorAlignmentVerticallyCenterInRectangle(QStringLiteral("12/26/2026"), nullptr, &grey, 0, true,
                                                              NSMakeRect(16, 128, 170, 24));
        const platform::Color fieldColor = platform::Color::colorWithWhite(0.97f);
        platform::setCurrentColor(fieldColor);
        platform::fillRect(NSMakeRect(214, 128, 180, 24));
        // The ring's rectangle is the field's grown by 4 on every side: 214 - 4 = 210 across, 128
        // - 4 = 124 down, 180 + 8 = 188 wide and 24 + 8 = 32 high.
        DrawKeyFocusRect(NSMakeRect(210, 124, 188, 32), 0, 0, true);

        platform::setCurrentColor(platform::Color::colorWithWhite(0.8f));
        const NSRect fitted[] = {NSMakeRect(10, 170, 60, 50), NSMakeRect(80, 170, 200, 50),
                                 NSMakeRect(290, 170, 120, 24)};
        const QString fittedText[] = {QStringLiteral("42"), QStringLiteral("Countdown"), QStringLiteral("7 days")};
        for (int i = 0; i < 3; ++i) {
            // Set again in each pass, so the outline does not depend on the colour that drawing
            // the previous string left current.
            platform::setCurrentColor(platform::Color::colorWithWhite(0.8f));
            StrokeOutsideRect(fitted[i]);
            const platform::Color ink = platform::Color::colorWithRed(0.1f, 0.2f, 0.6f);
            DrawStringInRect(fittedText[i], fitted[i], QString(), HAlignCenter | VAlignCenter, &ink);
        }

        const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog");
        float y = 236;
        // One sentence in ever narrower boxes, down to 14, which has room for hardly a letter.
        // Steps of 30 leave gaps of 10 between the boxes, and the last one, at 236 + 3 * 30 = 326,
        // ends at 346, inside the height of 360.
        for (const float width : {400.0f, 220.0f, 90.0f, 14.0f}) {
            const NSRect r = NSMakeRect(10, y, width, 20);
            platform::setCurrentColor(platform::Color::colorWithWhite(0.8f));
            StrokeOutsideRect(r);
            drawWithFontColorAlignmentRectangle(sentence, nullptr, nullptr, 0, r);
            y += 30;
        }
    }
};

const scenes::Registration kDrawing(QStringLiteral("drawing"), [] { return std::make_unique<DrawingView>(); });

} // namespace
