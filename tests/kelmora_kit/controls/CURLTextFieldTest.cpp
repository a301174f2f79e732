/*
 * Checks a text field that behaves like a hyperlink: it shows an address as underlined text, turns
 * to a highlight colour while pressed and opens the address on release. The fixture loads the
 * fields from a form file, and a recorder collects the opened addresses for the tests to count.
 * Colour is checked twice, as the property and as pixels really drawn. The outcome of a press
 * depends on the button, on where the mouse is released and on whether the text is a valid
 * address.
 */
#include "kelmora_kit/controls/CURLTextField.h"

#include "kelmora_kit/cocoa/events/CCursorUtils.h"
#include "kelmora_kit/cocoa/events/CNibUtils.h"
#include "platform/services/UrlOpener.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// LinkPanel.ui (tests/kelmora_kit/resources): a panel with the link field "mLink" of a valid
// address and the field "mMarkupLink", whose text holds markup (not a valid address) and whose
// format says rich text.
class LinkFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // three outlet pointers without checking them.
        ASSERT_TRUE(
            LoadNib(QStringLiteral("LinkPanel"), &owner,
                    {platform::outlet(QStringLiteral("panel"), panel), platform::outlet(QStringLiteral("mLink"), link),
                     platform::outlet(QStringLiteral("mMarkupLink"), markupLink)}));
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        // The held-button state of QTest carries over between tests.
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(1, 1));
        // Comes after the stray release above, so nothing that release might have caused is
        // counted in a test.
        urls.clear();
    }

    // The number of pixels of the field's grab close to a colour.
    int pixelsOf(const QColor& color) const
    {
        const QImage image = link->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // All three channels must differ by less than 40. Antialiased glyph edges blend
                // into the background and mostly fall outside this, so the count stands for solid
                // text and underline pixels.
                if (std::abs(pixel.red() - color.red()) < 40 && std::abs(pixel.green() - color.green()) < 40
                    && std::abs(pixel.blue() - color.blue()) < 40)
                    ++count;
            }
        return count;
    }

    // The fixture passes this as the owner when loading, and the load call fills the pointers
    // below.
    QObject owner;
    QWidget* panel = nullptr;
    CURLTextField* link = nullptr;
    CURLTextField* markupLink = nullptr;
    platform::ScopedUrlRecorder urls;
};

TEST_F(LinkFieldTest, ShowsTheNibTextAsPlainUnderlinedBlueText)
{
    // The form asks for rich text, so the field has to force plain text itself; otherwise the tags
    // would be interpreted instead of shown.
    EXPECT_EQ(markupLink->textFormat(), Qt::PlainText);
    EXPECT_EQ(markupLink->text(), QStringLiteral("https://example.org/<b>docs</b>"));
    EXPECT_EQ(link->url(), QUrl(QStringLiteral("https://example.org/docs?a=1&b=2")));
    EXPECT_EQ(link->textColor(), CURLTextField::normalColor());
    EXPECT_TRUE(link->font().underline());
    EXPECT_GT(pixelsOf(CURLTextField::normalColor()), 20);
    // Zero matters as much as the count before it: it shows that the two colours are far enough
    // apart for the tolerance not to mix them up.
    EXPECT_EQ(pixelsOf(CURLTextField::highlightColor()), 0);
    EXPECT_EQ(link->cursor().shape(), HyperlinkCursor().shape());
    EXPECT_EQ(link->cursor().hotSpot(), HyperlinkCursor().hotSpot());
}

TEST_F(LinkFieldTest, PressDragAndReleaseDecideColourAndOpening)
{
    const QPoint inside = link->rect().center();
    // Two heights below the centre is well past the bottom edge, whatever height the form gives
    // the field.
    const QPoint outside = inside + QPoint(0, link->height() * 2);
    struct Case {
        const char* name;
        std::vector<QPoint> drags;
        QPoint release;
        bool opens;
    };
    const Case cases[] = {
        {"release inside", {}, inside, true},
        {"drag out and back", {outside, inside}, inside, true},
        {"drag out, release outside", {outside}, outside, false},
        {"drag out and back, release outside", {outside, inside, outside}, outside, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same field and recorder serve all the cases, so an address opened by the previous
        // case must be forgotten first.
        urls.clear();
        QTest::mousePress(link, Qt::LeftButton, {}, inside);
        EXPECT_EQ(link->textColor(), CURLTextField::highlightColor());
        EXPECT_GT(pixelsOf(CURLTextField::highlightColor()), 20);
        for (const QPoint& to : c.drags) {
            // Built by hand so that the event carries the held left button and reaches the field
            // even for a point outside it. The changed button is NoButton, as Qt expects for a
            // move.
            QMouseEvent move(QEvent::MouseMove, QPointF(to), link->mapToGlobal(QPointF(to)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(link, &move);
            EXPECT_EQ(link->textColor(),
                      link->rect().contains(to) ? CURLTextField::highlightColor() : CURLTextField::normalColor());
        }
        QTest::mouseRelease(link, Qt::LeftButton, {}, c.release);
        // The highlight has to end with the release wherever that happens, including after a drag
        // that returned and left again.
        EXPECT_EQ(link->textColor(), CURLTextField::normalColor());
        EXPECT_EQ(pixelsOf(CURLTextField::highlightColor()), 0);
        EXPECT_EQ(urls.urls().size(), c.opens ? 1 : 0);
        // The size check above does not stop the test, so this guard keeps first() from being
        // called on an empty list.
        if (c.opens && !urls.urls().isEmpty()) {
            EXPECT_EQ(urls.urls().first(), link->url());
        }
    }
}

TEST_F(LinkFieldTest, ATextThatIsNoValidAddressOpensNothing)
{
    EXPECT_FALSE(markupLink->url().isValid());
    // Press and release are both inside, so the invalid address alone must prevent the opening.
    QTest::mouseClick(markupLink, Qt::LeftButton, {}, markupLink->rect().center());
    EXPECT_EQ(markupLink->textColor(), CURLTextField::normalColor());
    EXPECT_TRUE(urls.urls().isEmpty());
}

TEST_F(LinkFieldTest, OtherButtonsNeitherHighlightNorOpen)
{
    // A complete click inside a valid link, leaving the button as the one reason for nothing to
    // happen.
    QTest::mouseClick(link, Qt::RightButton, {}, link->rect().center());
    EXPECT_EQ(link->textColor(), CURLTextField::normalColor());
    EXPECT_TRUE(urls.urls().isEmpty());
}

TEST(CURLTextField, CursorInFrameCoversExactlyTheBounds)
{
    CURLTextField field;
    field.resize(100, 20);
    EXPECT_TRUE(field.cursorInFrame(QPointF(0, 0)));
    // For a width of 100 the last pixel index is 99, yet 99.5 is still inside. A check against
    // integer pixel indices would lose this last fraction.
    EXPECT_TRUE(field.cursorInFrame(QPointF(99.5, 19.5)));
    EXPECT_FALSE(field.cursorInFrame(QPointF(100.5, 10)));
    EXPECT_FALSE(field.cursorInFrame(QPointF(-1, 10)));
}

} // namespace
