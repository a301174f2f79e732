#pragma once

#include "platform/actions/ActionTarget.h"
#include "trevance/views/CGridView.h"
#include "trevance/views/CountdownTextCache.h"

#include <QMenu>

// The day cells: one per task (row) and day (column), filled with the cell's colours, marked
// when completed or starting a target range, with the countdown where the document shows it and
// the selected cell outlined. It takes the focus, keys, clicks and the Go menu's target-range
// moves, and reaches the model and selection only through the window controller.
class CMainGridView : public CGridView, public platform::ActionTarget {
    Q_OBJECT
public:
    explicit CMainGridView(QWidget* parent = nullptr);
    ~CMainGridView() override;

    // Draws the cells the rectangle touches into the current graphics context.
    void drawCellContentsInRect(NSRect rect);
    // Shows the cell menu for the selected cell at a point of this view; never blocks.
    void initiateContextMenuAt(QPoint position);
    // The cell menu while it is open.
    QMenu* cellMenu() const { return mCellMenu; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // A press of the given click count: select, then open the menu, toggle or nothing.
    void mouseDownWithClickCount(QMouseEvent* event, int clickCount);
    // The operation bound to the key, or false when none is.
    bool performKey(const QKeyEvent& event);

    trevance::CountdownTextCache mCountdownTexts;
    QPointer<QMenu> mCellMenu;
};
