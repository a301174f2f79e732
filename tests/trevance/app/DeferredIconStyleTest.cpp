/*
 * Checks that the style wrapper puts off asking its base style for extension icons until they are
 * first drawn, and that the result matches the base style's own. A counting style sits under the
 * wrapper, while a separate plain Fusion style supplies the expected pictures. The count is read
 * before and after the first drawing, so the order of the checks matters.
 */
#include "trevance/app/DeferredIconStyle.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Fusion, counting the icons asked of it.
class CountingStyle : public QProxyStyle {
public:
    explicit CountingStyle(int* asked) : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), mAsked(asked) {}
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        // The override is const, so the count lives outside the object, in the test's frame.
        ++*mAsked;
        return QProxyStyle::standardIcon(icon, option, widget);
    }

private:
    int* mAsked;
};

QImage picture(const QIcon& icon)
{
    // One common format, so that comparing two images compares their pixels.
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage painted(const QIcon& icon)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; without the fill, two equal icons could compare as
    // different.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(0, 0, 16, 16));
    return image;
}

TEST(DeferredIconStyleTest, ExtensionIconsAreMadeWhenFirstDrawnAndLookTheSame)
{
    const struct {
        QStyle::StandardPixmap icon;
        bool deferred;
    } cases[] = {{QStyle::SP_ToolBarHorizontalExtensionButton, true},
                 {QStyle::SP_ToolBarVerticalExtensionButton, true},
                 {QStyle::SP_TitleBarCloseButton, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        int asked = 0;
        const std::unique_ptr<QStyle> reference(QStyleFactory::create(QStringLiteral("Fusion")));
        trevance::DeferredIconStyle style(new CountingStyle(&asked));
        const QIcon icon = style.standardIcon(c.icon);
        EXPECT_FALSE(icon.isNull());
        // Must come before anything draws the icon. Deferred icons have cost no request yet; the
        // close button's was made at once.
        EXPECT_EQ(asked, c.deferred ? 0 : 1);

        const QIcon expected = reference->standardIcon(c.icon);
        ASSERT_FALSE(picture(expected).isNull());
        // The first drawing of the icon: a deferred one goes from 0 requests to 1, the other stays
        // at 1.
        EXPECT_EQ(picture(icon), picture(expected));
        EXPECT_EQ(asked, 1);
        // Painted, measured and asked again through a copy: made once.
        const QIcon copy = icon;
        EXPECT_EQ(painted(copy), painted(expected));
        EXPECT_EQ(copy.actualSize(QSize(16, 16)), expected.actualSize(QSize(16, 16)));
        EXPECT_EQ(copy.availableSizes(), expected.availableSizes());
        EXPECT_EQ(asked, 1);
    }
}

} // namespace
