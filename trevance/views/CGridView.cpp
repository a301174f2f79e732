/*
 * Turns cell indices into rectangles, turns points and rectangles back into indices, and paints
 * the lines between the cells. The geometry rests on the one side that rowHeight() works out once,
 * so painting, hit testing and repaint requests agree on where a cell lies. The counts are read
 * from the model, through the controller, at each call; without a controller they are zero and the
 * ranges come out empty. The divider and highlight methods draw with the painter of the current
 * graphics context and do nothing when there is none.
 */
#include "trevance/views/CGridView.h"

#include "kelmora_kit/cocoa/geometry/GeometryUtils.h"
#include "kelmora_kit/cocoa/strings/TextDevice.h"
#include "kelmora_kit/cocoa/system/CSystemUtils.h"
#include "platform/geometry/QtGeometry.h"
#include "platform/graphics/GraphicsContext.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CModel.h"
#include "trevance/model/NoIndex.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The first system version whose dividers are composited through one layer.
constexpr int kLayeredDividersVersion = 1030;
// Over white, one pass leaves 223 of 255 and a second pass over the same pixel would leave 195, so
// a crossing filled twice shows as a darker dot.
constexpr float kDividerAlpha = 0.125f;

// Qt's raster engine hands a fill of many lines to its thread pool, whose dispatch costs far more
// than a thin line does; pieces of at most this many lines stay on the painting thread.
constexpr float kLinesPerFill = 32.0f;

// Clips the line vertically, then fills it in pieces. A line from 0 to 1000000 under a clip from
// 100 to 400 shrinks to those 300 lines: nine pieces of 32 and a last one of 12.
void fillRow(QPainter& painter, float x, float y, float width, float height, const QColor& color)
{
    float bottom = y + height;
    if (painter.hasClipping()) {
        // Only the lines that can show: a grid may be millions of points tall.
        const QRectF clip = painter.clipBoundingRect();
        y = std::max(y, static_cast<float>(std::floor(clip.top())));
        bottom = std::min(bottom, static_cast<float>(std::ceil(clip.bottom())));
    }
    // The negated test also turns away NaN bounds, besides empty sizes and lines wholly above or
    // below the clip.
    if (!(width > 0 && bottom > y))
        return;
    for (float top = y; top < bottom; top += kLinesPerFill)
        painter.fillRect(QRectF(x, top, width, std::min(kLinesPerFill, bottom - top)), color);
}

} // namespace

