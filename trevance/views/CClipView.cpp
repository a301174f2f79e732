/*
 * Scrolls a child widget by moving it to minus mOrigin. Requests to scroll, resizes of either
 * widget and a change of document view all pass the origin through constrainScrollPoint, so the
 * stored origin is in whole points and within range for the sizes at that time. The static
 * functions hold the geometry and depend on their arguments alone.
 */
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
    // Otherwise resizes of the former view would keep calling this filter.
    if (mDocumentView)
        mDocumentView->removeEventFilter(this);
    mDocumentView = view;
    if (!view)
        return;
    if (view->parentWidget() != this)
        view->setParent(this);
    view->installEventFilter(this);
    // The origin left from the former view may lie beyond the new one, so it is constrained before
    // the view is placed.
    mOrigin = constrainScrollPoint(mOrigin);
    placeDocumentView();
    // QWidget::setParent hides the widget, so it has to be shown again.
    view->show();
}

QWidget* CClipView::documentView() const
{
    return mDocumentView;
}

NSSize CClipView::size() const
{
    return NSMakeSize(static_cast<float>(width()), static_cast<float>(height()));
}

NSSize CClipView::documentSize() const
{
    return mDocumentView
        ? NSMakeSize(static_cast<float>(mDocumentView->width()), static_cast<float>(mDocumentView->height()))
        : NSMakeSize(0, 0);
}

NSRect CClipView::bounds() const
{
    return NSRect{mOrigin, size()};
}

NSRect CClipView::documentVisibleRect() const
{
    return mDocumentView ? visibleRect(mOrigin, size(), documentSize()) : NSZeroRect;
}

NSRect CClipView::visibleRect(NSPoint origin, NSSize clipSize, NSSize documentSize)
{
    const float minX = std::max(origin.x, 0.0f);
    const float minY = std::max(origin.y, 0.0f);
    const float maxX = std::min(origin.x + clipSize.width, documentSize.width);
    const float maxY = std::min(origin.y + clipSize.height, documentSize.height);
    // Without overlap the differences below would be negative or zero; an empty rectangle is
    // returned instead.
    if (maxX <= minX || maxY <= minY)
        return NSMakeRect(minX, minY, 0, 0);
    return NSMakeRect(minX, minY, maxX - minX, maxY - minY);
}

NSPoint CClipView::constrainScrollPoint(NSPoint point) const
{
    return mDocumentView ? constrainedScrollPoint(point, size(), documentSize()) : NSPoint{0, 0};
}

NSPoint CClipView::constrainedScrollPoint(NSPoint point, NSSize clipSize, NSSize documentSize)
{
    const auto whole = [](float value, float high) {
        if (!std::isfinite(value))
            return 0.0f;
        // The inner max keeps the clamp's bounds in order. A document 300 wide in a clip 500 wide
        // gives a high of -200, which becomes 0 and pins the document to the left.
        return std::round(std::clamp(value, 0.0f, std::max(0.0f, high)));
    };
    return {whole(point.x, documentSize.width - clipSize.width), whole(point.y, documentSize.height - clipSize.height)};
}

void CClipView::scrollToPoint(NSPoint point)
{
    const NSPoint origin = constrainScrollPoint(point);
    if (origin.x == mOrigin.x && origin.y == mOrigin.y)
        return;
    mOrigin = origin;
    placeDocumentView();
}

NSPoint CClipView::originShowingRect(NSPoint origin, NSSize clipSize, NSRect rect)
{
    const auto axis = [](float low, float length, float visibleLow, float visibleLength) {
        // A rectangle that fills or exceeds the view is aligned at its start, since its end could
        // not show as well.
        if (length >= visibleLength || low < visibleLow)
            return low;
        if (low + length > visibleLow + visibleLength)
            return low + length - visibleLength;
        return visibleLow;
    };
    return {axis(rect.origin.x, rect.size.width, origin.x, clipSize.width),
            axis(rect.origin.y, rect.size.height, origin.y, clipSize.height)};
}

bool CClipView::scrollRectToVisible(NSRect rect)
{
    const NSPoint before = mOrigin;
    scrollToPoint(originShowingRect(mOrigin, size(), rect));
    // Compares the origins after constraining, so a request cut back to the old position reports
    // false.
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
    // A larger clip view lowers the highest allowed origin, so the current one is constrained
    // again. scrollToPoint returns early when nothing changes, and the call after it places the
    // view in that case too.
    scrollToPoint(mOrigin);
    placeDocumentView();
}

bool CClipView::eventFilter(QObject* watched, QEvent* event)
{
    // A document view that shrinks keeps no area beyond it in view.
    if (watched == mDocumentView && event->type() == QEvent::Resize)
        scrollToPoint(mOrigin);
    // The event is only observed, and goes on to the document view.
    return QWidget::eventFilter(watched, event);
}
