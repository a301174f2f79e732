#pragma once

#include "kelmora_kit/cocoa/strings/TextAttributes.h"

#include <QColor>
#include <QFont>

class QPaintDevice;

// Fonts sized in user-space units and the device that text is measured for.
namespace kelmora {

// The current context's paint device, or null (text is then measured at the default DPI).
QPaintDevice* currentTextDevice();
// The font at a size in user-space units of the current device: its point size is
// size * 72 / logicalDpiY, fractional sizes kept, outlines unhinted so metrics scale linearly.
// A size of 0 or less (or NaN) gives the smallest size Qt takes.
QFont fontOfUserSize(QFont font, float size);
// The platform's regular and small system font sizes.
inline constexpr float kSystemFontSize = 13.0f;
inline constexpr float kSmallSystemFontSize = 11.0f;
QFont systemFontOfSize(float size);
// The height of the font's capitals above the baseline: the ink of "H", unrounded, so that it
// scales with the size (Qt's own cap height is a whole number of pixels).
float capHeightOf(const QFont& font);
// The attributes' font, or the system font at 12 (the platform's default text font size).
QFont fontOf(const TextAttributes& attributes);
// The attributes' colour, or black.
QColor colorOf(const TextAttributes& attributes);

} // namespace kelmora
