#pragma once

#include "platform/geometry/NSGeometry.h"
#include "platform/geometry/NSRange.h"
#include "platform/graphics/Color.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

class CDocumentWindowController;
class CModel;
class QPainter;

// The base of the day-cell grid and the date row: square cells of one whole-pixel side, hit
// testing, the range of cells a rectangle touches, the one-point dividers and the selection
// outline. Coordinates are the widget's own (y grows downwards). The last point of every row and
// column belongs to its divider. Main thread only.
class CGridView : public QWidget {
    Q_OBJECT
public:
    static constexpr float TEXT_LEFT_MARGIN = 5.0f;
    static constexpr float ROW_TOP_MARGIN = 1.0f;
    static constexpr float ROW_BOTTOM_MARGIN = 2.0f;
    static constexpr float HALF_PIXEL = 0.5f;

    explicit CGridView(QWidget* parent = nullptr);
    ~CGridView() override;

    void setController(CDocumentWindowController* controller);
    CDocumentWindowController* controller() const;
    // The controller's model; null without a controller.
    CModel* model() const;

    static QFont titleFont();
    // The small font's line spacing (fractional).
    static float textHeight();
    // One whole-pixel side serves drawing, hit testing and sizes: ceil(textHeight) + 4.
    static float rowHeight();
    static float columnWidth() { return rowHeight(); }
    float widthForColumns() const;
    float heightForRows() const;

    NSRect rectForColumnIndex(unsigned column) const;
    NSRect rectForRowIndex(unsigned row) const;
    NSRect rectForRowIndexColumnIndex(unsigned row, unsigned column) const;
    NSRect contentRectForColumnIndex(unsigned column) const;
    NSRect contentRectForRowIndex(unsigned row) const;
    NSRect contentRectForRowIndexColumnIndex(unsigned row, unsigned column) const;
    // The columns (rows) that the rectangle touches; a rectangle ending exactly on a boundary
    // includes the next cell; a rectangle beyond the last cell gives an empty range at the end.
    NSRange horizontalCellRangeForRect(NSRect rect) const;
    NSRange verticalCellRangeForRect(NSRect rect) const;
    // The column (row) under a point of this view: trevance::kNoUnsignedIndex before the first
    // and, unless forInsert, after the last; with forInsert the count after the last.
    unsigned columnIndexForPoint(NSPoint point, bool forInsert) const;
    unsigned rowIndexForPoint(NSPoint point, bool forInsert) const;

    void setRectNeedsDisplayForRowColumn(unsigned row, unsigned column);
    void setRectNeedsDisplayForColumn(unsigned column);
    void setRectNeedsDisplayForRow(unsigned row);

    static platform::Color dividerColor();
    static platform::Color opaqueDividerColor();
    // Fill row y (column x) of the bounds' width (height) in the current colour.
    void drawHorizontalDividerAt(float y) const;
    void drawVerticalDividerAt(float x) const;
    void drawHorizontalDividersInRectColor(NSRect rect, const platform::Color& color) const;
    void drawVerticalDividersInRectColor(NSRect rect, const platform::Color& color) const;
    void drawHorizontalDividersInRect(NSRect rect) const;
    void drawVerticalDividersInRect(NSRect rect) const;
    // Both sets composited once at the divider alpha: crossings are no darker than the lines.
    void drawHorizontalAndVerticalDividersInRect(NSRect rect) const;
    // A one-point outline inside r: black while the window is active, else grey.
    void drawCellSelectionHighlightRect(NSRect rect) const;

protected:
    // The selection is drawn differently with the focus: both redraw the grid.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    NSRect boundsRect() const;
    static NSRange cellRange(float min, float max, float side, unsigned count);
    static unsigned indexForCoordinate(float value, float side, unsigned count, bool forInsert);
    // What a one-point stroke of r inset by 0.5 covers: r's outermost pixels.
    static void fillOutline(QPainter& painter, NSRect rect, const QColor& color);

private:
    QPointer<CDocumentWindowController> mController;
};
