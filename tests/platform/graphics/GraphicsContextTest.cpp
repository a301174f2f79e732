/*
 * Checks that drawing contexts form a stack for each thread, and that guards take their entry off
 * again when a scope ends, normally or by an exception. A painter's own state is saved and
 * restored by a separate guard working on the current context. The last test enters a context
 * through a widget's paint event and looks at what was current during it.
 */
#include "platform/graphics/GraphicsContext.h"

#include "platform/graphics/PaintEventContext.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using platform::GraphicsContext;
using platform::GraphicsContextGuard;

TEST(GraphicsContext, GuardsNestAndRestoreAlsoOnExceptions)
{
    QImage a(4, 4, QImage::Format_RGBA8888_Premultiplied);
    QImage b(4, 4, QImage::Format_RGBA8888_Premultiplied);
    QPainter pa(&a);
    QPainter pb(&b);
    EXPECT_EQ(GraphicsContext::current(), nullptr);
    EXPECT_EQ(GraphicsContext::defaultLineWidth(), 1.0f);
    GraphicsContext::setDefaultLineWidth(7); // no context: ignored
    EXPECT_EQ(GraphicsContext::defaultLineWidth(), 1.0f);
    {
        GraphicsContextGuard outer(&pa, true);
        GraphicsContext::setDefaultLineWidth(3);
        try {
            // The throw below destroys this guard while the stack unwinds, before the handler
            // finishes, so the outer context is current again afterwards.
            GraphicsContextGuard inner(&pb, false);
            EXPECT_EQ(GraphicsContext::currentPainter(), &pb);
            EXPECT_FALSE(GraphicsContext::isFlipped());
            EXPECT_EQ(GraphicsContext::defaultLineWidth(), 1.0f) << "each context has its own width";
            throw std::runtime_error("drawing failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(GraphicsContext::currentPainter(), &pa);
        EXPECT_TRUE(GraphicsContext::isFlipped());
        // The width set before the inner context was entered is still there, as it belongs to the
        // outer one.
        EXPECT_EQ(GraphicsContext::defaultLineWidth(), 3.0f);
    }
    EXPECT_EQ(GraphicsContext::current(), nullptr);
}

TEST(GraphicsContext, StacksArePerThread)
{
    QImage a(4, 4, QImage::Format_RGBA8888_Premultiplied);
    QPainter pa(&a);
    GraphicsContextGuard guard(&pa, true);
    // Starts out non-null, so the null seen at the end can only have come from the other thread.
    // The join makes it fit to be read here.
    const platform::GraphicsContextState* seen = &guard.state();
    std::thread([&seen] { seen = GraphicsContext::current(); }).join();
    EXPECT_EQ(seen, nullptr);
}

TEST(GraphicsStateGuard, RestoresThePainterAlsoOnExceptions)
{
    QImage a(4, 4, QImage::Format_RGBA8888_Premultiplied);
    QPainter pa(&a);
    GraphicsContextGuard guard(&pa, true);
    try {
        // Takes no painter and uses the current context's, so it needs the context guard above to
        // be in place first.
        platform::GraphicsStateGuard state;
        pa.translate(5, 5);
        pa.setCompositionMode(QPainter::CompositionMode_Clear);
        throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(pa.transform().isIdentity());
    EXPECT_EQ(pa.compositionMode(), QPainter::CompositionMode_SourceOver);
}

namespace {

// Copies what is current during painting into members, because the context is gone by the time the
// test can look at it.
class RecordingView : public QWidget {
public:
    const QWidget* viewSeen = nullptr;
    QRegion regionSeen;
    bool flippedSeen = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Has to be constructed before the reads below, as it is what makes a context current;
        // without one they would dereference null.
        platform::PaintEventContext context(*this, *event);
        viewSeen = GraphicsContext::current()->view;
        regionSeen = GraphicsContext::current()->region;
        flippedSeen = GraphicsContext::isFlipped();
    }
};

} // namespace

TEST(PaintEventContext, MakesTheWidgetTheCurrentFlippedContext)
{
    RecordingView view;
    view.resize(20, 10);
    QImage target(20, 10, QImage::Format_ARGB32_Premultiplied);
    // Calls the paint event directly and returns when it is done, so the view needn't be shown and
    // no event loop has to run.
    view.render(&target);
    EXPECT_EQ(view.viewSeen, &view);
    EXPECT_TRUE(view.flippedSeen);
    EXPECT_EQ(view.regionSeen.boundingRect(), QRect(0, 0, 20, 10));
    EXPECT_EQ(GraphicsContext::current(), nullptr);
}
