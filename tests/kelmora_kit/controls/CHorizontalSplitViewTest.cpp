/*
 * Checks a split view that keeps a splitter 9 high between a top and a bottom view. Frames are
 * compared in coordinates with y pointing up, while mouse positions and Qt geometry count from the
 * top. awakeFromNib() makes the splitter and has to run before ranges and positions mean anything.
 * Drags, direct moves, resizes and swaps then change one coordinate, from which both view frames
 * follow. laidOut() checks that relation after nearly every change, and a notification counter
 * checks how often a move is announced.
 */
#include "kelmora_kit/controls/CHorizontalSplitView.h"

#include "kelmora_kit/controls/CHorizontalSplitterView.h"
#include "platform/notifications/NotificationCenter.h"
#include "tests/support/GeometryPrinters.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A split view 200 x 300 in a window of its size, after awakeFromNib, with a top and a bottom
// view, counting its "HorizontalSplitViewMoved" notifications.
class SplitViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(200, 300);
        split = new CHorizontalSplitView(window.get());
        split->resize(200, 300);
        split->awakeFromNib();
        top = new QWidget;
        bottom = new QWidget;
        split->setTopView(top);
        split->setBottomView(bottom);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
        // Counting starts here, just before the observer is added, so nothing from the setup is
        // included.
        moves = 0;
        observer = platform::NotificationCenter::defaultCenter().addObserver(
            QString(HorizontalSplitViewMovedNotification), split, [this](const platform::Notification&) { ++moves; });
    }

    // The lower edge of the splitter with y up, which is also the height left for the bottom view.
    float coord() const { return split->frameOfSubview(split->splitterView()).origin.y; }
    // Resizes the window and the split view with it.
    void resizeTo(int height)
    {
        // The split view is in no layout, so a new window size does not reach it by itself.
        window->resize(200, height);
        split->resize(200, height);
    }
    ::testing::AssertionResult laidOut() const
    {
        // The three frames must fill the split view exactly. At coordinate 100 and height 300 the
        // bottom view covers 0 to 100, the splitter 100 to 109 and the top view the remaining 191.
        // Meant for a split view that has both views and is 200 wide.
        const NSRect s = split->frameOfSubview(split->splitterView());
        const NSRect t = split->frameOfSubview(split->topView());
        const NSRect b = split->frameOfSubview(split->bottomView());
        const float h = static_cast<float>(split->height());
        if (s != NSMakeRect(0, s.origin.y, 200, 9))
            return ::testing::AssertionFailure() << "splitter " << ::testing::PrintToString(s);
        if (t != NSMakeRect(0, NSMaxY(s), 200, h - NSMaxY(s)))
            return ::testing::AssertionFailure()
                << "top view " << ::testing::PrintToString(t) << " over " << ::testing::PrintToString(s);
        if (b != NSMakeRect(0, 0, 200, s.origin.y))
            return ::testing::AssertionFailure()
                << "bottom view " << ::testing::PrintToString(b) << " under " << ::testing::PrintToString(s);
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<QWidget> window;
    CHorizontalSplitView* split = nullptr;
    QWidget* top = nullptr;
    QWidget* bottom = nullptr;
    int moves = 0;
    platform::ObserverToken observer;
};

TEST_F(SplitViewTest, AwakeFromNibMakesAMiddleSplitterAt100WithTheDefaultMinima)
{
    CHorizontalSplitterView* splitter = split->splitterView();
    ASSERT_NE(splitter, nullptr);
    EXPECT_TRUE(split->isDraggable());
    EXPECT_EQ(split->topViewMinHeight(), 50u);
    EXPECT_EQ(split->bottomViewMinHeight(), 50u);
    EXPECT_EQ(splitter->dragMin(), 50);
    // The height less the minimum above the splitter and the splitter itself: 300 - 50 - 9 = 241.
    EXPECT_EQ(splitter->dragMax(), 241);
    EXPECT_EQ(coord(), 100);
    EXPECT_EQ(splitter->geometry(), QRect(0, 191, 200, 9)) << "y-up 100 is 191 from the top";
    EXPECT_TRUE(laidOut());
    // Qt stacks later children above earlier ones. The splitter was made before the views were
    // set, so the setters have to put the views below it, or they could cover it.
    EXPECT_LT(split->children().indexOf(top), split->children().indexOf(splitter)) << "views lie under the splitter";
    EXPECT_LT(split->children().indexOf(bottom), split->children().indexOf(splitter));
    EXPECT_EQ(splitter->target(), split);

    split->awakeFromNib();
    EXPECT_EQ(split->splitterView(), splitter) << "a second call makes nothing";
}

TEST_F(SplitViewTest, DraggingKeepsTheSplitterInsideTheMinimaAndLaysOutTheViews)
{
    struct Case {
        const char* name;
        unsigned topMin, bottomMin;
        // The press is 4 below the splitter's top edge, so its lower edge ends up 5 below the
        // mouse: 150 gives 300 - 150 - 5 = 145. Positions outside the range stop at its ends.
        int mouseY; // in the window, y down; pressed 4 below the splitter's top edge
        float coord;
    };
    const Case cases[] = {
        {"inside", 50, 50, 150, 300 - 150 - 5},      {"over the top", 50, 50, 0, 241},
        {"under the bottom", 50, 50, 290, 50},       {"minima 80 and 20, up", 80, 20, 0, 271},
        {"minima 80 and 20, down", 80, 20, 299, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first number is the lowest coordinate allowed and the second the room kept above the
        // splitter: 80 and 20 allow 80 to 300 - 20 - 9 = 271.
        split->setTopViewMinHeight(c.topMin, c.bottomMin);
        // Every case starts from 100. The counter is reset after this move so that only the drag
        // is counted.
        split->moveSplitterToCoord(100);
        moves = 0;
        QWindow* handle = window->windowHandle();
        const QPoint press = split->splitterView()->mapTo(window.get(), QPoint(100, 4));
        // The delay keeps this press from joining the previous case's release into a double click.
        QTest::mousePress(handle, Qt::LeftButton, {}, press, QTest::mouseDoubleClickInterval);
        QTest::mouseMove(handle, QPoint(100, c.mouseY));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(100, c.mouseY));
        EXPECT_EQ(coord(), c.coord);
        EXPECT_TRUE(laidOut());
        // The whole drag is announced once, also when the position was clamped.
        EXPECT_EQ(moves, 1);
    }
}

