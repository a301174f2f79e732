#pragma once

// Plays the drags that views start through platform::DragRunner, for tests: instead of
// QDrag::exec, the drag enters the widget under the first point of a path, moves through every
// point and drops at the last, with hand-built QDragEnterEvent, QDragMoveEvent, QDragLeaveEvent
// and QDropEvent sent to the widgets that accept drops. It records what each drag carried.
//
//   testsupport::DragPlayer player;
//   player.setPath(window, {start, middle, end}, Qt::AltModifier);
//   QTest::mousePress(...); QTest::mouseMove(...);  // the view starts its drag
//   EXPECT_EQ(player.lastResult(), Qt::CopyAction);
#include "platform/events/DragRunner.h"

#include <QApplication>
#include <QByteArray>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMap>
#include <QMimeData>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

namespace testsupport {

class DragPlayer {
public:
    // What a drag carried: its data by MIME type, picture, hot spot and actions.
    struct RecordedDrag {
        QPointer<QObject> source;
        QStringList formats;
        QMap<QString, QByteArray> data;
        QImage image;
        QPoint hotSpot;
        Qt::DropActions supportedActions;
        Qt::DropAction defaultAction = Qt::IgnoreAction;
    };

    DragPlayer() : mScope([this](platform::DragRunner::Drag& drag) { return play(drag); }) {}

    // The path of the next drags, in the coordinates of window (a top-level widget); the
    // modifiers are held throughout. Without a path a drag is recorded and refused.
    void setPath(QWidget* window, std::vector<QPoint> points, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mWindow = window;
        mPoints = std::move(points);
        mModifiers = modifiers;
    }

    int dragCount() const { return mDragCount; }
    const std::optional<RecordedDrag>& lastDrag() const { return mLastDrag; }
    // The action the last drop took; IgnoreAction when refused or never dropped.
    Qt::DropAction lastResult() const { return mLastResult; }

    // The widget under a point of window that takes drops (the deepest such), or null.
    static QWidget* dropTargetAt(QWidget* window, QPoint point)
    {
        QWidget* widget = window->childAt(point);
        if (!widget)
            widget = window;
        while (widget && !widget->acceptDrops())
            widget = widget == window ? nullptr : widget->parentWidget();
        return widget;
    }

private:
    Qt::DropAction play(platform::DragRunner::Drag& drag)
    {
        ++mDragCount;
        RecordedDrag recorded{drag.source, {}, {}, drag.image, drag.hotSpot, drag.supportedActions, drag.defaultAction};
        const QMimeData* data = drag.mimeData.get();
        if (data) {
            recorded.formats = data->formats();
            for (const QString& format : recorded.formats)
                recorded.data.insert(format, data->data(format));
        }
        mLastDrag = recorded;
        mLastResult = Qt::IgnoreAction;
        if (!mWindow || mPoints.empty() || !data)
            return mLastResult;
        const Qt::DropActions actions = drag.supportedActions;
        QPointer<QWidget> current;
        bool accepted = false;
        for (const QPoint& point : mPoints) {
            QWidget* target = dropTargetAt(mWindow, point);
            if (target != current) {
                if (current) {
                    QDragLeaveEvent leave;
                    QApplication::sendEvent(current, &leave);
                }
                current = target;
                accepted = false;
                if (!current)
                    continue;
                QDragEnterEvent enter(current->mapFrom(mWindow, point), actions, data, Qt::LeftButton, mModifiers);
                enter.ignore();
                QApplication::sendEvent(current, &enter);
                if (!enter.isAccepted()) {
                    current = nullptr;
                    continue;
                }
                accepted = enter.dropAction() != Qt::IgnoreAction;
            }
            if (!current)
                continue;
            QDragMoveEvent move(current->mapFrom(mWindow, point), actions, data, Qt::LeftButton, mModifiers);
            move.ignore();
            QApplication::sendEvent(current, &move);
            accepted = move.isAccepted() && move.dropAction() != Qt::IgnoreAction;
        }
        if (!current)
            return mLastResult;
        if (!accepted) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(current, &leave);
            return mLastResult;
        }
        QDropEvent drop(QPointF(current->mapFrom(mWindow, mPoints.back())), actions, data, Qt::LeftButton, mModifiers);
        drop.ignore();
        QApplication::sendEvent(current, &drop);
        if (drop.isAccepted())
            mLastResult = drop.dropAction();
        return mLastResult;
    }

    platform::ScopedDragRunner mScope;
    QPointer<QWidget> mWindow;
    std::vector<QPoint> mPoints;
    Qt::KeyboardModifiers mModifiers;
    int mDragCount = 0;
    std::optional<RecordedDrag> mLastDrag;
    Qt::DropAction mLastResult = Qt::IgnoreAction;
};

} // namespace testsupport
