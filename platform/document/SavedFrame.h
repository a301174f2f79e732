#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringView>

#include <optional>

class QWidget;

namespace platform {

// A window frame in the platform's saved-frame string "x y w h sx sy sw sh": the window's frame,
// then the visible frame of its screen, as integers in bottom-left coordinates (y measured up
// from the bottom of the main screen). Files and preferences keep this form.
struct SavedFrame {
    QRect windowFrame; // bottom-left coordinates
    QRect screenFrame; // bottom-left coordinates; null when the string gave only the window frame

    bool operator==(const SavedFrame&) const = default;
};

// The screens as Qt sees them (top-left coordinates).
struct ScreenLayout {
    QRect mainScreen;            // the primary screen's geometry: the origin of bottom-left coordinates
    QList<QRect> availableAreas; // each screen's available geometry, the primary screen's first
};

// Between Qt's top-left coordinates and bottom-left ones relative to the main screen.
QRect toBottomLeftCoordinates(const QRect& rect, const QRect& mainScreen);
QRect fromBottomLeftCoordinates(const QRect& rect, const QRect& mainScreen);

// "x y w h sx sy sw sh"; only "x y w h" when the screen frame is null.
QString savedFrameString(const SavedFrame& frame);
// Reads eight numbers (or the window frame's four alone) separated by white space. Nothing for
// any other text, a size that is not positive, or a number beyond the range of screen coordinates.
std::optional<SavedFrame> parseSavedFrameString(QStringView text);

// The string for a window whose geometry() is `geometry`, on a screen whose available geometry
// is `screenArea`.
QString savedFrameStringFromGeometry(const QRect& geometry, const QRect& screenArea, const QRect& mainScreen);

// The rectangle moved (and shrunk where it must be) to lie inside the available area it overlaps
// most, or the first one when it overlaps none. frameMargins are the window decoration around
// the rectangle, which must stay on the screen too.
QRect clampRectToScreens(const QRect& rect, const QList<QRect>& availableAreas, const QMargins& frameMargins = {});

// The geometry a saved-frame string asks for on these screens, clamped onto one of them.
std::optional<QRect> geometryFromSavedFrameString(QStringView text, const ScreenLayout& screens,
                                                  const QMargins& frameMargins = {});

ScreenLayout currentScreenLayout();
// The available area of the window's screen (the primary screen's when it has none).
QRect availableScreenArea(const QWidget* window);
// The decoration around a shown window's geometry(); none while it is hidden.
QMargins windowDecorationMargins(const QWidget* window);

// The saved-frame string of a top-level widget, made from its geometry().
QString stringWithSavedFrame(const QWidget* window);
// Applies a saved-frame string to a top-level widget; false (nothing changes) when the text is not
// one. Where windows cannot place themselves (Wayland) only the size applies.
bool setFrameFromString(QWidget* window, QStringView text);

} // namespace platform