CGridView::CGridView(QWidget* parent) : QWidget(parent)
{
    // Painting may leave pixels untouched or only tint them, so Qt has to fill in the background
    // before each paint event.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

CGridView::~CGridView() = default;

void CGridView::setController(CDocumentWindowController* controller)
{
    // Held through a QPointer, which becomes null when the controller is destroyed; the grid then
    // behaves as one without a model.
    mController = controller;
    update();
}

CDocumentWindowController* CGridView::controller() const
{
    return mController;
}

void CGridView::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void CGridView::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

CModel* CGridView::model() const
{
    return mController ? &mController->model() : nullptr;
}

QFont CGridView::titleFont()
{
    return kelmora::systemFontOfSize(kelmora::kSmallSystemFontSize);
}

float CGridView::textHeight()
{
    // Measured at the first call and kept for the life of the process, so a later change of the
    // font or the text device does not move the cells.
    static const float height =
        static_cast<float>(QFontMetricsF(titleFont(), kelmora::currentTextDevice()).lineSpacing());
    return height;
}

float CGridView::rowHeight()
{
    // A line spacing of 13.2 gives 14 + 1 + 1 + 2 = 18. The middle 1 is the divider's point. The
    // result has to stay whole, because the composited dividers and the cell pictures convert it
    // to int.
    static const float side = std::ceil(textHeight()) + ROW_TOP_MARGIN + 1.0f + ROW_BOTTOM_MARGIN;
    return side;
}

float CGridView::widthForColumns() const
{
    const CModel* m = model();
    return m ? static_cast<float>(m->columnCount()) * columnWidth() : 0;
}

float CGridView::heightForRows() const
{
    const CModel* m = model();
    return m ? static_cast<float>(m->rowCount()) * rowHeight() : 0;
}

NSRect CGridView::boundsRect() const
{
    return NSMakeRect(0, 0, static_cast<float>(width()), static_cast<float>(height()));
}

NSRect CGridView::rectForColumnIndex(unsigned column) const
{
    return NSMakeRect(static_cast<float>(column) * columnWidth(), 0, columnWidth(), static_cast<float>(height()));
}

NSRect CGridView::rectForRowIndex(unsigned row) const
{
    return NSMakeRect(0, static_cast<float>(row) * rowHeight(), static_cast<float>(width()), rowHeight());
}

NSRect CGridView::rectForRowIndexColumnIndex(unsigned row, unsigned column) const
{
    // The row rectangle spans the whole width and the column rectangle the whole height, so the
    // cell is cut off where the widget ends.
    return NSIntersectionRect(rectForRowIndex(row), rectForColumnIndex(column));
}

NSRect CGridView::contentRectForColumnIndex(unsigned column) const
{
    // Leaves out the last point on the right, which is the divider's.
    return InsetRectMaxX(rectForColumnIndex(column), 1.0f);
}

NSRect CGridView::contentRectForRowIndex(unsigned row) const
{
    return InsetRectMaxY(rectForRowIndex(row), 1.0f);
}

NSRect CGridView::contentRectForRowIndexColumnIndex(unsigned row, unsigned column) const
{
    return NSIntersectionRect(contentRectForRowIndex(row), contentRectForColumnIndex(column));
}

// Converts an extent along one axis to a first index and a length, never reaching past count. With
// side 18 and count 10, the extent 20 to 54 gives cells 1 to 3, since 54 / 18 is exactly 3 and
// that cell is included; the extent 200 to 220 gives an empty range at 10.
NSRange CGridView::cellRange(float min, float max, float side, unsigned count)
{
    // Converting a float outside the range of unsigned is undefined, so negative and NaN quotients
    // become 0 and huge ones stop at 4.0e9, which leaves room for the 1 added below.
    const auto truncated = [side](float value) {
        const float cells = std::trunc(value / side);
        return cells > 0 ? std::min(cells, 4.0e9f) : 0.0f;
    };
    const unsigned end = std::min(static_cast<unsigned>(truncated(std::max(max, 0.0f))) + 1u, count);
    // A rectangle that starts beyond the last cell touches none.
    const unsigned first = std::min(static_cast<unsigned>(truncated(min)), end);
    return NSRange{first, end - first};
}

NSRange CGridView::horizontalCellRangeForRect(NSRect rect) const
{
    const CModel* m = model();
    return cellRange(NSMinX(rect), NSMaxX(rect), columnWidth(), m ? m->columnCount() : 0);
}

NSRange CGridView::verticalCellRangeForRect(NSRect rect) const
{
    const CModel* m = model();
    return cellRange(NSMinY(rect), NSMaxY(rect), rowHeight(), m ? m->rowCount() : 0);
}

// Finds the index under one coordinate. With side 18 and count 10, 179 gives 9, while 180 lies
// past the last cell and gives 10 for an insertion and no index otherwise.
unsigned CGridView::indexForCoordinate(float value, float side, unsigned count, bool forInsert)
{
    const float cells = std::trunc(value / side);
    if (!(cells >= 0))
        return trevance::kNoUnsignedIndex;
    // Compared as floats before the conversion, so a coordinate far outside the grid is never
    // converted to unsigned.
    if (cells < static_cast<float>(count))
        return static_cast<unsigned>(cells);
    return forInsert ? count : trevance::kNoUnsignedIndex;
}

unsigned CGridView::columnIndexForPoint(NSPoint point, bool forInsert) const
{
    const CModel* m = model();
    return indexForCoordinate(point.x, columnWidth(), m ? m->columnCount() : 0, forInsert);
}

unsigned CGridView::rowIndexForPoint(NSPoint point, bool forInsert) const
{
    const CModel* m = model();
    return indexForCoordinate(point.y, rowHeight(), m ? m->rowCount() : 0, forInsert);
}

void CGridView::setRectNeedsDisplayForRowColumn(unsigned row, unsigned column)
{
    // Callers may pass the "no index" value, for instance for a selection that does not exist;
    // nothing is then repainted. The aligned rectangle rounds outwards and so covers partly
    // touched pixels.
    if (row != trevance::kNoUnsignedIndex && column != trevance::kNoUnsignedIndex)
        update(platform::toQRectF(rectForRowIndexColumnIndex(row, column)).toAlignedRect());
}

void CGridView::setRectNeedsDisplayForColumn(unsigned column)
{
    if (column != trevance::kNoUnsignedIndex)
        update(platform::toQRectF(rectForColumnIndex(column)).toAlignedRect());
}

void CGridView::setRectNeedsDisplayForRow(unsigned row)
{
    if (row != trevance::kNoUnsignedIndex)
        update(platform::toQRectF(rectForRowIndex(row)).toAlignedRect());
}

platform::Color CGridView::dividerColor()
{
    return platform::Color::colorWithWhite(0, kDividerAlpha);
}

platform::Color CGridView::opaqueDividerColor()
{
    return platform::Color::blackColor();
}

// A one-point line centred on y + 0.5 covers exactly row y: filled as that row.
void CGridView::drawHorizontalDividerAt(float y) const
{
    if (QPainter* painter = platform::GraphicsContext::currentPainter())
        fillRow(*painter, 0, y, static_cast<float>(width()), 1, painter->brush().color());
}

void CGridView::drawVerticalDividerAt(float x) const
{
    if (QPainter* painter = platform::GraphicsContext::currentPainter())
        fillRow(*painter, x, 0, 1, static_cast<float>(height()), painter->brush().color());
}

void CGridView::drawHorizontalDividersInRectColor(NSRect rect, const platform::Color& color) const
{
    QPainter* painter = platform::GraphicsContext::currentPainter();
    if (!painter)
        return;
    // The rectangle only chooses which lines are drawn; each line runs the full width and is left
    // to the painter's clip. With side 18, row 2 ends at 54 and its line fills 53 to 54.
    const NSRange rows = verticalCellRangeForRect(rect);
    for (NSUInteger row = rows.location; row < rows.location + rows.length; ++row)
        fillRow(*painter, 0, NSMaxY(rectForRowIndex(static_cast<unsigned>(row))) - 1.0f, static_cast<float>(width()), 1,
                color.toQColor());
}

void CGridView::drawVerticalDividersInRectColor(NSRect rect, const platform::Color& color) const
{
    QPainter* painter = platform::GraphicsContext::currentPainter();
    if (!painter)
        return;
    const NSRange columns = horizontalCellRangeForRect(rect);
    for (NSUInteger column = columns.location; column < columns.location + columns.length; ++column)
        fillRow(*painter, NSMaxX(rectForColumnIndex(static_cast<unsigned>(column))) - 1.0f, 0, 1,
                static_cast<float>(height()), color.toQColor());
}

void CGridView::drawHorizontalDividersInRect(NSRect rect) const
{
    drawHorizontalDividersInRectColor(rect, dividerColor());
}

void CGridView::drawVerticalDividersInRect(NSRect rect) const
{
    drawVerticalDividersInRectColor(rect, dividerColor());
}

void CGridView::drawHorizontalAndVerticalDividersInRect(NSRect rect) const
{
    QPainter* painter = platform::GraphicsContext::currentPainter();
    if (!painter)
        return;
    // Here the two sets are laid over each other separately, so their crossings are tinted twice.
    if (MacOSXVersion() < kLayeredDividersVersion) {
        drawHorizontalDividersInRect(rect);
        drawVerticalDividersInRect(rect);
        return;
    }
    // The opaque lines of one layer composited at the divider alpha: every pixel of their union
    // is darkened once. The horizontal lines are whole; the vertical ones are filled between
    // them, so no pixel is covered twice.
    const QColor color = dividerColor().toQColor();
    const QBrush brush(color);
    const NSRange rows = verticalCellRangeForRect(rect);
    const NSRange columns = horizontalCellRangeForRect(rect);
    const float side = rowHeight();
    const float top = NSMinY(rect);
    const float bottom = NSMaxY(rect);
    for (NSUInteger row = rows.location; row < rows.location + rows.length; ++row)
        fillRow(*painter, 0, static_cast<float>(row + 1) * side - 1.0f, static_cast<float>(width()), 1, color);
    // Spans between the horizontal lines: above the first row of the range and in each row.
    const auto verticalSpan = [&](float from, float to) {
        // Limiting the span to the rectangle keeps the work to the part being repainted and drops
        // spans that lie outside it.
        from = std::max(from, top);
        to = std::min(to, bottom);
        if (!(to > from))
            return;
        // Whole pixels: the cell side is whole; a fractional dirty edge is widened to whole
        // pixels, which only repaints divider pixels with the same result.
        const int y0 = static_cast<int>(std::floor(from));
        const int height = static_cast<int>(std::ceil(to)) - y0;
        const int step = static_cast<int>(columnWidth());
        for (NSUInteger column = columns.location; column < columns.location + columns.length; ++column)
            painter->fillRect(QRect(static_cast<int>(column + 1) * step - 1, y0, 1, height), brush);
    };
    // With side 18, row 2 gets a span from 36 to 53 and stops just short of its horizontal line at
    // 53.
    for (NSUInteger row = rows.location; row < rows.location + rows.length; ++row)
        verticalSpan(static_cast<float>(row) * side, static_cast<float>(row + 1) * side - 1.0f);
    // Carries the vertical lines on below the last row. With side 18, 10 rows and a rectangle
    // ending at 250, this fills 180 to 250. When the rectangle ends inside the rows, the range
    // reaches past its bottom and the span is empty.
    verticalSpan(static_cast<float>(rows.location + rows.length) * side, static_cast<float>(height()));
}

void CGridView::drawCellSelectionHighlightRect(NSRect rect) const
{
    QPainter* painter = platform::GraphicsContext::currentPainter();
    if (!painter)
        return;
    const platform::Color black = platform::Color::blackColor();
    const QColor color = (isActiveWindow() ? black : black.highlightWithLevel(0.5f)).toQColor();
    fillOutline(*painter, rect, color);
}

// Fills four strips that do not overlap for a rectangle at least two points high and wide, so a
// translucent colour is not doubled at the corners. A 17 by 17 square takes two rows of 17 and two
// sides of 15, 64 pixels in all.
void CGridView::fillOutline(QPainter& painter, NSRect rect, const QColor& color)
{
    const float x = NSMinX(rect);
    const float y = NSMinY(rect);
    const float w = NSWidth(rect);
    const float h = NSHeight(rect);
    fillRow(painter, x, y, w, 1, color);
    fillRow(painter, x, y + h - 1, w, 1, color);
    fillRow(painter, x, y + 1, 1, h - 2, color);
    fillRow(painter, x + w - 1, y + 1, 1, h - 2, color);
}
