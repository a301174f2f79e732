/*
 * Opens a painter on the widget, then pushes it as the current context; destruction reverses that
 * order.
 */
#include "platform/graphics/PaintEventContext.h"

#include <QPaintEvent>
#include <QWidget>

namespace platform {

PaintEventContext::PaintEventContext(QWidget& widget, const QPaintEvent& event)
    : mPainter(&widget), mGuard(&mPainter, true, &widget, event.region())
{
}

} // namespace platform
