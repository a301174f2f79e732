/*
 * Checks cursors made from images and the reading and setting of a widget's cursor. The named
 * cursor functions and RetrieveCursor are judged by shape, hot spot and pixels, while SetCursor is
 * judged by the change events that a filter counts on the widget. That counter carries over from
 * step to step within its test, so the order of the calls there matters.
 */
#include "kelmora_kit/cocoa/events/CCursorUtils.h"

#include <QEvent>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

// The cursor images are the application's (tests/kelmora_kit/resources holds them).

namespace {

TEST(CCursorUtils, NamedCursorsComeFromTheirImagesWithTheirHotSpots)
{
    struct Case {
        const char* name;
        const QCursor& (*cursor)();
        QPoint hotSpot;
    };
    const Case cases[] = {
        {"VerticalSplitterCursor", VerticalSplitterCursor, {8, 8}},
        {"HorizontalSplitterCursor", HorizontalSplitterCursor, {8, 8}},
        {"CopyCursor", CopyCursor, {1, 1}},
        {"LinkCursor", LinkCursor, {1, 1}},
        {"HyperlinkCursor", HyperlinkCursor, {5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QCursor& cursor = c.cursor();
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
        EXPECT_EQ(cursor.pixmap().size(), QSize(16, 16));
        // A second call must return a reference to the same object, so addresses are compared here
        // rather than cursor values.
        EXPECT_EQ(&c.cursor(), &cursor); // made once
        const QImage image = cursor.pixmap().toImage();
        EXPECT_EQ(image.pixelColor(c.hotSpot).alpha(), 255) << "the hot spot lies on the drawing";
    }
}

TEST(CCursorUtils, RetrieveCursorKeepsACachedCursorAndToleratesAMissingImage)
{
    const QCursor cached(Qt::WaitCursor);
    EXPECT_EQ(RetrieveCursor(&cached, QStringLiteral("CopyCursor"), NSMakePoint(1, 1)).shape(), Qt::WaitCursor);
    // The fraction is cut off, not rounded: 3.9 becomes 3, where rounding would give 4.
    const QCursor made = RetrieveCursor(nullptr, QStringLiteral("LinkCursor"), NSMakePoint(3.9f, 2));
    EXPECT_EQ(made.shape(), Qt::BitmapCursor);
    EXPECT_EQ(made.hotSpot(), QPoint(3, 2));
    // A name without an image gives a blank cursor instead of a failure.
    EXPECT_EQ(RetrieveCursor(nullptr, QStringLiteral("NoSuchCursor"), NSMakePoint(8, 8)).shape(), Qt::BlankCursor);
}

class CursorChangeCounter : public QObject {
public:
    int changes = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::CursorChange)
            ++changes;
        // Returning false lets the event go on to the widget, so counting does not alter what is
        // being tested.
        return false;
    }
};

TEST(CCursorUtils, SetCursorChangesOnlyADifferentCursor)
{
    QWidget parent;
    QWidget* view = new QWidget(&parent);
    CursorChangeCounter counter;
    view->installEventFilter(&counter);

    EXPECT_EQ(CurrentCursor(view).shape(), Qt::ArrowCursor);
    EXPECT_EQ(CurrentCursor(nullptr).shape(), Qt::ArrowCursor);
    // The widget already shows the arrow by default, so setting it must send no change event.
    SetCursor(view, ArrowCursor());
    EXPECT_EQ(counter.changes, 0);

    SetCursor(view, CopyCursor());
    EXPECT_EQ(counter.changes, 1);
    EXPECT_TRUE(CurrentCursor(view) == CopyCursor());
    SetCursor(view, CopyCursor());
    EXPECT_EQ(counter.changes, 1);
    SetCursor(view, LinkCursor());
    EXPECT_EQ(counter.changes, 2);

    // A view without its own cursor shows its parent's; setting the arrow then is a change.
    QWidget* child = new QWidget(&parent);
    parent.setCursor(IBeamCursor());
    EXPECT_EQ(CurrentCursor(child).shape(), Qt::IBeamCursor);
    SetCursor(child, ArrowCursor());
    EXPECT_EQ(child->cursor().shape(), Qt::ArrowCursor);
    // The attribute tells an arrow of the child's own from an inherited cursor; the shape alone
    // could not show that the child has stopped following its parent.
    EXPECT_TRUE(child->testAttribute(Qt::WA_SetCursor));
    SetCursor(nullptr, CopyCursor());
}

} // namespace
