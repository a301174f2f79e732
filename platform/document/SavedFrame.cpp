/*
 * Turns a window's geometry into a line of text and back, so that a window can return to its place
 * even when the screens have changed. Saving flips Qt's top-left rectangles to bottom-left ones
 * and prints them. Restoring parses the text, flips the window rectangle back against the present
 * main screen, and clamps it with its decoration onto an available area. The functions in the
 * middle work on plain rectangles; those taking a QWidget collect the live screens and margins and
 * pass them on.
 */
#include "platform/document/SavedFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Screen coordinates beyond this are not believed.
constexpr double kCoordinateLimit = 1'000'000.0;

std::optional<int> coordinate(const QString& token)
{
    bool ok = false;
    const double value = token.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > kCoordinateLimit)
        return std::nullopt;
    return static_cast<int>(std::lround(value));
}

// Reads tokens[first] to tokens[first + 3] without a bounds check; the caller must have counted
// the tokens.
std::optional<QRect> rectAt(const QStringList& tokens, qsizetype first)
{
    int values[4];
    for (qsizetype i = 0; i < 4; ++i) {
        const std::optional<int> value = coordinate(tokens[first + i]);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

qint64 overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    // Widened before multiplying, because the area of two large rectangles can exceed an int.
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// The start of an extent of `length` placed as near `start` as it can be inside [low, low + room).
int clampedStart(int start, int length, int low, int room)
{
    // With start 1800, length 400, low 0 and room 1920 the result is 1520. An extent longer than
    // the room starts at low; the max() keeps the upper bound from falling below the lower one,
    // which std::clamp does not allow.
    return std::clamp(start, low, low + std::max(0, room - length));
}

bool placesWindowsItself()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

QRect toBottomLeftCoordinates(const QRect& rect, const QRect& mainScreen)
{
    // Computed from y and height because QRect::bottom() is one less than this edge. On a main
    // screen of 1920 by 1080 at the origin, a rectangle with y 100 and height 300 gets y 1080 -
    // 400 = 680.
    const int mainBottom = mainScreen.y() + mainScreen.height();
    return {rect.x() - mainScreen.x(), mainBottom - (rect.y() + rect.height()), rect.width(), rect.height()};
}

QRect fromBottomLeftCoordinates(const QRect& rect, const QRect& mainScreen)
{
    // The vertical flip is its own inverse: y 680 with height 300 gives 1080 - 980 = 100 again.
    // Only the horizontal offset changes sign between the two functions.
    const int mainBottom = mainScreen.y() + mainScreen.height();
    return {rect.x() + mainScreen.x(), mainBottom - (rect.y() + rect.height()), rect.width(), rect.height()};
}

QString savedFrameString(const SavedFrame& frame)
{
    const QRect& w = frame.windowFrame;
    QString text = QStringLiteral("%1 %2 %3 %4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height());
    if (!frame.screenFrame.isNull()) {
        const QRect& s = frame.screenFrame;
        text += QStringLiteral(" %1 %2 %3 %4").arg(s.x()).arg(s.y()).arg(s.width()).arg(s.height());
    }
    return text;
}

std::optional<SavedFrame> parseSavedFrameString(QStringView text)
{
    const QStringList tokens = text.toString().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (tokens.size() != 4 && tokens.size() != 8)
        return std::nullopt;
    SavedFrame frame;
    const std::optional<QRect> window = rectAt(tokens, 0);
    if (!window)
        return std::nullopt;
    frame.windowFrame = *window;
    // The screen part is optional, but when present it must be valid too, or the whole string is
    // refused.
    if (tokens.size() == 8) {
        const std::optional<QRect> screen = rectAt(tokens, 4);
        if (!screen)
            return std::nullopt;
        frame.screenFrame = *screen;
    }
    return frame;
}

QString savedFrameStringFromGeometry(const QRect& geometry, const QRect& screenArea, const QRect& mainScreen)
{
    return savedFrameString(
        {toBottomLeftCoordinates(geometry, mainScreen), toBottomLeftCoordinates(screenArea, mainScreen)});
}

// Works on the outer rectangle, decoration included, and returns the inner one. With margins of 4,
// and 30 at the top, a 400 by 300 rectangle at (1800, -50) has its outer corner at (1796, -80). An
// area of 1920 by 1080 at the origin moves that corner to (1512, 0), so the result starts at
// (1516, 30) with its size unchanged.
QRect clampRectToScreens(const QRect& rect, const QList<QRect>& availableAreas, const QMargins& frameMargins)
{
    if (availableAreas.isEmpty())
        return rect;
    const QRect outer = rect.marginsAdded(frameMargins);
    QRect area = availableAreas.first();
    qint64 best = 0;
    for (const QRect& candidate : availableAreas) {
        const qint64 shared = overlap(outer, candidate);
        // Strictly greater, so the earlier area wins a tie and the first one stays chosen when
        // nothing overlaps.
        if (shared > best) {
            best = shared;
            area = candidate;
        }
    }
    const int horizontalMargins = frameMargins.left() + frameMargins.right();
    const int verticalMargins = frameMargins.top() + frameMargins.bottom();
    // At least one pixel remains even when the margins alone fill the area.
    const int width = std::max(1, std::min(rect.width(), area.width() - horizontalMargins));
    const int height = std::max(1, std::min(rect.height(), area.height() - verticalMargins));
    const int x = clampedStart(outer.x(), width + horizontalMargins, area.x(), area.width());
    const int y = clampedStart(outer.y(), height + verticalMargins, area.y(), area.height());
    return {x + frameMargins.left(), y + frameMargins.top(), width, height};
}

std::optional<QRect> geometryFromSavedFrameString(QStringView text, const ScreenLayout& screens,
                                                  const QMargins& frameMargins)
{
    const std::optional<SavedFrame> frame = parseSavedFrameString(text);
    if (!frame)
        return std::nullopt;
    // The saved screen frame plays no part in placing the window; only the present screens count.
    const QRect requested = fromBottomLeftCoordinates(frame->windowFrame, screens.mainScreen);
    return clampRectToScreens(requested, screens.availableAreas, frameMargins);
}

ScreenLayout currentScreenLayout()
{
    ScreenLayout layout;
    const QScreen* primary = QGuiApplication::primaryScreen();
    // With no areas listed, clampRectToScreens() returns its rectangle as it is.
    if (!primary)
        return layout;
    layout.mainScreen = primary->geometry();
    // Goes first because clampRectToScreens() falls back to the first area.
    layout.availableAreas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            layout.availableAreas.append(screen->availableGeometry());
    return layout;
}

QRect availableScreenArea(const QWidget* window)
{
    if (const QScreen* screen = window->screen())
        return screen->availableGeometry();
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        return primary->availableGeometry();
    return {};
}

QMargins windowDecorationMargins(const QWidget* window)
{
    if (!window->isVisible())
        return {};
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(),
            (frame.x() + frame.width()) - (inner.x() + inner.width()),
            (frame.y() + frame.height()) - (inner.y() + inner.height())};
}

QString stringWithSavedFrame(const QWidget* window)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect mainScreen = primary ? primary->geometry() : QRect();
    return savedFrameStringFromGeometry(window->geometry(), availableScreenArea(window), mainScreen);
}

bool setFrameFromString(QWidget* window, QStringView text)
{
    const ScreenLayout screens = currentScreenLayout();
    const std::optional<QRect> geometry = geometryFromSavedFrameString(text, screens, windowDecorationMargins(window));
    if (!geometry)
        return false;
    if (placesWindowsItself()) {
        window->setGeometry(*geometry);
    } else {
        // The geometry may have been clamped to another screen than the one the window is on, and
        // the position is not applied here, so the size is limited again to the window's own
        // screen.
        const QRect area = availableScreenArea(window);
        window->resize(area.isEmpty() ? geometry->size() : geometry->size().boundedTo(area.size()));
    }
    return true;
}

} // namespace platform
