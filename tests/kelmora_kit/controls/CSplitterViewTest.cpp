/*
 * Drives splitter views with synthetic mouse events and checks what they report, show and compute.
 * The fixture builds a shown window with a splitter inside and hooks both of the splitter's
 * messages to a list and a counter, which the tests compare after the mouse input. Events go to
 * the window, not to the splitter, so Qt itself picks the widget, keeps sending moves to the
 * pressed one and makes double clicks from timestamps. Looping tests build a new window per case,
 * so no drag state passes from one case to the next.
 */
#include "kelmora_kit/controls/CSplitterView.h"

#include "kelmora_kit/cocoa/events/CCursorUtils.h"
#include "kelmora_kit/controls/CHorizontalSplitterView.h"
#include "kelmora_kit/controls/CVerticalSplitterView.h"
#include "platform/graphics/Image.h"
#include "platform/services/AssertionHandler.h"

#include <QImage>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// SplitterHandle.png (tests/kelmora_kit/controls/resources) is a 5 x 5 dimple, dark in its middle.

namespace {

// A window 400 x 300 with one splitter: a vertical one at x 100 (9 wide, full height) or a
// horizontal one whose bottom edge lies 100 above the window's bottom (9 high, full width).
class SplitterTest : public ::testing::Test {
protected:
    // Builds window and splitter from scratch and may run several times in a test. Replacing the
    // window deletes the previous splitter, since a QWidget owns its children, so a pointer taken
    // from an earlier call must not be used afterwards.
    void make(bool vertical)
    {
        // The fixture outlives a single call, so the results of the previous case have to be
        // dropped here.
        sent.clear();
        doubleClicks = 0;
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        if (vertical) {
            splitter = new CVerticalSplitterView(window.get());
            splitter->setGeometry(100, 0, 9, 300);
        } else {
            splitter = new CHorizontalSplitterView(window.get());
            // 300 - 100 - 9 gives a top edge of 191 and a bottom edge of 200 in Qt's downward y,
            // which is 100 above the window's bottom.
            splitter->setGeometry(0, 300 - 100 - 9, 400, 9);
        }
        splitter->setDraggable(true);
        // The limits are coordinates after the press offset is taken off, not mouse positions.
        // With an offset of 4, a mouse at x 104 just reaches 100.
        splitter->setDragMin(100, 300);
        splitter->setTarget(&target);
        splitter->setDragMessage([this](float coord) { sent.push_back(coord); });
        splitter->setDoubleClickMessage([this] { ++doubleClicks; });
        // Showing must come before handle() is used: a widget has no QWindow until its native
        // window is created.
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The held-button state of QTest carries over between tests.
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, QPoint(1, 1));
    }

    QWindow* handle() const { return window->windowHandle(); }
    // A point of the splitter in window coordinates.
    QPoint at(QPoint local) const { return splitter->mapTo(window.get(), local); }

    // Declared before the window, so it is destroyed after it and the splitter's target is still
    // alive when the splitter goes.
    QObject target;
    std::unique_ptr<QWidget> window;
    // Owned by the window through the parent link; the fixture never deletes it.
    CSplitterView* splitter = nullptr;
    std::vector<float> sent;
    int doubleClicks = 0;
};

// Traces the rule: mouse position minus press offset, clamped to 100 to 300, sent if it differs
// from the last one sent. In the first case the offset is 4, so x 50 gives 46 and is sent as 100,
// x 30 and 0 clamp to 100 again and stay silent, x 154 gives 150 and x 204 gives 200.
TEST_F(SplitterTest, DraggingSendsEachNewClampedCoordinateOnce)
{
    struct Case {
        const char* name;
        bool vertical;
        QPoint press;              // in the splitter
        std::vector<QPoint> moves; // in the window
        std::vector<float> sent;
    };
    // In the horizontal case the offset is 9 - 2 = 7. Window y 150 gives 150 - 7 = 143, y 40 gives
    // 260 - 7 = 253, and y 290 gives 10 - 7 = 3, which clamps to 100.
    const Case cases[] = {
        // Pressed 4 from its left edge, the bar keeps that offset under the mouse.
        {"below the range, then back inside",
         true,
         {4, 50},
         {{50, 50}, {30, 60}, {0, 70}, {154, 70}, {154, 90}, {204, 90}},
         {100, 150, 200}},
        {"the first move always sends, a repeat does not", true, {4, 50}, {{104, 50}, {104, 80}}, {100}},
        {"above the range", true, {0, 10}, {{350, 10}, {399, 10}, {250, 10}}, {300, 250}},
        // The horizontal splitter's coordinate grows upwards: window y 150 is 150 above the
        // bottom, and the press 2 below the bar's top edge lies 7 above its bottom edge.
        {"horizontal, y up", false, {50, 2}, {{50, 150}, {60, 150}, {60, 40}, {60, 290}}, {143, 253, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.vertical);
        // The delay of a full double click interval keeps this press from pairing with a click
        // made before it.
        QTest::mousePress(handle(), Qt::LeftButton, {}, at(c.press), QTest::mouseDoubleClickInterval);
        for (const QPoint& move : c.moves)
            QTest::mouseMove(handle(), move);
        // Released where the last move ended, so the release brings no new position; the list
        // compared below must come from the moves.
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, c.moves.back());
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(doubleClicks, 0);
    }
}

