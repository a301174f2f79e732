/*
 * Switches a window between a standard frame and the geometry it had before. The remembered
 * geometry lives in a dynamic property on the widget, so it lasts as long as the window and no
 * separate table is needed. zoomWindow() gathers the frames, and zoomedGeometry() makes the choice
 * from plain rectangles.
 */
#include "platform/document/WindowZoom.h"

#include "platform/document/SavedFrame.h"

#include <QVariant>
#include <QWidget>

#include <cstdlib>

namespace platform {
namespace {

constexpr int kZoomTolerance = 4;
constexpr const char* kUserFrameProperty = "platformZoomUserFrame";

} // namespace

QRect defaultZoomFrame(const QWidget* window)
{
    return availableScreenArea(window).marginsRemoved(windowDecorationMargins(window));
}

bool isSameZoomFrame(const QRect& a, const QRect& b)
{
    const auto near = [](int x, int y) { return std::abs(x - y) <= kZoomTolerance; };
    // Compares the far edges, not the sizes: x 3 with width 797 matches x 0 with width 800, as
    // both end at 800.
    return near(a.x(), b.x()) && near(a.y(), b.y()) && near(a.x() + a.width(), b.x() + b.width())
        && near(a.y() + a.height(), b.y() + b.height());
}

QRect zoomedGeometry(const QRect& current, const QRect& standardFrame, const std::optional<QRect>& userFrame)
{
    if (userFrame && isSameZoomFrame(current, standardFrame))
        return *userFrame;
    return standardFrame;
}

void zoomWindow(QWidget* window, const StandardFrameProvider& standardFrame)
{
    const QRect defaultFrame = defaultZoomFrame(window);
    QRect standard = standardFrame ? standardFrame(defaultFrame) : defaultFrame;
    // An empty frame from the provider cancels the zoom and leaves the remembered frame alone.
    if (standard.isEmpty())
        return;
    standard = clampRectToScreens(standard, {availableScreenArea(window)}, windowDecorationMargins(window));

    const QRect current = window->geometry();
    const QVariant stored = window->property(kUserFrameProperty);
    const std::optional<QRect> userFrame = stored.isValid() ? std::optional<QRect>(stored.toRect()) : std::nullopt;
    const QRect target = zoomedGeometry(current, standard, userFrame);
    // Stored only when leaving another frame; otherwise zooming back would overwrite the user's
    // frame with the standard one.
    if (!isSameZoomFrame(current, standard))
        window->setProperty(kUserFrameProperty, current);
    window->setGeometry(target);
}

} // namespace platform
