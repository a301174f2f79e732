/*
 * Draws a row of day titles turned by 90 degrees and works out how tall that row must be.
 * paintEvent finds the dirty rectangle, drawColumnTitlesInRect turns the painter and draws in
 * rotated coordinates, and the dividers follow in normal ones. The rectangles come from CGridView
 * unrotated and pass through rotateRect, so they are valid only while the painter is turned. The
 * ideal height is kept in one static value shared by every instance.
 */
#include "trevance/views/CDatesGridView.h"

#include "kelmora_kit/cocoa/geometry/Alignment.h"
#include "kelmora_kit/cocoa/geometry/GeometryUtils.h"
#include "kelmora_kit/cocoa/strings/CTextDrawing.h"
#include "kelmora_kit/cocoa/strings/TextDevice.h"
#include "platform/geometry/QtGeometry.h"
#include "platform/graphics/PaintEventContext.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CModel.h"
#include "trevance/views/TextAdvances.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStringList>

#include <cmath>

namespace {

// The days whose titles set the row's height.
constexpr unsigned kMeasuredDays = 365;

// Zero means not measured yet, so a finished measurement is reused even by a view that has no
// model.
float sIdealHeight = 0;

} // namespace

CDatesGridView::CDatesGridView(QWidget* parent) : CGridView(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

CDatesGridView::~CDatesGridView() = default;

NSRect CDatesGridView::rotateRect(NSRect rect)
{
    // After rotate(90), a point (a, b) lands at (-b, a) on screen. The rect (40, 0, 20, 100)
    // becomes (0, -60, 100, 20), which is painted back over x 40 to 60 and y 0 to 100.
    return NSMakeRect(rect.origin.y, -(rect.origin.x + rect.size.width), rect.size.height, rect.size.width);
}

NSRect CDatesGridView::rotatedRectForColumnIndex(unsigned column) const
{
    return rotateRect(rectForColumnIndex(column));
}

NSRect CDatesGridView::rotatedContentRectForColumnIndex(unsigned column) const
{
    return rotateRect(contentRectForColumnIndex(column));
}

float CDatesGridView::idealHeight() const
{
    const CModel* m = model();
    if (sIdealHeight == 0 && m) {
        QStringList titles;
        titles.reserve(kMeasuredDays);
        for (unsigned column = 0; column < kMeasuredDays; ++column)
            titles.append(m->titleForColumnDate(m->dateForColumn(column)));
        const qreal widest = trevance::TextAdvances(titleFont(), kelmora::currentTextDevice()).widest(titles);
        sIdealHeight = static_cast<float>(widest) + 2 * TEXT_LEFT_MARGIN;
    }
    return std::trunc(sIdealHeight);
}

void CDatesGridView::paintEvent(QPaintEvent* event)
{
    platform::PaintEventContext context(*this, *event);
    if (!model())
        return;
    const NSRect dirty = platform::toNSRect(QRectF(event->rect()));
    drawColumnTitlesInRect(dirty);
    // Comes last so that the column backgrounds do not paint over the dividers.
    drawVerticalDividersInRect(dirty);
}

void CDatesGridView::drawColumnTitlesInRect(NSRect rect)
{
    QPainter* painter = platform::GraphicsContext::currentPainter();
    const CModel* days = model();
    if (!painter || !days)
        return;
    const float th = textHeight();
    const kelmora::TextAttributes attrs{titleFont(), std::nullopt};
    const int selectedColumn = controller()->selectedCellColumn();
    const NSRange columns = horizontalCellRangeForRect(rect);
    const QTransform saved = painter->transform();
    painter->rotate(90.0);
    for (NSUInteger c = columns.location; c < columns.location + columns.length; ++c) {
        const unsigned column = static_cast<unsigned>(c);
        // Rotated x runs down the screen, so the inset at the maximum x leaves a margin at the
        // row's bottom, where the right-aligned titles end.
        NSRect textRect = InsetRectMaxX(rotatedRectForColumnIndex(column), TEXT_LEFT_MARGIN);
        textRect = NSOffsetRect(textRect, 0, ROW_TOP_MARGIN);
        textRect.size.height = th;
        const trevance::ColumnInfo info = days->infoForColumn(column);
        if (const auto background =
                CDocumentWindowController::sharedColorInDictionaryForKey(info, &trevance::ColumnInfo::backgroundColor))
            painter->fillRect(platform::toQRectF(rotatedRectForColumnIndex(column)), background->toQColor());
        // The outline goes over the background and under the title, so this order must stay.
        if (trevance::signedIndex(column) == selectedColumn)
            drawCellSelectionHighlightRect(rotatedContentRectForColumnIndex(column));
        DrawAlignedString(info.string, attrs, textRect, HAlignRight | VAlignBottom);
    }
    // The painter is shared with the divider drawing that follows, which expects unrotated
    // coordinates.
    painter->setTransform(saved);
}