// Separates the two abilities: the draggable flag governs drag coordinates, while the double click
// message is expected with the flag on or off.
TEST_F(SplitterTest, ClicksAndDoubleClicksWithAndWithoutTheDraggableFlag)
{
    struct Case {
        const char* name;
        bool draggable;
        bool doubleClick;
        bool moveAfterSecondPress;
        int doubleClicks;
        std::vector<float> sent;
    };
    const Case cases[] = {
        {"a click sends nothing", true, false, false, 0, {}},
        {"a double click sends its message", true, true, false, 1, {}},
        {"the second press of a double click drags too", true, true, true, 1, {150}},
        {"not draggable: a click sends nothing", false, false, false, 0, {}},
        {"not draggable: a double click still answers", false, true, true, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(true);
        splitter->setDraggable(c.draggable);
        // Window x 104, which is 4 into the bar. The case that moves 50 further reaches 154 and
        // must send 154 - 4 = 150.
        const QPoint press = at({4, 50});
        QTest::mousePress(handle(), Qt::LeftButton, {}, press, QTest::mouseDoubleClickInterval);
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, press);
        if (c.doubleClick) {
            // The second click follows at once, as a user's does; Qt turns its press into a
            // double click.
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
            QTest::mousePress(handle(), Qt::LeftButton, {}, press);
            EXPECT_EQ(doubleClicks, 0) << "sent on the release";
            const QPoint release = c.moveAfterSecondPress ? press + QPoint(50, 0) : press;
            // Without a move this is the press point again, and those cases expect no coordinate
            // to be sent.
            QTest::mouseMove(handle(), release);
            QTest::mouseRelease(handle(), Qt::LeftButton, {}, release);
        }
        EXPECT_EQ(doubleClicks, c.doubleClicks);
        EXPECT_EQ(sent, c.sent);
    }
}

// Each case takes away one condition for sending, while the drag itself would count: window x 164
// less the offset 4 is 160, inside the limits.
TEST_F(SplitterTest, NothingIsSentWithoutATargetOrAMessageOrForTheRightButton)
{
    struct Case {
        const char* name;
        void (*prepare)(CSplitterView&);
        Qt::MouseButton button;
    };
    const Case cases[] = {
        {"no target", [](CSplitterView& s) { s.setTarget(nullptr); }, Qt::LeftButton},
        {"no messages",
         [](CSplitterView& s) {
             // An empty function has to be accepted and skipped; calling an empty std::function
             // would throw.
             s.setDragMessage({});
             s.setDoubleClickMessage({});
         },
         Qt::LeftButton},
        {"the right button", [](CSplitterView&) {}, Qt::RightButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(true);
        c.prepare(*splitter);
        const QPoint press = at({4, 50});
        QTest::mousePress(handle(), c.button, {}, press, QTest::mouseDoubleClickInterval);
        QTest::mouseMove(handle(), press + QPoint(60, 0));
        QTest::mouseRelease(handle(), c.button, {}, press + QPoint(60, 0));
        // The double click is tried as well, since its message has to obey the same conditions as
        // the drag message.
        QTest::mouseDClick(handle(), c.button, {}, press);
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(doubleClicks, 0);
    }
}

TEST_F(SplitterTest, ATargetThatIsGoneReceivesNothing)
{
    make(true);
    auto gone = std::make_unique<QObject>();
    // The splitter must not keep its target alive, and its reference has to turn null when the
    // object dies. A plain pointer would still hold the old address here.
    splitter->setTarget(gone.get());
    gone.reset();
    EXPECT_EQ(splitter->target(), nullptr);
    const QPoint press = at({4, 50});
    QTest::mousePress(handle(), Qt::LeftButton, {}, press, QTest::mouseDoubleClickInterval);
    QTest::mouseMove(handle(), press + QPoint(60, 0));
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, press);
    EXPECT_TRUE(sent.empty());
}

