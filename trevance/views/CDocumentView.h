#pragma once

#include "platform/geometry/NSGeometry.h"
#include "platform/notifications/NotificationCenter.h"
#include "trevance/views/DocumentViewOperations.h"

#include <QWidget>

#include <functional>
#include <vector>

class CClipView;
class CDatesGridView;
class CIconButton;
class CMainGridView;
class CTasksClipView;
class CTasksGridView;
class CTintedView;
class CVerticalSplitterView;
class QScrollBar;

// The document window's content: the date row at the top, the task column at the left and the
// day cells in the middle, each in a clip view of its own, scrolled in step by two scrollers of
// the view's own. A splitter right of the task column sets its width, a one-point line lies below
// the date row and the application icon in the top-left corner opens the about panel.
//
// The geometry (the splitter positions, the grid sizes and the three scroll origins) is kept
// here and changes at once; the widgets follow it from the event loop (or at once while the view
// is hidden, and at the end of the view's own event handlers), because moving and resizing
// visible widgets sends events, which would end the undo group of a command still running.
// flushGridLayout() brings them up to date now. Main thread only.
class CDocumentView : public QWidget, public trevance::DocumentViewOperations {
    Q_OBJECT
public:
    // The layout's fixed measures.
    static constexpr float kInitialTaskColumnWidth = 100;
    static constexpr float kSplitterWidth = 9;
    static constexpr float kInitialDateRowHeight = 100;
    static constexpr float kLineHeight = 1;
    static constexpr float kSplitterDragMin = 100;
    static constexpr float kSplitterDragMax = 300;
    static constexpr float kAboutButtonInset = 4;
    static constexpr float kAboutButtonSide = 32;
    // The day columns of the ideal window.
    static constexpr unsigned kIdealColumns = 20;
    // The least task column height.
    static constexpr float kLeastTasksGridHeight = 5;

    explicit CDocumentView(QWidget* parent = nullptr);
    ~CDocumentView() override;

    CDocumentWindowController* controller() const { return mController; }
    void setController(CDocumentWindowController* controller) override;

    bool isBusy() const override;
    void abortRename() override;
    void finishRename() override;
    void initiateRenameForSelectedRow() override;

    void setMainGridViewNeedsDisplay() override;
    void cellSelectionChangedWithOldRowOldColumn(unsigned oldRow, unsigned oldColumn) override;
    void mainGridChangedInRow(unsigned row) override;
    void taskNameChangedForRow(unsigned row) override;
    void rowSelectionChanged() override;
    // The cell, its date title and its row title.
    void setContentNeedsDisplayForRowColumn(unsigned row, unsigned column);

    void revealRow(unsigned row) override;
    void revealRowColumn(unsigned row, unsigned column) override;
    void revealColumn(unsigned column) override;
    // Scrolls the date row so that `rect` (its coordinates) shows, the day cells with it.
    void revealColumnRect(NSRect rect);
    void displayColumn(unsigned column) override;
    void scrollToY(float y) override;
    // Scrolls by whole rows (positive: down).
    void scrollRows(int rows);
    // Scrolls the grids by an offset in points.
    void scrollOffset(NSPoint offset);
    // The rows a plain wheel step scrolls: the step (notches, positive away from the user)
    // negated and halved, to the nearest whole number, halves away from zero.
    static int rowsForWheelDelta(double deltaY);

    void makeMainViewFirstResponder() override;
    void makeTasksViewFirstResponder() override;

    // The task column becomes x wide, the date row y high.
    void setVerticalSplitter(float x);
    void setHorizontalSplitter(float y);
    void setHorizontalSplitterToIdeal() override;
    void setVerticalSplitterToIdeal() override;
    // Sizes the day cells (at least 1 × 1), the date row to their width and the task column to
    // their height (at least kLeastTasksGridHeight).
    void setMainGridSize(NSSize size);
    NSSize idealWindowSizeForDefaultFrame(const NSRect& defaultFrame) override;

    // The scrollers follow the visible part of the day cells: disabled when everything shows.
    void updateScrollers();
    // The scroller parts of the platform, as a scroller action reports them.
    enum class ScrollerPart { PageUp = 1, Knob = 2, PageDown = 3, LineUp = 4, LineDown = 5, KnobSlot = 6 };
    // Scrolls for a part of the horizontal (hScale 1) or vertical (vScale 1) scroller.
    void actionForScroller(QScrollBar* scroller, ScrollerPart part, float hScale, float vScale);

