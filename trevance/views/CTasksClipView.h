#pragma once

#include "trevance/views/CClipView.h"

class CTasksGridView;

// The task column's clip view: it takes the drops of tasks (the private tasks type alone) and
// hands every drag event to the task column it holds.
class CTasksClipView : public CClipView {
    Q_OBJECT
public:
    explicit CTasksClipView(QWidget* parent = nullptr);
    ~CTasksClipView() override;

    // The document view as the task column, or null.
    CTasksGridView* tasksGridView() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The column and the event's position in its coordinates, for data of the tasks type.
    CTasksGridView* columnForDrop(const QDropEvent& event, QPointF& position) const;
};
