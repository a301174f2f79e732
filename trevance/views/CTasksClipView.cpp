/*
 * Filters task drags that reach the clip and passes them to the column inside it. Enter, move and
 * drop share one test for a column and the tasks format, which also turns the pointer's position
 * into column coordinates. Drags that fail it are ignored; for the others the column sets the
 * event's action and acceptance itself.
 */
#include "trevance/views/CTasksClipView.h"

#include "trevance/model/TaskPasteboard.h"
#include "trevance/views/CTasksGridView.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

CTasksClipView::CTasksClipView(QWidget* parent) : CClipView(parent)
{
    setAcceptDrops(true);
}

CTasksClipView::~CTasksClipView() = default;

CTasksGridView* CTasksClipView::tasksGridView() const
{
    return qobject_cast<CTasksGridView*>(documentView());
}

CTasksGridView* CTasksClipView::columnForDrop(const QDropEvent& event, QPointF& position) const
{
    CTasksGridView* column = tasksGridView();
    // Position is written only past this test, so callers may use it only with a non-null column.
    if (!column || !event.mimeData() || !event.mimeData()->hasFormat(trevance::kTrevanceTasksMimeType))
        return nullptr;
    position = column->mapFrom(this, event.position());
    return column;
}

void CTasksClipView::dragEnterEvent(QDragEnterEvent* event)
{
    QPointF position;
    if (CTasksGridView* column = columnForDrop(*event, position))
        column->draggingEntered(event, position);
    else
        event->ignore();
}

void CTasksClipView::dragMoveEvent(QDragMoveEvent* event)
{
    QPointF position;
    if (CTasksGridView* column = columnForDrop(*event, position))
        column->draggingUpdated(event, position);
    else
        event->ignore();
}

void CTasksClipView::dragLeaveEvent(QDragLeaveEvent* event)
{
    // A leave event carries no data to test, so the column clears its cues unconditionally.
    if (CTasksGridView* column = tasksGridView())
        column->draggingExited();
    event->accept();
}

void CTasksClipView::dropEvent(QDropEvent* event)
{
    QPointF position;
    if (CTasksGridView* column = columnForDrop(*event, position))
        column->performDragOperation(event, position);
    else
        event->ignore();
}