    CMainGridView* mainGridView() const { return mMainGridView; }
    CDatesGridView* datesGridView() const { return mDatesGridView; }
    CTasksGridView* tasksGridView() const { return mTasksGridView; }
    CClipView* mainGridClipView() const { return mMainGridClipView; }
    CClipView* datesGridClipView() const { return mDatesGridClipView; }
    CTasksClipView* tasksGridClipView() const { return mTasksGridClipView; }
    QScrollBar* horizontalScroller() const { return mHorizontalScroller; }
    QScrollBar* verticalScroller() const { return mVerticalScroller; }
    CVerticalSplitterView* verticalSplitterView() const { return mVerticalSplitterView; }
    CTintedView* horizontalSplitterView() const { return mHorizontalSplitterView; }
    CIconButton* aboutButton() const { return mAboutButton; }

    // The visible parts of the grids, in their coordinates, as kept by the view.
    NSRect mainGridVisibleRect() const;
    NSRect datesGridVisibleRect() const;
    NSRect tasksGridVisibleRect() const;
    // The frames of the subviews in the view, as kept by the view.
    NSRect mainGridClipFrame() const;
    NSRect datesGridClipFrame() const;
    NSRect tasksGridClipFrame() const;

    // Brings the widgets up to the geometry kept by the view.
    void flushGridLayout();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The frames of every subview, from the bounds and the splitter positions.
    struct Frames;
    Frames frames() const;
    float scrollerWidth() const;
    NSSize datesGridSize() const;
    NSSize tasksGridSize() const;
    // The scroll origins kept within the grids.
    void constrainOrigins();
    void scrollMainTo(NSPoint point);
    void scrollDatesTo(NSPoint point);
    void scrollTasksTo(NSPoint point);
    // Scrolls the least that shows `rect` of a grid; true when the origin moved.
    static bool scrollOriginToShow(NSPoint& origin, NSRect rect, NSSize clipSize, NSSize gridSize);
    void scrollToPointFromScrollers(NSPoint point);
    void setScrollerState(QScrollBar* scroller, float visibleOrigin, float visibleLength, float gridLength);
    void updateForKeyChange();
    void gridSizeChanged();
    // The widgets follow the kept geometry: now while hidden, else from the event loop.
    void setGeometryNeedsApplying();
    void setScrollersNeedUpdating();
    void scheduleFlush();
    void applyGeometry();
    void applyScrollers();
    void scrollerActionTriggered(QScrollBar* scroller, int action);

    CDocumentWindowController* mController = nullptr;
    QScrollBar* mHorizontalScroller = nullptr;
    QScrollBar* mVerticalScroller = nullptr;
    CClipView* mMainGridClipView = nullptr;
    CClipView* mDatesGridClipView = nullptr;
    CTasksClipView* mTasksGridClipView = nullptr;
    CMainGridView* mMainGridView = nullptr;
    CDatesGridView* mDatesGridView = nullptr;
    CTasksGridView* mTasksGridView = nullptr;
    CTintedView* mHorizontalSplitterView = nullptr;
    CVerticalSplitterView* mVerticalSplitterView = nullptr;
    CIconButton* mAboutButton = nullptr;

    // The kept geometry.
    float mTaskColumnWidth = kInitialTaskColumnWidth;
    float mDateRowHeight = kInitialDateRowHeight;
    NSSize mMainGridSize = {1, 1};
    NSPoint mMainOrigin = {0, 0};
    NSPoint mDatesOrigin = {0, 0};
    NSPoint mTasksOrigin = {0, 0};

    // The reveals asked for before the view was shown, when its size was not yet its own; they
    // run again when it shows.
    std::vector<std::function<void()>> mRevealsBeforeShow;
    // The scroll origins before the first of them.
    NSPoint mOriginsBeforeReveals[3] = {};
    void rememberBeforeShow(std::function<void()> reveal);
    void restoreOriginsBeforeReveals();

    bool mGeometryPending = false;
    bool mScrollersPending = false;
    bool mFlushScheduled = false;

    platform::ObserverToken mGridSizeObserver;
    platform::ObserverToken mMarkerObserver;
};
