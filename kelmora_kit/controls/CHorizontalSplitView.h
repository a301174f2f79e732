#pragma once

#include "platform/geometry/NSGeometry.h"
#include "platform/nib/NibObject.h"

#include <QLatin1StringView>
#include <QPointer>
#include <QWidget>

class CHorizontalSplitterView;

// Posted with the split view as object after every move of its splitter.
inline constexpr QLatin1StringView HorizontalSplitViewMovedNotification{"HorizontalSplitViewMoved"};

// A container of a top view and a bottom view around a draggable horizontal splitter.
//
// Not flipped: coordinates and frames are y-up from the bottom of the split view. The
// splitter's coordinate (its bottom edge) stays between the top view's minimum height and the
// height less the bottom view's minimum and the splitter; the top view fills the space above
// the splitter, the bottom view the space below it. The split view is complete after
// awakeFromNib, which makes the splitter (a nib calls it; code that makes the view calls it
// once). Main thread only.
class CHorizontalSplitView : public QWidget, public platform::NibObject {
    Q_OBJECT
public:
    static constexpr float sSplitterHeight = 9;
    static constexpr float sInitialSplitterCoord = 100;
    static constexpr unsigned sDefaultMinHeight = 50;

    explicit CHorizontalSplitView(QWidget* parent = nullptr);
    ~CHorizontalSplitView() override;

    QWidget* topView() const { return mTopView.data(); }
    QWidget* bottomView() const { return mBottomView.data(); }
    CHorizontalSplitterView* splitterView() const { return mSplitterView; }
    unsigned topViewMinHeight() const { return mTopViewMinHeight; }
    unsigned bottomViewMinHeight() const { return mBottomViewMinHeight; }

    // Puts a view above (below) the splitter, under it in the stacking order, and lays it out.
    // The split view takes the view; the view it replaces is deleted (the same view again
    // changes nothing). A view that was the other one moves and leaves the other place empty.
    void setTopView(QWidget* view);
    void setBottomView(QWidget* view);
    void setTopViewMinHeight(unsigned topViewMinHeight, unsigned bottomViewMinHeight);

    void setDraggable(bool draggable);
    bool isDraggable() const;

    // Moves the splitter's bottom edge to c, lays out the views and posts
    // HorizontalSplitViewMovedNotification.
    void moveSplitterToCoord(float c);
    // The splitter's drag message.
    void splitterDraggedToCoord(float c) { moveSplitterToCoord(c); }
    // Exchanges the views and their minimum heights and mirrors the splitter's position; the
    // drag range follows at the next resize or setTopViewMinHeight.
    void swapViews();
    void layoutFrames();
    void layoutTopFrame();
    void layoutBottomFrame();
    void layoutDragRange();
    // A splitter at or above the top of its range moves down to it.
    void adjustSplitter();
    // After every change of the frame: the range, then the splitter.
    void frameChanged();

    // The frame of a child in y-up coordinates.
    NSRect frameOfSubview(const QWidget* view) const;

    void awakeFromNib() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    NSRect bounds() const;
    // Sets a child's frame given in y-up coordinates, edges rounded to whole pixels.
    void setFrameOfSubview(QWidget* view, NSRect frame);
    // Takes a view as a child below the splitter; false for no view.
    bool adoptView(QWidget* view);
    // Brings the children from the size they were laid out for to the current one (Qt tells a
    // hidden view of a resize only when it shows).
    void followSize();

    CHorizontalSplitterView* mSplitterView = nullptr; // a child
    QPointer<QWidget> mTopView;                       // a child, or null
    QPointer<QWidget> mBottomView;                    // a child, or null
    unsigned mTopViewMinHeight = 0;
    unsigned mBottomViewMinHeight = 0;
    QSize mLaidOutSize; // the size the children's frames were set for
};
