/*
 * Draws with the current context's painter, which also holds the current colour. setCurrentColor
 * stores it in pen and brush; fills read the brush and strokes the pen. The rectangle and line
 * strokes build a path and share strokePath.
 */
#include "platform/graphics/ContextDrawing.h"

#include "platform/geometry/QtGeometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {
namespace {

QPen strokePen(const QPainter& painter)
{
    // A fresh pen takes just the colour, so a width or dash pattern set on the painter's own pen
    // has no effect here.
    QPen pen(painter.pen().color());
    pen.setWidthF(GraphicsContext::defaultLineWidth());
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

void setCurrentColor(const Color& color)
{
    if (QPainter* painter = GraphicsContext::currentPainter()) {
        const QColor qcolor = color.toQColor();
        // The pen is copied and recoloured, which keeps its width and style.
        QPen pen = painter->pen();
        pen.setColor(qcolor);
        painter->setPen(pen);
        painter->setBrush(qcolor);
    }
}

void fillRect(NSRect rect)
{
    if (QPainter* painter = GraphicsContext::currentPainter())
        painter->fillRect(toQRectF(rect), painter->brush().color());
}

void fillPath(const QPainterPath& path)
{
    if (QPainter* painter = GraphicsContext::currentPainter())
        painter->fillPath(path, painter->brush().color());
}

void strokeRect(NSRect rect)
{
    QPainterPath path;
    path.addRect(toQRectF(rect));
    strokePath(path);
}

void strokeLine(NSPoint from, NSPoint to)
{
    QPainterPath path(toQPointF(from));
    path.lineTo(toQPointF(to));
    strokePath(path);
}

void strokePath(const QPainterPath& path)
{
    if (QPainter* painter = GraphicsContext::currentPainter())
        painter->strokePath(path, strokePen(*painter));
}

} // namespace platform
