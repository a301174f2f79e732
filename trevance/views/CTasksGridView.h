#pragma once

#include "kelmora_kit/controls/CTintedView.h"
#include "platform/actions/ActionTarget.h"
#include "trevance/views/CGridView.h"

#include <QImage>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <set>

class CTask;
class QDragMoveEvent;
class QDropEvent;
class QLineEdit;
class QMimeData;
class QMouseEvent;

// The task column: one row per task with today's status dimple and the task's name. It selects
// rows by mouse and keys, renames a task in place, starts drags of the selected tasks and takes
// drops of tasks, which its clip view forwards. The selection lives in the window controller.
// Main thread only.
class CTasksGridView : public CGridView, public platform::ActionTarget {
    Q_OBJECT
public:
    using RowSelection = std::set<unsigned>;

    // The side of a status dimple; a click left of kDimpleAreaWidth in a double click or an
    // Option-click toggles today's completion instead of renaming.
    static constexpr float kDimpleSide = 16.0f;
    static constexpr float kDimpleAreaWidth = 1.5f * TEXT_LEFT_MARGIN + kDimpleSide;
    // The movement that starts a drag, in pixels on either axis.
    static constexpr int kDragThreshold = 3;
    // Autoscroll while a drag rests near an edge: the band, the largest step and its period.
    static constexpr float kAutoscrollMargin = 20.0f;
    static constexpr float kAutoscrollStep = 10.0f;
    static constexpr int kAutoscrollInterval = 50; // ms

    explicit CTasksGridView(QWidget* parent = nullptr);
    ~CTasksGridView() override;

    // The width the document view gives the column: the widest name and its dimple, 100 to 300.
    float idealWidth() const;

    bool isRenaming() const;
    // Opens the rename editor when exactly one row is selected.
    void initiateRenameForSelectedRow();
    // Commits a rename in progress (a rename in which nothing was typed changes nothing).
    void finishRename();
    // Drops a rename in progress.
    void abortRename();
    // The rename editor while a rename is open, else null.
    QLineEdit* fieldEditor() const;

    // Draws the rows that r touches into the current graphics context: the selected rows filled
    // and the row of the selected cell outlined unless forDrag; forDrag draws the names and
    // dimples of the selected rows alone, on nothing.
    void drawRowTitlesInRect(NSRect r, const RowSelection& selection, bool forDrag);
    // The picture of the visible selected rows for a drag: the union of the visible rows, and
    // yOffset, the distance from the visible rectangle's bottom to the picture's.
    QImage dragImageWithRowSelection(const RowSelection& selection, float& yOffset);

    // The drop target's side, forwarded by the clip view; positions are this view's.
    // Each answers the operation a drop there would make (IgnoreAction: none) and accepts or
    // ignores the event accordingly.
    Qt::DropAction draggingEntered(QDragMoveEvent* event, QPointF position);
    Qt::DropAction draggingUpdated(QDragMoveEvent* event, QPointF position);
    void draggingExited();
    // Makes the drop; true when tasks were inserted.
    bool performDragOperation(QDropEvent* event, QPointF position);
    // The row boundary nearest to a point, 0 to rowCount, or trevance::kNoUnsignedIndex.
    unsigned insertionRowIndex(QPointF position) const;
    bool insertionBarVisible() const;
    // The bar, made on first use; null before.
    CTintedView* insertionBar() const { return mInsertionBar; }
    // One autoscroll step towards the edge the last drag position is near (the timer's work).
    void continueAutoscroll();
    bool autoscrollActive() const { return mAutoscrollTimer.isActive(); }

    // While a rename is open, undo and redo commit it first, then go on to the document (the
    // field editor, earlier in the chain, takes them while it has typing to undo).
    bool respondsToAction(const QString& action) const override;
    void performAction(const QString& action, QObject* sender) override;
    bool validateAction(const QString& action, platform::MenuItemState& item) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A press of the given click count: commit a rename, then the menu or drag detection.
    void mouseDownWithClickCount(QMouseEvent* event, int clickCount);
    // A click that was no drag.
    void mouseUp(const QMouseEvent& event, int clickCount);
    void initiateContextMenuAt(QPoint position);
    void initiateDrag(const QMouseEvent& mouseDown, const QMouseEvent& dragEvent, const RowSelection& selection);
    bool performKey(const QKeyEvent& event);

    void finishRenameAborting(bool abort);
    // The row of the task being renamed now, or trevance::kNoUnsignedIndex (none, or gone).
    unsigned rowBeingEdited() const;
    QRect fieldEditorFrame(unsigned row) const;
    void setContentNeedsDisplayForRow(unsigned row);

    // The operation of a drag at a position, setting the cursor and the bar.
    Qt::DropAction updateDrag(QDragMoveEvent* event, QPointF position);
    Qt::DropAction dragOperation(const QDropEvent& event) const;
    bool dragComesFromThisColumn(const QDropEvent& event) const;
    Qt::DropAction updateInsertionBar(QPointF position, Qt::DropAction operation, bool fromThisColumn);
    void updateAutoscroll(QPointF position);
    void showInsertionBarAt(float y);
    void hideInsertionBar();
    void removeDragCues();

    // The rename: the editor, the task it was opened on and whether the user typed.
    QPointer<QLineEdit> mFieldEditor;
    std::weak_ptr<CTask> mTaskBeingEdited;
    unsigned mRowBeingEdited = 0;
    bool mEditingStarted = false;
    bool mEndingRename = false;

    // Drag detection after a left press.
    std::unique_ptr<QMouseEvent> mMouseDown;
    int mMouseDownClickCount = 0;

    QPointer<CTintedView> mInsertionBar;
    Qt::DropAction mDragOperation = Qt::IgnoreAction;
    QPointF mLastDragPosition;
    QTimer mAutoscrollTimer;
};
