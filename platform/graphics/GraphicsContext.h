#pragma once

#include <QRegion>

class QPainter;
class QWidget;

namespace platform {

// One entry of the calling thread's stack of graphics contexts: where "the current context"
// draws. Flipped contexts have y growing downwards (every widget); an unflipped image's focus
// has y growing upwards.
struct GraphicsContextState {
    QPainter* painter = nullptr;
    float defaultLineWidth = 1;
    bool flipped = true;
    // The widget being painted and the region it repaints; null outside a paint event.
    const QWidget* view = nullptr;
    QRegion region;
};

// The calling thread's current graphics context.
class GraphicsContext {
public:
    // The top of the stack, or null when nothing is focused on this thread.
    static GraphicsContextState* current();
    static QPainter* currentPainter();
    // The width strokes take when none is given: the current context's, 1 when there is none.
    static float defaultLineWidth();
    // Changes the current context's default width; without a context it is ignored.
    static void setDefaultLineWidth(float width);
    static bool isFlipped();
};

// Pushes a context for its lifetime and pops it when it goes, also when an exception leaves
// the scope. Guards nest strictly. A null painter makes a context that draws nothing.
class GraphicsContextGuard {
public:
    GraphicsContextGuard(QPainter* painter, bool flipped, const QWidget* view = nullptr, const QRegion& region = {});
    ~GraphicsContextGuard();
    GraphicsContextGuard(const GraphicsContextGuard&) = delete;
    GraphicsContextGuard& operator=(const GraphicsContextGuard&) = delete;

    GraphicsContextState& state() { return mState; }

private:
    GraphicsContextState mState;
    GraphicsContextState* mPrevious;
};

// Saves the current painter's state and restores it when it goes (saveGraphicsState and
// restoreGraphicsState); does nothing without a current context.
class GraphicsStateGuard {
public:
    GraphicsStateGuard();
    ~GraphicsStateGuard();
    GraphicsStateGuard(const GraphicsStateGuard&) = delete;
    GraphicsStateGuard& operator=(const GraphicsStateGuard&) = delete;

private:
    QPainter* mPainter;
};

} // namespace platform
