#pragma once

#include "platform/geometry/NSGeometry.h"
#include "platform/graphics/Color.h"

#include <QFont>
#include <QHash>
#include <QString>

class QPainter;

namespace trevance {

// Draws short texts fitted to rectangles exactly as DrawStringInRect does (the system font scaled
// so that the text fits, placed by the alignment flags), measuring each text once: the fitted
// scale and placement are kept per text for one rectangle size and text device, so a window full
// of countdowns measures each number once. Main thread only.
class CountdownTextCache {
public:
    // Draws into the current graphics context (nothing without one).
    void drawStringInRect(const QString& text, NSRect rect, int flags, const platform::Color& color);
    // The number of texts measured since the last change of rectangle size or device.
    int measuredCount() const { return static_cast<int>(mEntries.size()); }

private:
    struct Entry {
        float scale = 0;
        NSPoint offset; // of the drawn text from the rectangle's origin
        float ascent = 0;
    };
    const Entry& entryFor(const QString& text, NSRect rect, int flags);

    QHash<QString, Entry> mEntries;
    NSSize mSize;
    int mFlags = 0;
    int mDpi = 0;
    QFont mProbeFont;
    bool mHasProbeFont = false;
};

} // namespace trevance