TEST_F(SplitterTest, ADraggableSplitterShowsItsHandleAndCursor)
{
    struct Case {
        const char* name;
        bool vertical;
        bool draggable;
        Qt::CursorShape cursorShape; // when set
    };
    const Case cases[] = {
        {"vertical", true, true, Qt::BitmapCursor},
        {"horizontal", false, true, Qt::BitmapCursor},
        {"not draggable", true, false, Qt::ArrowCursor},
    };
    // Taken from a fresh widget, so the comparison follows the palette of the machine's style
    // instead of a fixed colour.
    const QColor background = QWidget().palette().color(QPalette::Window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.vertical);
        splitter->setDraggable(c.draggable);
        // Qt sets this attribute in setCursor and clears it in unsetCursor, so it tells an own
        // cursor from an inherited one.
        EXPECT_EQ(splitter->testAttribute(Qt::WA_SetCursor), c.draggable) << "a cursor only when draggable";
        if (c.draggable) {
            const QCursor expected = c.vertical ? VerticalSplitterCursor() : HorizontalSplitterCursor();
            EXPECT_EQ(splitter->cursor().shape(), c.cursorShape);
            // Both splitter cursors have the shape BitmapCursor, so only their pixels can show
            // that the right one was chosen.
            EXPECT_EQ(splitter->cursor().pixmap().toImage(), expected.pixmap().toImage());
        }
        const QImage image = splitter->grab().toImage();
        // The bar is 9 across and the handle 5, so a centred handle leaves 2 pixels free on either
        // side. That is why row 0 above the middle is still background in the horizontal case too.
        const QPoint middle(image.width() / 2, image.height() / 2);
        EXPECT_EQ(image.pixelColor(0, 0), background);
        EXPECT_EQ(image.pixelColor(middle.x(), 0), background) << "no handle at the edge";
        if (c.draggable)
            EXPECT_LT(image.pixelColor(middle).lightness(), 0x50) << "the handle's dark middle";
        else
            EXPECT_EQ(image.pixelColor(middle), background);
    }
}

TEST(CSplitterView, TheHandleImageIsLoadedOnceAndTheAbstractAxisIsAProgrammingError)
{
    const platform::Image& image = CSplitterView::splitterHandleImage();
    EXPECT_EQ(image.size(), NSMakeSize(5, 5));
    // Equal addresses show that one shared image is handed out, not a new one for a second call.
    EXPECT_EQ(&CSplitterView::splitterHandleImage(), &image);

    // The base class can be created, but it has no axis: its two axis methods raise an assertion,
    // while cursor and draggable flag have usable defaults.
    CSplitterView abstract;
    EXPECT_THROW(abstract.dragCoordFromMousePoint(NSMakePoint(1, 2)), platform::InternalInconsistency);
    EXPECT_THROW(abstract.dragOffsetFromClickPoint(NSMakePoint(1, 2)), platform::InternalInconsistency);
    EXPECT_EQ(abstract.splitterCursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(abstract.isDraggable());

    CVerticalSplitterView vertical;
    CHorizontalSplitterView horizontal;
    // The vertical splitter picks x and the horizontal one y, for the mouse point and for the
    // offset alike, so the two can be subtracted. The value 7 comes back unchanged, so a point
    // must already be in upward y when it is passed in.
    EXPECT_EQ(vertical.dragCoordFromMousePoint(NSMakePoint(3, 7)), 3);
    EXPECT_EQ(horizontal.dragCoordFromMousePoint(NSMakePoint(3, 7)), 7);
    EXPECT_EQ(vertical.dragOffsetFromClickPoint(NSMakePoint(3, 7)), 3);
    EXPECT_EQ(horizontal.dragOffsetFromClickPoint(NSMakePoint(3, 7)), 7);
}

} // namespace
