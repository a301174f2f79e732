/*
 * Paints an optional fill and, over it, an optional outline; each colour setter schedules a
 * repaint, and with neither colour set nothing is drawn.
 */
#include "kelmora_kit/controls/CTintedView.h"

#include "platform/nib/NibClassRegistry.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>

namespace {
const platform::NibClassRegistration<CTintedView> sRegistration;
} // namespace

CTintedView::CTintedView(QWidget* parent) : QWidget(parent)
{
}

CTintedView::~CTintedView() = default;

void CTintedView::setFillColor(const std::optional<QColor>& color)
{
    mFillColor = color;
    update();
}

void CTintedView::setStrokeColor(const std::optional<QColor>& color)
{
    mStrokeColor = color;
    update();
}

void CTintedView::paintEvent(QPaintEvent* event)
{
    if (!mFillColor && !mStrokeColor)
        return;
    QPainter painter(this);
    painter.save();
    // Filling first keeps the outline on top; the exposed part is enough here.
    if (mFillColor)
        painter.fillRect(event->rect(), *mFillColor);
    if (mStrokeColor) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(*mStrokeColor);
        pen.setWidthF(sStrokeWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the widget's edge, so the outer half of its width is clipped.
        painter.drawRect(QRectF(rect()));
    }
    painter.restore();
}
