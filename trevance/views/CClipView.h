#pragma once

#include "platform/geometry/NSGeometry.h"

#include <QPointer>
#include <QWidget>

// A viewport onto one document view: the document view is a child placed at minus the clip
// view's bounds origin, so scrolling moves the child and the parent paints only what shows. A
// press on the clip view's own background (outside its document view) clears the window's
// selection. Main thread only.
class CClipView : public QWidget {
    Q_OBJECT
public:
    explicit CClipView(QWidget* parent = nullptr);
    ~CClipView() override;

    // Reparents `view` into this clip view at the current origin; null removes the link only.
    void setDocumentView(QWidget* view);
    QWidget* documentView() const;

    // The point of the document view shown at the clip view's top-left corner.
    NSPoint boundsOrigin() const { return mOrigin; }
    // The clip view's bounds in the document view's coordinates.
    NSRect bounds() const;
    // The part of the document view that shows, in its coordinates.
    NSRect documentVisibleRect() const;
    // Shows `point` of the document view at the top-left, kept so that no area beyond the
    // document view shows where the document view is large enough.
    void scrollToPoint(NSPoint point);
    // Scrolls the least that shows `rect` (document coordinates); true when the origin moved.
    bool scrollRectToVisible(NSRect rect);
    // The point scrollToPoint would use.
    NSPoint constrainScrollPoint(NSPoint point) const;

    // The same computations for a clip view of clipSize onto a document view of documentSize:
    // the origin kept within the document view, in whole points (0 for a non-finite value);
    static NSPoint constrainedScrollPoint(NSPoint point, NSSize clipSize, NSSize documentSize);
    // the part of the document view that shows at origin;
    static NSRect visibleRect(NSPoint origin, NSSize clipSize, NSSize documentSize);
    // the unconstrained origin that scrolls the least from origin to show rect.
    static NSPoint originShowingRect(NSPoint origin, NSSize clipSize, NSRect rect);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeDocumentView();
    NSSize size() const;
    NSSize documentSize() const;

    QPointer<QWidget> mDocumentView;
    NSPoint mOrigin = {0, 0};
};
