#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <QPainter>

class QPaintEvent;
class QWidget;

namespace platform {

// What a widget's paintEvent opens first: a painter on the widget, made the current (flipped)
// context for the event's lifetime with the region being repainted.
class PaintEventContext {
public:
    PaintEventContext(QWidget& widget, const QPaintEvent& event);

    QPainter& painter() { return mPainter; }

private:
    QPainter mPainter;
    GraphicsContextGuard mGuard;
};

} // namespace platform
