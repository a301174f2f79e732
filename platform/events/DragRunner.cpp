/*
 * Sends a drag either to an installed replacement or to Qt, and remembers its source while it
 * runs. The replacement and the running source are process-wide values held in function-local
 * statics. run() saves and restores the source around the call, so drags may nest.
 */
#include "platform/events/DragRunner.h"

#include <QDrag>
#include <QMimeData>
#include <QPixmap>

#include <utility>

namespace platform {
namespace {

DragRunner::Runner& installedRunner()
{
    static DragRunner::Runner runner;
    return runner;
}

QPointer<QObject>& runningSource()
{
    static QPointer<QObject> source;
    return source;
}

Qt::DropAction execDrag(DragRunner::Drag& drag)
{
    // The source may have been destroyed since the drag was described; the drag then counts as
    // refused.
    if (!drag.source)
        return Qt::IgnoreAction;
    // Not deleted here: Qt disposes of the QDrag after the drag, and the QDrag owns the MIME data
    // released to it.
    auto* qdrag = new QDrag(drag.source);
    qdrag->setMimeData(drag.mimeData.release());
    if (!drag.image.isNull())
        qdrag->setPixmap(QPixmap::fromImage(drag.image));
    qdrag->setHotSpot(drag.hotSpot);
    return qdrag->exec(drag.supportedActions, drag.defaultAction);
}

} // namespace

Qt::DropAction DragRunner::run(Drag drag)
{
    // A drag started from within another one's drop keeps the outer source afterwards.
    const QPointer<QObject> outer = runningSource();
    runningSource() = drag.source;
    // A copy: the stand-in may replace itself while it runs.
    const Runner runner = installedRunner();
    const Qt::DropAction action = runner ? runner(drag) : execDrag(drag);
    runningSource() = outer;
    return action;
}

QObject* DragRunner::currentSource()
{
    return runningSource();
}

QObject* DragRunner::sourceOfDrop(QObject* eventSource)
{
    return eventSource ? eventSource : currentSource();
}

DragRunner::Runner DragRunner::setRunner(Runner runner)
{
    return std::exchange(installedRunner(), std::move(runner));
}

ScopedDragRunner::ScopedDragRunner(DragRunner::Runner runner) : mPrevious(DragRunner::setRunner(std::move(runner)))
{
}

ScopedDragRunner::~ScopedDragRunner()
{
    // Scopes must end in the reverse order of their creation for the right runner to come back.
    DragRunner::setRunner(std::move(mPrevious));
}

} // namespace platform
