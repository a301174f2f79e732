/*
 * Checks that a window's frame survives being written to a string and read back, and that it lands
 * on a visible screen when the screens have changed. The string counts upwards from the
 * bottom-left corner of the main screen while Qt counts downwards from the top, so both directions
 * flip the y axis. Reading parses the text, converts it and clamps the result to the screens; text
 * that does not parse gives no frame. The tests work on plain values up to the last one, which
 * uses real widgets.
 */
#include "platform/document/SavedFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using platform::ScreenLayout;

const QRect kFullHd(0, 0, 1920, 1080);

TEST(SavedFrameTest, StringFromGeometryMeasuresFromTheBottomOfTheMainScreen)
{
    struct Case {
        const char* name;
        QRect geometry;
        QRect screenArea;
        QRect mainScreen;
        QString string;
    };
    // The y written is the main screen's bottom edge minus the window's bottom edge: 1080 - (50 +
    // 600) = 430. For a window on a screen above, 1080 - (-900 + 400) = 1580. With the main screen
    // at (100, 200), x is 150 - 100 = 50 and y is 800 - 450 = 350.
    const Case cases[] = {
        {"one screen", {100, 50, 800, 600}, kFullHd, kFullHd, QStringLiteral("100 430 800 600 0 0 1920 1080")},
        {"panel at the top",
         {0, 32, 640, 480},
         {0, 32, 1920, 1048},
         kFullHd,
         QStringLiteral("0 568 640 480 0 0 1920 1048")},
        {"panel at the bottom",
         {10, 0, 640, 480},
         {0, 0, 1920, 1040},
         kFullHd,
         QStringLiteral("10 600 640 480 0 40 1920 1040")},
        {"second screen to the right",
         {2000, 100, 600, 400},
         {1920, 0, 1280, 1024},
         kFullHd,
         QStringLiteral("2000 580 600 400 1920 56 1280 1024")},
        {"second screen above",
         {300, -900, 600, 400},
         {0, -1024, 1280, 1024},
         kFullHd,
         QStringLiteral("300 1580 600 400 0 1080 1280 1024")},
        {"main screen not at the origin",
         {150, 250, 300, 200},
         {100, 200, 800, 600},
         {100, 200, 800, 600},
         QStringLiteral("50 350 300 200 0 0 800 600")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::savedFrameStringFromGeometry(c.geometry, c.screenArea, c.mainScreen), c.string);
        // The way back also clamps, so the layout has to contain the area that holds the window;
        // otherwise the frame would be moved and the round trip fail.
        const ScreenLayout layout{c.mainScreen, {c.mainScreen, c.screenArea}};
        EXPECT_EQ(platform::geometryFromSavedFrameString(c.string, layout), c.geometry) << "round trip";
    }
}

TEST(SavedFrameTest, ParsingTakesEightOrFourNumbersAndNothingElse)
{
    struct Case {
        const char* name;
        QString text;
        std::optional<platform::SavedFrame> frame;
    };
    const platform::SavedFrame full{{100, 430, 800, 600}, {0, 0, 1920, 1080}};
    const Case cases[] = {
        {"eight numbers", QStringLiteral("100 430 800 600 0 0 1920 1080"), full},
        {"trailing blank as the platform writes it", QStringLiteral("100 430 800 600 0 0 1920 1080 "), full},
        {"other white space", QStringLiteral("\t100  430\n800 600 0 0 1920 1080"), full},
        {"window frame only", QStringLiteral("5 6 70 80"), platform::SavedFrame{{5, 6, 70, 80}, {}}},
        {"negative origin", QStringLiteral("-20 -5 70 80"), platform::SavedFrame{{-20, -5, 70, 80}, {}}},
        {"decimals are rounded", QStringLiteral("5.4 6.6 70 80"), platform::SavedFrame{{5, 7, 70, 80}, {}}},
        {"empty", QString(), std::nullopt},
        {"too few", QStringLiteral("1 2 3"), std::nullopt},
        {"six numbers", QStringLiteral("1 2 3 4 5 6"), std::nullopt},
        {"nine numbers", QStringLiteral("1 2 3 4 5 6 7 8 9"), std::nullopt},
        {"a word", QStringLiteral("1 2 three 4"), std::nullopt},
        {"zero width", QStringLiteral("1 2 0 4"), std::nullopt},
        {"negative height", QStringLiteral("1 2 3 -4"), std::nullopt},
        {"empty screen", QStringLiteral("1 2 3 4 0 0 0 1080"), std::nullopt},
        {"beyond any screen", QStringLiteral("1 2 3 99999999999"), std::nullopt},
        {"not a number", QStringLiteral("1 2 nan 4"), std::nullopt},
        {"infinite", QStringLiteral("1 2 inf 4"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::parseSavedFrameString(c.text), c.frame);
    }
    // The writer leaves out an empty screen rectangle, so the result is the four-number form that
    // the parser accepts.
    EXPECT_EQ(platform::savedFrameString(platform::SavedFrame{{5, 6, 70, 80}, {}}), QStringLiteral("5 6 70 80"));
}

TEST(SavedFrameTest, ClampingPutsTheWindowOntoTheScreenItOverlapsMost)
{
    const QList<QRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        QRect rect;
        QMargins frame;
        QRect expected;
    };
    // The margins are left, top, right and bottom. At (1800, 900) the window covers 120 x 180 of
    // the first screen and 480 x 124 of the second, so it goes to the second, with y = 1024 - 400
    // = 624. Size changes only when the screen less the margins is too small: 1920 - 4 = 1916 wide
    // and 1080 - 32 = 1048 high.
    const Case cases[] = {
        {"inside stays", {100, 50, 800, 600}, {}, {100, 50, 800, 600}},
        {"on the second screen stays", {2000, 100, 600, 400}, {}, {2000, 100, 600, 400}},
        {"past the right edge moves in", {3000, 100, 600, 400}, {}, {2600, 100, 600, 400}},
        {"above the top moves down", {100, -300, 800, 600}, {}, {100, 0, 800, 600}},
        {"larger than the screen shrinks", {-50, -50, 2500, 1500}, {}, {0, 0, 1920, 1080}},
        {"mostly on the second screen goes there", {1800, 900, 600, 400}, {}, {1920, 624, 600, 400}},
        {"on no screen goes to the first", {-5000, 4000, 300, 200}, {}, {0, 880, 300, 200}},
        {"the title bar stays on the screen", {100, 0, 800, 600}, {1, 30, 1, 1}, {100, 30, 800, 600}},
        {"a shrunk window keeps room for its frame", {0, 0, 1920, 1080}, {2, 30, 2, 2}, {2, 30, 1916, 1048}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::clampRectToScreens(c.rect, screens, c.frame), c.expected);
    }
    EXPECT_EQ(platform::clampRectToScreens({5, 5, 10, 10}, {}), QRect(5, 5, 10, 10)) << "no screens: unchanged";
}

