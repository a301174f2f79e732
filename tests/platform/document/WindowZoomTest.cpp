/*
 * Checks window zooming twice: as a pure calculation on three rectangles, then on a real, exposed
 * widget. The widget test is one sequence in which each zoom starts from the geometry the previous
 * one left, so its steps can't be reordered. The expected frames come from geometry read back from
 * the window, not from the numbers requested.
 */
#include "platform/document/WindowZoom.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(WindowZoomTest, ZoomTogglesBetweenTheStandardAndTheUserFrame)
{
    const QRect standard(0, 0, 1000, 700);
    const QRect user(50, 60, 300, 200);
    struct Case {
        const char* name;
        QRect current;
        std::optional<QRect> userFrame;
        QRect expected;
    };
    // The near case is off by 2 and 3 in position and 3 in height and still counts as zoomed, so
    // it goes back to the user frame. An offset of 5 in x alone is already too far, so that window
    // zooms to the standard frame.
    const Case cases[] = {
        {"away from the standard frame", user, std::nullopt, standard},
        {"away, with an older user frame", {80, 80, 400, 300}, user, standard},
        {"at the standard frame", standard, user, user},
        {"at the standard frame give or take a few pixels", {2, 3, 1000, 697}, user, user},
        {"too far from the standard frame", {5, 0, 1000, 700}, user, standard},
        {"at the standard frame without a user frame", standard, std::nullopt, standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::zoomedGeometry(c.current, standard, c.userFrame), c.expected);
    }
}

TEST(WindowZoomTest, ZoomingAWindowAndBack)
{
    QWidget window;
    window.setGeometry(10, 20, 200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Read after exposure, since the window system may have moved or resized the window on showing
    // it.
    const QRect user = window.geometry();
    const QRect defaultFrame = platform::defaultZoomFrame(&window);
    ASSERT_FALSE(defaultFrame.isEmpty());

    // Keeps the top-left corner, as a standard frame of an ideal size does.
    const auto ideal = [&window](const QRect&) { return QRect(window.geometry().topLeft(), QSize(300, 150)); };
    platform::zoomWindow(&window, ideal);
    EXPECT_EQ(window.geometry(), QRect(user.topLeft(), QSize(300, 150)));
    platform::zoomWindow(&window, ideal);
    EXPECT_EQ(window.geometry(), user) << "back to the user's frame";

    platform::zoomWindow(&window);
    EXPECT_TRUE(defaultFrame.contains(window.geometry()));
    EXPECT_TRUE(platform::isSameZoomFrame(window.geometry(), defaultFrame));
}

} // namespace
