#include "trevance/app/CAboutPanelController.h"

#include "kelmora_kit/controls/CURLTextField.h"
#include "platform/services/UrlOpener.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(CAboutPanelControllerTest, ShowsTheVersionAndOpensTheAddress)
{
    CAboutPanelController about;
    ASSERT_TRUE(about.isLoaded());
    about.showPanel();
    EXPECT_EQ(about.versionField()->text(), QStringLiteral("0.1.0"));
    EXPECT_EQ(about.copyrightField()->text(), QStringLiteral("© 2026 Zorvane"));
    EXPECT_TRUE(about.panel()->isVisible());

    // The version is drawn: dark pixels in the middle of its field.
    const QImage image = about.versionField()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 10);

    platform::ScopedUrlRecorder urls;
    QTest::mouseClick(about.urlField(), Qt::LeftButton, Qt::NoModifier, about.urlField()->rect().center());
    ASSERT_EQ(urls.urls().size(), 1);
    EXPECT_EQ(urls.urls().first(), QUrl(QStringLiteral("https://www.zorvane.com/trevance/")));
    about.panel()->close();
}

} // namespace
