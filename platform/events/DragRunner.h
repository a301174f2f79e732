#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <Qt>

#include <functional>
#include <memory>

class QMimeData;
class QObject;

namespace platform {

// Runs the drags that views start: QDrag::exec for users, a stand-in in tests. A view hands its
// drag over whole and learns the action the drop took. Main thread only.
class DragRunner {
public:
    // One drag as its source starts it.
    struct Drag {
        QPointer<QObject> source;
        std::unique_ptr<QMimeData> mimeData;
        QImage image;
        QPoint hotSpot; // the point of the image under the pointer
        Qt::DropActions supportedActions;
        Qt::DropAction defaultAction = Qt::CopyAction;
    };
    // Carries a drag out and answers the action the drop took (IgnoreAction when refused).
    using Runner = std::function<Qt::DropAction(Drag& drag)>;

    DragRunner() = delete;

    // Runs the drag through the installed stand-in, else through QDrag::exec. While it runs,
    // currentSource() is its source.
    static Qt::DropAction run(Drag drag);
    // The source of the drag being run, or null (no drag, or its source is gone).
    static QObject* currentSource();
    // The source of a drop: the event's own when Qt knows it, else that of the drag being run.
    static QObject* sourceOfDrop(QObject* eventSource);

    // Replaces the stand-in (empty: QDrag::exec) and answers the previous one.
    static Runner setRunner(Runner runner);
};

// Installs a stand-in for drags while it lives. Scopes nest.
class ScopedDragRunner {
public:
    explicit ScopedDragRunner(DragRunner::Runner runner);
    ~ScopedDragRunner();
    ScopedDragRunner(const ScopedDragRunner&) = delete;
    ScopedDragRunner& operator=(const ScopedDragRunner&) = delete;

private:
    DragRunner::Runner mPrevious;
};

} // namespace platform
