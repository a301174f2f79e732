/*
 * Deletes, fits, exchanges and aligns widgets. Removal and fitting share one list of child
 * widgets, and computed sizes and positions go from float rectangles to Qt's integers through
 * toPixels. Null arguments make each public function do nothing.
 */
#include "kelmora_kit/cocoa/events/ViewUtils.h"

#include "kelmora_kit/cocoa/geometry/Alignment.h"
#include "platform/geometry/QtGeometry.h"

#include <QMainWindow>
#include <QWidget>

#include <cmath>
#include <utility>

namespace {

// Builds a separate list, so callers may delete the widgets while walking it even though that
// changes the parent's children.
QList<QWidget*> subviews(const QWidget* view)
{
    QList<QWidget*> result;
    for (QObject* child : view->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow())
            result.append(widget);
    }
    return result;
}

// Rounds to the nearest integer, 2.5 giving 3. Limiting to 2^24 either way keeps the result within
// int; NaN and infinities give 0.
int toPixels(float v)
{
    constexpr float kLimit = 1 << 24;
    return std::isfinite(v) ? static_cast<int>(std::lround(std::fmax(-kLimit, std::fmin(v, kLimit)))) : 0;
}

NSRect boundsOf(const QWidget* view)
{
    return NSMakeRect(0, 0, static_cast<float>(view->width()), static_cast<float>(view->height()));
}

} // namespace

void RemoveAllSubviews(QWidget* view)
{
    if (!view)
        return;
    const QList<QWidget*> views = subviews(view);
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        delete *it;
}

void SizeViewToFitSubviews(QWidget* view)
{
    if (!view)
        return;
    // Starting from the bounds means the view never shrinks. A view 50 wide with a child at x 5,
    // 100 wide, gives a union from -15 to 125, so the new width is 140; the union's origin is not
    // used.
    NSRect frame = boundsOf(view);
    for (const QWidget* subview : subviews(view))
        frame = NSUnionRect(frame, NSInsetRect(platform::toNSRect(QRectF(subview->geometry())), -20, -20));
    view->resize(toPixels(frame.size.width), toPixels(frame.size.height));
}

void swapContentViewWith(QMainWindow* window, QMainWindow* other)
{
    if (!window || !other || window == other)
        return;
    // Taking a view out of its window hides it; it shows again in the other one.
    const auto take = [](QMainWindow* from) {
        QWidget* view = from->centralWidget();
        // Must be read before the view is taken out, which hides it.
        const bool shown = view && !view->isHidden();
        return std::pair{from->takeCentralWidget(), shown};
    };
    const auto put = [](QMainWindow* into, std::pair<QWidget*, bool> view) {
        if (!view.first)
            return;
        into->setCentralWidget(view.first);
        if (view.second)
            view.first->show();
    };
    // Both views are taken out before either is put in, because setCentralWidget disposes of a
    // central widget still in place. A window without one simply leaves the other empty.
    const auto mine = take(window);
    const auto theirs = take(other);
    put(window, theirs);
    put(other, mine);
}

void align(QWidget* view, int flags, const QWidget* other)
{
    if (!view || !other)
        return;
    // The bounds of other start at 0, 0, so the result is in its coordinates, while setGeometry
    // reads it in those of view's parent; the two agree when other is that parent.
    const NSRect frame = AlignRectToRect(platform::toNSRect(QRectF(view->geometry())), boundsOf(other), flags);
    view->setGeometry(toPixels(frame.origin.x), toPixels(frame.origin.y), toPixels(frame.size.width),
                      toPixels(frame.size.height));
}
