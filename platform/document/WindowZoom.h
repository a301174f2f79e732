#pragma once

#include <QRect>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

// The zoom of a window: it toggles between the frame the user gave it and its standard frame.

// The largest geometry() a window can have on its screen: the screen's available area less the
// window's decoration.
QRect defaultZoomFrame(const QWidget* window);

// Whether two geometries are the same for zooming (every edge within a few pixels, which window
// managers may adjust).
bool isSameZoomFrame(const QRect& a, const QRect& b);

// What a zoom gives: the user's frame when the window stands at its standard frame and a user's
// frame is known, else the standard frame.
QRect zoomedGeometry(const QRect& current, const QRect& standardFrame, const std::optional<QRect>& userFrame);

// The standard frame of a window from its default zoom frame; by default the default frame itself.
using StandardFrameProvider = std::function<QRect(const QRect& defaultFrame)>;

// Zooms the window. Going to the standard frame remembers the current geometry as the user's
// frame; the standard frame is clamped onto the window's screen.
void zoomWindow(QWidget* window, const StandardFrameProvider& standardFrame = {});

} // namespace platform
