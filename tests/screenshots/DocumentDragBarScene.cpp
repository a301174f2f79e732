// A document window while two selected tasks are dragged in the task column: the insertion bar
// between two rows where they would land, the selected rows filled.
#include "platform/events/DragRunner.h"
#include "tests/screenshots/DocumentWindowScene.h"
#include "tests/screenshots/Scene.h"
#include "trevance/document/CDocument.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/views/CDocumentView.h"
#include "trevance/views/CTasksClipView.h"
#include "trevance/views/CTasksGridView.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QMimeData>

namespace {

// The drag rests over the boundary below the sixth row; no drop follows, so the bar stays.
Qt::DropAction hoverOverTheColumn(CTasksGridView* column, platform::DragRunner::Drag& drag)
{
    // The events go to the column's parent, so the drag needs a clip view there; without one it
    // ends with nothing shown.
    auto* clip = qobject_cast<CTasksClipView*>(column->parentWidget());
    if (!clip)
        return Qt::IgnoreAction;
    const float side = CGridView::rowHeight();
    // 5.7 row heights down, in the lower part of the sixth row: for rows 20 high, y is 114 and the
    // nearest boundary is at 120.
    const QPointF inColumn(60, 6 * side - 0.3 * side);
    const QPointF inClip = column->mapTo(clip, inColumn);
    // Qt announces a drag with an enter event before any move, so the same order is kept here,
    // with both positions in the clip view's coordinates.
    QDragEnterEvent enter(inClip.toPoint(), drag.supportedActions, drag.mimeData.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(clip, &enter);
    QDragMoveEvent move(inClip.toPoint(), drag.supportedActions, drag.mimeData.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(clip, &move);
    return Qt::IgnoreAction;
}

std::unique_ptr<QWidget> makeDragBarScene()
{
    auto scene = std::make_unique<scenes::DocumentWindowScene>(30, QSize(900, 600));
    CDocumentView* view = scene->documentView();
    if (!view)
        return scene;
    CDocument* document = scene->document();
    CDocumentWindowController* controller = document->windowController();
    controller->setRowSelection({1, 2});
    view->makeTasksViewFirstResponder();
    view->rowSelectionChanged();
    CTasksGridView* column = view->tasksGridView();
    // The runner has to be in place before DragRunner::run below, which then calls the lambda
    // instead of starting a real drag.
    platform::ScopedDragRunner runner(
        [column](platform::DragRunner::Drag& drag) { return hoverOverTheColumn(column, drag); });
    platform::DragRunner::Drag drag;
    drag.source = column;
    // The same rows as the selection above, so the dragged data and the filled rows agree; the
    // drag takes ownership of the returned object.
    drag.mimeData.reset(CDocumentWindowController::mimeDataForRowSelection(document->model(), {1, 2}));
    drag.supportedActions = Qt::CopyAction | Qt::MoveAction;
    drag.defaultAction = Qt::MoveAction;
    platform::DragRunner::run(std::move(drag));
    QApplication::processEvents();
    return scene;
}

const scenes::Registration sDragBar(QStringLiteral("document-drag-bar"), makeDragBarScene);

} // namespace
