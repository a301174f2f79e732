/*
 * Keeps each thread's current context as a pointer to the state inside the innermost living guard,
 * and each guard remembers the state before it, so the stack is a chain of guards.
 */
#include "platform/graphics/GraphicsContext.h"

#include <QPainter>

#include <cassert>

namespace platform {
namespace {

thread_local GraphicsContextState* tCurrent = nullptr;

} // namespace

GraphicsContextState* GraphicsContext::current()
{
    return tCurrent;
}

QPainter* GraphicsContext::currentPainter()
{
    return tCurrent ? tCurrent->painter : nullptr;
}

float GraphicsContext::defaultLineWidth()
{
    return tCurrent ? tCurrent->defaultLineWidth : 1.0f;
}

void GraphicsContext::setDefaultLineWidth(float width)
{
    if (tCurrent)
        tCurrent->defaultLineWidth = width;
}

bool GraphicsContext::isFlipped()
{
    return tCurrent ? tCurrent->flipped : true;
}

GraphicsContextGuard::GraphicsContextGuard(QPainter* painter, bool flipped, const QWidget* view, const QRegion& region)
    : mState{painter, 1.0f, flipped, view, region}, mPrevious(tCurrent)
{
    tCurrent = &mState;
}

GraphicsContextGuard::~GraphicsContextGuard()
{
    // Guards must go in reverse order on the thread that made them, or the pointer could be left
    // on a dead state.
    assert(tCurrent == &mState);
    tCurrent = mPrevious;
}

// The painter is remembered, so the restore reaches the same one even if another context is
// current by then.
GraphicsStateGuard::GraphicsStateGuard() : mPainter(GraphicsContext::currentPainter())
{
    if (mPainter)
        mPainter->save();
}

GraphicsStateGuard::~GraphicsStateGuard()
{
    if (mPainter)
        mPainter->restore();
}

} // namespace platform