// The cases build on each other, each resizing from the state the last one left. At height 150 the
// maximum is 150 - 59 = 91, so the splitter is pushed down from 100. It does not return when there
// is room again, and only the push is announced.
TEST_F(SplitViewTest, ResizingKeepsTheSplitterAboveTheBottomUntilItMustMoveDown)
{
    struct Case {
        const char* name;
        int height;
        float coord;
        int moves;
    };
    const Case cases[] = {
        {"taller: the top view grows", 400, 100, 0},
        {"shorter, still room", 200, 100, 0},
        {"below the splitter: pushed down to the new maximum", 150, 91, 1},
        {"taller again: it stays", 300, 91, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moves = 0;
        resizeTo(c.height);
        EXPECT_EQ(split->splitterView()->dragMax(), static_cast<float>(c.height) - 59);
        EXPECT_EQ(coord(), c.coord);
        EXPECT_EQ(moves, c.moves);
        EXPECT_TRUE(laidOut());
    }
}

// Qt holds back the resize event of a hidden widget until it is shown. The move must therefore
// take the new height of 400 into account itself.
TEST_F(SplitViewTest, AHiddenSplitViewCatchesUpWithItsSizeWhenItIsUsed)
{
    window->hide();
    resizeTo(400);
    split->moveSplitterToCoord(120);
    EXPECT_TRUE(laidOut());
    window->show();
    EXPECT_TRUE(laidOut());
    EXPECT_EQ(coord(), 120);
}

TEST_F(SplitViewTest, SwappingExchangesViewsAndMinimaAndMirrorsTheSplitter)
{
    split->setTopViewMinHeight(80, 20);
    moves = 0;
    split->swapViews();
    EXPECT_EQ(split->topView(), bottom);
    EXPECT_EQ(split->bottomView(), top);
    EXPECT_EQ(split->topViewMinHeight(), 20u);
    EXPECT_EQ(split->bottomViewMinHeight(), 80u);
    // The room above the splitter becomes the room below it: 300 - 100 - 9 = 191.
    EXPECT_EQ(coord(), 191);
    EXPECT_TRUE(laidOut());
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(split->splitterView()->dragMin(), 80) << "the range follows only at the next change";
    // These are the minima the swap already left, set again so that the splitter's range is
    // computed from them: the new maximum is 300 - 80 - 9 = 211.
    split->setTopViewMinHeight(20, 80);
    EXPECT_EQ(split->splitterView()->dragMin(), 20);
    EXPECT_EQ(split->splitterView()->dragMax(), 211);
}

TEST_F(SplitViewTest, SettingViewsReplacesMovesOrKeepsThem)
{
    // The QPointer turns null when the widget is destroyed, which lets the test see the deletion.
    QPointer<QWidget> oldTop = top;
    split->setTopView(top);
    EXPECT_EQ(split->topView(), top) << "the same view changes nothing";

    auto* replacement = new QWidget;
    split->setTopView(replacement);
    // The old view is deleted later, not inside the setter. No event loop runs here, so the
    // pending deletion is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldTop.isNull()) << "the replaced view is deleted";
    EXPECT_EQ(split->topView(), replacement);
    EXPECT_EQ(replacement->parentWidget(), split);
    // Qt does not show a child added to a visible parent, so the setter has to do it.
    EXPECT_TRUE(replacement->isVisible());
    EXPECT_TRUE(laidOut());

    // The bottom view as the top view leaves the bottom empty instead of shown twice.
    split->setTopView(bottom);
    EXPECT_EQ(split->topView(), bottom);
    EXPECT_EQ(split->bottomView(), nullptr);
    // laidOut() needs both views, so the frame is checked directly: it starts at 100 + 9 = 109 and
    // is 191 high.
    EXPECT_EQ(split->frameOfSubview(bottom), NSMakeRect(0, 109, 200, 191));

    split->setBottomView(nullptr);
    split->setTopView(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(split->topView(), nullptr);
    split->moveSplitterToCoord(60);
    EXPECT_EQ(coord(), 60) << "without views the splitter still moves";
}

// Without a splitter the requests must do nothing and must not crash, and a lone top view gets the
// full 100 x 200.
TEST(CHorizontalSplitView, BeforeAwakeFromNibItHasNoSplitterAndIgnoresItsRequests)
{
    CHorizontalSplitView split;
    split.resize(100, 200);
    EXPECT_EQ(split.splitterView(), nullptr);
    EXPECT_FALSE(split.isDraggable());
    split.setDraggable(true);
    split.setTopViewMinHeight(10, 10);
    split.moveSplitterToCoord(50);
    auto* top = new QWidget;
    split.setTopView(top);
    EXPECT_EQ(split.frameOfSubview(top), NSMakeRect(0, 0, 100, 200));
}

} // namespace
