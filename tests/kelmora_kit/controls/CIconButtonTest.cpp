/*
 * Checks that the icon button looks like a bare image, also when loaded from a nib with a title,
 * and that clicks can be switched off and on again.
 */
#include "kelmora_kit/controls/CIconButton.h"

#include "kelmora_kit/cocoa/events/CNibUtils.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(CIconButton, IsABorderlessImageOnlyMomentaryButton)
{
    CIconButton button;
    EXPECT_TRUE(button.isFlat());
    EXPECT_FALSE(button.isCheckable());
    EXPECT_TRUE(button.text().isEmpty());
    EXPECT_FALSE(button.ignoresClicks());
}

TEST(CIconButton, ClicksReachTheButtonUnlessItIgnoresThem)
{
    for (const bool ignores : {false, true}) {
        SCOPED_TRACE(ignores ? "ignoring" : "taking clicks");
        QWidget window;
        auto* button = new CIconButton(&window);
        button->setGeometry(0, 0, 32, 32);
        window.show();
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        button->setIgnoresClicks(ignores);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mousePress(button, Qt::LeftButton);
        // Looked at between press and release: an ignoring button must not even go down, rather
        // than just stay silent on release.
        EXPECT_EQ(button->isDown(), !ignores);
        QTest::mouseRelease(button, Qt::LeftButton);
        // The full click and the separate press and release make two clicks, or none when ignored.
        EXPECT_EQ(clicks, ignores ? 0 : 2);
        // Ignoring clicks can be switched off again.
        button->setIgnoresClicks(false);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(clicks, ignores ? 1 : 3);
    }
}

TEST(CIconButton, ANibButtonIsSetUpAfterItsPropertiesLoad)
{
    QObject owner;
    QWidget* panel = nullptr;
    CIconButton* button = nullptr;
    // Loading fills both pointers through the outlets, so a failure must stop the test before
    // button is used.
    ASSERT_TRUE(LoadNib(
        QStringLiteral("LinkPanel"), &owner,
        {platform::outlet(QStringLiteral("panel"), panel), platform::outlet(QStringLiteral("mIconButton"), button)}));
    // The nib gives it a title; an icon button shows none.
    EXPECT_TRUE(button->text().isEmpty());
    EXPECT_TRUE(button->isFlat());
}

} // namespace
