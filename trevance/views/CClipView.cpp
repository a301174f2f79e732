#include "trevance/views/CClipView.h"

#include "trevance/document/CDocumentWindowController.h"
#include "trevance/views/CGridView.h"

#include <QEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

CClipView::CClipView(QWidget* parent) : QWidget(parent)
{
}

CClipView::~CClipView() = default;

void CClipView::setDocumentView(QWidget* view)
{
    if (mDocumentView)
        mDocumentView->removeEventFilter(this);
    mDocumentView = view;
    if (!view)
        return;
    if (view->parentWidget() != this)
        view->setParent(this);
    view->installEventFilter(this);
    mOrigin = constrainScrollPoint(mOrigin);
    placeDocumentView();
    view->show();
}

QWidget* CClipView::documentView() const
{
    return mDocumentView;
}

NSRect CClipView::bounds() const
{
    return NSMakeRect(mOrigin.x, mOrigin.y, static_cast<float>(width()), static_cast<float>(height()));
}

NSRect CClipView::documentVisibleRect() const
{
    if (!mDocumentView)
        return NSZeroRect;
    const NSRect clip = bounds();
    const float minX = std::max(clip.origin.x, 0.0f);
    const float minY = std::max(clip.origin.y, 0.0f);
    const float maxX = std::min(NSMaxX(clip), static_cast<float>(mDocumentView->width()));
    const float maxY = std::min(NSMaxY(clip), static_cast<float>(mDocumentView->height()));
    if (maxX <= minX || maxY <= minY)
        return NSMakeRect(minX, minY, 0, 0);
    return NSMakeRect(minX, minY, maxX - minX, maxY - minY);
}

NSPoint CClipView::constrainScrollPoint(NSPoint point) const
{
    if (!mDocumentView)
        return {0, 0};
    const float maxX = std::max(0.0f, static_cast<float>(mDocumentView->width() - width()));
    const float maxY = std::max(0.0f, static_cast<float>(mDocumentView->height() - height()));
    const auto whole = [](float value, float high) {
        if (!std::isfinite(value))
            return 0.0f;
        return std::round(std::clamp(value, 0.0f, high));
    };
    return {whole(point.x, maxX), whole(point.y, maxY)};
}

void CClipView::scrollToPoint(NSPoint point)
{
    const NSPoint origin = constrainScrollPoint(point);
    if (origin.x == mOrigin.x && origin.y == mOrigin.y)
        return;
    mOrigin = origin;
    placeDocumentView();
}

bool CClipView::scrollRectToVisible(NSRect rect)
{
    const NSRect clip = bounds();
    NSPoint origin = mOrigin;
    const auto axis = [](float low, float length, float visibleLow, float visibleLength) {
        if (length >= visibleLength || low < visibleLow)
            return low;
        if (low + length > visibleLow + visibleLength)
            return low + length - visibleLength;
        return visibleLow;
    };
    origin.x = axis(rect.origin.x, rect.size.width, clip.origin.x, clip.size.width);
    origin.y = axis(rect.origin.y, rect.size.height, clip.origin.y, clip.size.height);
    const NSPoint before = mOrigin;
    scrollToPoint(origin);
    return before.x != mOrigin.x || before.y != mOrigin.y;
}

void CClipView::placeDocumentView()
{
    if (mDocumentView)
        mDocumentView->move(static_cast<int>(-mOrigin.x), static_cast<int>(-mOrigin.y));
}

void CClipView::mousePressEvent(QMouseEvent* event)
{
    auto* grid = qobject_cast<CGridView*>(mDocumentView.data());
    if (grid && grid->controller())
        grid->controller()->clearSelection();
    event->accept();
}

void CClipView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scrollToPoint(mOrigin);
    placeDocumentView();
}

bool CClipView::eventFilter(QObject* watched, QEvent* event)
{
    // A document view that shrinks keeps no area beyond it in view.
    if (watched == mDocumentView && event->type() == QEvent::Resize)
        scrollToPoint(mOrigin);
    return QWidget::eventFilter(watched, event);
}
