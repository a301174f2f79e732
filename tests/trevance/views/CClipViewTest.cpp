/*
 * Checks how far a clip view may scroll and where its document view then sits. The first two tests
 * call static functions with plain points, sizes and rectangles, so they need no widgets. The last
 * puts a document view into a real clip and checks that widget positions agree with that
 * arithmetic.
 */
#include "trevance/views/CClipView.h"

#include <QWidget>

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(CClipViewGeometry, OriginsStayWithinTheDocumentViewInWholePoints)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        NSPoint point;
        NSSize clip, document;
        NSPoint origin;
    };
    // The largest origin is document minus clip: 400 - 100 = 300 across and 300 - 50 = 250 down.
    // For the smaller document this is negative, and 0 wins. A coordinate that is not a number
    // becomes 0 without touching the other.
    const Case cases[] = {
        {"inside", {30, 40}, {100, 50}, {400, 300}, {30, 40}},
        {"rounded", {30.4f, 40.6f}, {100, 50}, {400, 300}, {30, 41}},
        {"before the start", {-12, -1}, {100, 50}, {400, 300}, {0, 0}},
        {"past the end: the last part shows", {390, 290}, {100, 50}, {400, 300}, {300, 250}},
        {"a document smaller than the clip", {20, 20}, {100, 50}, {60, 30}, {0, 0}},
        {"not a number", {kNaN, 10}, {100, 50}, {400, 300}, {0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CClipView::constrainedScrollPoint(c.point, c.clip, c.document), c.origin);
    }
}

TEST(CClipViewGeometry, VisibleRectAndTheOriginThatShowsARect)
{
    EXPECT_EQ(CClipView::visibleRect({20, 10}, {100, 50}, {400, 300}), NSMakeRect(20, 10, 100, 50));
    EXPECT_EQ(CClipView::visibleRect({0, 0}, {100, 50}, {60, 30}), NSMakeRect(0, 0, 60, 30))
        << "no more than the document view";
    struct Case {
        const char* name;
        NSRect rect;
        NSPoint origin;
    };
    // A clip of 100 x 50 at (200, 100).
    const Case cases[] = {
        {"already visible", {220, 110, 18, 18}, {200, 100}},
        {"right of it: its right edge at the clip's", {310, 110, 18, 18}, {228, 100}},
        {"above it: its top at the clip's", {220, 80, 18, 18}, {200, 80}},
        {"wider than the clip: its left edge", {150, 110, 300, 18}, {150, 100}},
    };
    // Each axis moves as little as it can: 310 + 18 - 100 = 228 brings the right edge into view,
    // and y stays at 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CClipView::originShowingRect({200, 100}, {100, 50}, c.rect), c.origin);
    }
}

TEST(CClipViewGeometry, TheDocumentViewSitsAtMinusTheOrigin)
{
    QWidget window;
    auto* clip = new CClipView(&window);
    clip->resize(100, 50);
    // Made without a parent; setDocumentView puts it under the clip, so the window on the stack
    // deletes both.
    auto* document = new QWidget;
    document->resize(400, 300);
    clip->setDocumentView(document);
    EXPECT_EQ(document->parentWidget(), clip);
    clip->scrollToPoint({120, 70});
    EXPECT_EQ(document->pos(), QPoint(-120, -70));
    EXPECT_EQ(clip->documentVisibleRect(), NSMakeRect(120, 70, 100, 50));
    EXPECT_TRUE(clip->scrollRectToVisible(NSMakeRect(0, 0, 10, 10)));
    EXPECT_EQ(document->pos(), QPoint(0, 0));
    EXPECT_FALSE(clip->scrollRectToVisible(NSMakeRect(5, 5, 10, 10))) << "already shown: no move";
    document->resize(150, 60);
    clip->scrollToPoint({120, 70});
    // 150 - 100 = 50 and 60 - 50 = 10 are the limits now, so (120, 70) is cut on both axes.
    EXPECT_EQ(clip->boundsOrigin(), (NSPoint{50, 10})) << "kept within the shrunk document view";
}

} // namespace