TEST(SavedFrameTest, RestoringOnSmallerScreensClampsTheSavedFrame)
{
    // Saved on a 1920x1200 screen, restored on a 1366x768 laptop screen with a top panel.
    const ScreenLayout laptop{{0, 0, 1366, 768}, {{0, 27, 1366, 741}}};
    // The size fits and is kept, x is pulled back to 1366 - 800 = 566, and y ends at 27, just
    // below the panel. The next frame is larger than the area both ways and shrinks to fill it.
    EXPECT_EQ(platform::geometryFromSavedFrameString(QStringLiteral("1200 700 800 480 0 0 1920 1200"), laptop),
              QRect(566, 27, 800, 480));
    EXPECT_EQ(platform::geometryFromSavedFrameString(QStringLiteral("0 0 1900 1150"), laptop), QRect(0, 27, 1366, 741));
    EXPECT_EQ(platform::geometryFromSavedFrameString(QStringLiteral("garbage"), laptop), std::nullopt);
}

TEST(SavedFrameTest, WindowsWriteAndRestoreTheirGeometry)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect main = screen->geometry();
    const QRect area = screen->availableGeometry();

    QWidget original;
    original.setGeometry(main.x() + 40, main.y() + 30, 300, 200);
    original.show();
    // The geometry is read only once the window is exposed, since the window system may still
    // place it until then.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&original));
    const QString saved = platform::stringWithSavedFrame(&original);
    const QRect bottomLeft = platform::toBottomLeftCoordinates(original.geometry(), main);
    const QRect screenBottomLeft = platform::toBottomLeftCoordinates(area, main);
    EXPECT_EQ(saved,
              QStringLiteral("%1 %2 300 200 %3 %4 %5 %6")
                  .arg(bottomLeft.x())
                  .arg(bottomLeft.y())
                  .arg(screenBottomLeft.x())
                  .arg(screenBottomLeft.y())
                  .arg(screenBottomLeft.width())
                  .arg(screenBottomLeft.height()));

    QWidget restored;
    ASSERT_TRUE(platform::setFrameFromString(&restored, saved));
    EXPECT_EQ(restored.geometry(), original.geometry());

    const QRect before = restored.geometry();
    EXPECT_FALSE(platform::setFrameFromString(&restored, QStringLiteral("1 2 3")));
    EXPECT_EQ(restored.geometry(), before) << "a bad string changes nothing";

    // Measured from the bottom left, this frame lies far to the left of the screen and far below
    // it. Clamping has to move it without resizing it.
    ASSERT_TRUE(platform::setFrameFromString(&restored, QStringLiteral("-4000 -4000 200 100")));
    EXPECT_TRUE(area.contains(restored.geometry())) << "clamped onto the screen";
    EXPECT_EQ(restored.size(), QSize(200, 100));
}

} // namespace
