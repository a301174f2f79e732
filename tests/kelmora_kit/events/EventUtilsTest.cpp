/*
 * Feeds hand-made mouse, key and wheel events to the event helpers and compares the results with
 * tables of cases. Small builders produce mouse events whose widget, window and screen positions
 * differ, so that mixing up coordinate systems shows. Drag detection is tested both on single
 * event pairs and through a widget that keeps a copy of its mouse-down. The other tests cover
 * autoscroll bands, smooth scrolling, key and menu recognition, the end of a mouse press, and the
 * moving of nearby clicks onto a rectangle.
 */
#include "kelmora_kit/cocoa/events/EventUtils.h"

#include "tests/support/GeometryPrinters.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The point passed in is the window position; the other two derive from it. For (10, 10) the
// widget position is (5, 3) and the screen position (110, 210).
QMouseEvent mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Widget, window and screen positions differ, as they do for a view inside a window.
    return QMouseEvent(type, at - QPointF(5, 7), at, at + QPointF(100, 200), button, buttons, modifiers);
}

// Qt reports the held buttons as they are after the event, so a press lists its button both as the
// cause and among those held.
QMouseEvent press(QPointF at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return mouse(QEvent::MouseButtonPress, at, button, button, modifiers);
}

// A move is not caused by a button, so the button is NoButton and the held ones appear only in the
// button state.
QMouseEvent drag(QPointF at, Qt::MouseButtons held = Qt::LeftButton)
{
    return mouse(QEvent::MouseMove, at, Qt::NoButton, held);
}

// The released button is named as the cause but is no longer among the held ones, following Qt's
// after-the-event rule.
QMouseEvent release(QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    return mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// Gives a failed comparison readable text in place of an enum number. The switch has no default,
// so a compiler can warn about an enumerator left out; the final return serves values outside the
// enumeration.
const char* name(kelmora::DragDetection d)
{
    switch (d) {
    case kelmora::DragDetection::Pending:
        return "pending";
    case kelmora::DragDetection::Drag:
        return "drag";
    case kelmora::DragDetection::Click:
        return "click";
    }
    return "?";
}

TEST(DetectDrag, DecidesBetweenDragAndClickAtTheThreshold)
{
    const QMouseEvent down = press({10, 10});
    // Names the event that the out parameter must point to afterwards: neither, the original
    // mouse-down or the event just examined.
    enum class Out { None, MouseDown, Current };
    constexpr auto kPress = QEvent::MouseButtonPress;
    constexpr auto kMove = QEvent::MouseMove;
    constexpr auto kRelease = QEvent::MouseButtonRelease;
    constexpr Qt::MouseButton kLeft = Qt::LeftButton;
    constexpr Qt::MouseButton kRight = Qt::RightButton;
    constexpr Qt::MouseButton kNone = Qt::NoButton;
    struct Case {
        const char* what;
        QEvent::Type type;
        QPointF at;
        Qt::MouseButton button; // pressed or released
        Qt::MouseButtons held;  // after the event
        // When set, a move with the left button held is a drag at any distance, even zero, and the
        // out parameter gives the mouse-down instead of the move.
        bool immediate;
        kelmora::DragDetection expected;
        Out out;
    };
    // The threshold of 3 applies to each axis by itself and includes 3 exactly. A move of 2.9 on
    // both axes is about 4.1 along the diagonal and still pending, while 3.0 on a single axis is a
    // drag. Only the left button counts: moves without it, and presses or releases of the right
    // button, decide nothing.
    const Case cases[] = {
        {"the mouse-down itself", kPress, {10, 10}, kLeft, kLeft, false, kelmora::DragDetection::Pending, Out::None},
        {"2.9 on both axes", kMove, {12.9, 12.9}, kNone, kLeft, false, kelmora::DragDetection::Pending, Out::None},
        {"-2.99 on both axes", kMove, {7.01, 7.01}, kNone, kLeft, false, kelmora::DragDetection::Pending, Out::None},
        {"3.0 to the right", kMove, {13, 10}, kNone, kLeft, false, kelmora::DragDetection::Drag, Out::Current},
        {"3.0 to the left", kMove, {7, 10}, kNone, kLeft, false, kelmora::DragDetection::Drag, Out::Current},
        {"3.0 up", kMove, {10, 7}, kNone, kLeft, false, kelmora::DragDetection::Drag, Out::Current},
        {"3.5 down, 0.5 across", kMove, {10.5, 13.5}, kNone, kLeft, false, kelmora::DragDetection::Drag, Out::Current},
        {"a move without buttons", kMove, {20, 20}, kNone, kNone, false, kelmora::DragDetection::Pending, Out::None},
        {"a move with the right button",
         kMove,
         {20, 20},
         kNone,
         kRight,
         false,
         kelmora::DragDetection::Pending,
         Out::None},
        {"a left release", kRelease, {11, 11}, kLeft, kNone, false, kelmora::DragDetection::Click, Out::Current},
        {"a right release", kRelease, {11, 11}, kRight, kLeft, false, kelmora::DragDetection::Pending, Out::None},
        {"a right press", kPress, {11, 11}, kRight, kLeft | kRight, false, kelmora::DragDetection::Pending, Out::None},
        {"immediate: any drag", kMove, {10.5, 10}, kNone, kLeft, true, kelmora::DragDetection::Drag, Out::MouseDown},
        {"immediate: no movement", kMove, {10, 10}, kNone, kLeft, true, kelmora::DragDetection::Drag, Out::MouseDown},
        {"immediate: a release", kRelease, {10, 10}, kLeft, kNone, true, kelmora::DragDetection::Click, Out::Current},
        {"immediate: a move without buttons",
         kMove,
         {30, 30},
         kNone,
         kNone,
         true,
         kelmora::DragDetection::Pending,
         Out::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QMouseEvent event = mouse(c.type, c.at, c.button, c.held);
        const QMouseEvent* out = &down; // overwritten in every case
        const kelmora::DragDetection result = DetectDrag(down, event, c.immediate, 3, &out);
        EXPECT_STREQ(name(result), name(c.expected));
        // Pointers are compared, so the result must refer to the caller's own event objects and
        // not to copies.
        const QMouseEvent* expected = c.out == Out::None ? nullptr : c.out == Out::MouseDown ? &down : &event;
        EXPECT_EQ(out, expected);
        EXPECT_EQ(DetectDrag(down, event, c.immediate, 3), c.expected); // outEvent may be null
    }
}

// A view that tracks a press with DetectDrag from its handlers, as the application's views do.
class DragProbe : public QWidget {
public:
    // Holds one verdict for each mouse event handled while a mouse-down is stored, in order of
    // arrival.
    std::vector<std::string> steps;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Qt's event object lasts only for the handler call, so later moves need a copy of their
        // own. It is stored before the step, which makes the press compare itself with its copy
        // and give "pending".
        mDown.reset(e->clone());
        step(*e);
    }
    void mouseMoveEvent(QMouseEvent* e) override { step(*e); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The step must come before the reset; with the mouse-down gone, the release would not be
        // recorded.
        step(*e);
        mDown.reset();
    }

private:
    void step(const QMouseEvent& e)
    {
        // Moves that arrive with no press under way have nothing to be compared with and are
        // skipped.
        if (mDown)
            steps.push_back(name(DetectDrag(*mDown, e, false, 3)));
    }
    // The copied mouse-down, owned from press to release; null means that no press is being
    // tracked.
    std::unique_ptr<QMouseEvent> mDown;
};

TEST(DetectDrag, FollowsAPressFromTheViewsHandlers)
{
    DragProbe view;
    view.resize(100, 100);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&view, QPoint(12, 12));
    QTest::mouseMove(&view, QPoint(10, 13));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(10, 13));
    // Each verdict rests only on the mouse-down and the current event: (12, 12) is 2 away and
    // pending, (10, 13) is 3 away and a drag. The release still gives "click" after that drag, so
    // a view that cares must remember the drag itself.
    EXPECT_EQ(view.steps, (std::vector<std::string>{"pending", "pending", "drag", "click"}));

    view.steps.clear();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(view.steps, (std::vector<std::string>{"pending", "click"}));
}

TEST(AutoscrollProportions, MeasuresTheDepthInTheBandsInsideTheEdges)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // With a margin of 20 the bands on each axis run from 0 to 20 and from 80 to 100.
    const NSRect r = NSMakeRect(0, 0, 100, 100);
    struct Case {
        NSPoint p;
        float x, y;
        bool result;
    };
    // The depth is measured from the inner edge and is negative towards the low side: y of 90
    // gives (90 - 80) / 20 = 0.5, and y of 5 gives -(20 - 5) / 20 = -0.75. The outer edge belongs
    // to the band, so 100 and 0 give the full 1 and -1. A NaN point counts as outside.
    const Case cases[] =
        {
            {{50, 90}, 0, 0.5f, true},      {{50, 100}, 0, 1, true},
            {{50, 80}, 0, 0, false},  // the band's inner edge is outside it
            {{50, 101}, 0, 0, false}, // beyond the edge
            {{50, 5}, 0, -0.75f, true},     {{50, 0}, 0, -1, true},
            {{50, 20}, 0, 0, false},        {{50, -1}, 0, 0, false},
            {{90, 50}, 0.5f, 0, false}, // the result is the vertical axis' flag
            {{5, 95}, -0.75f, 0.75f, true}, {{kNaN, kNaN}, 0, 0, false},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.p));
        // 7 is no possible proportion, so it shows whether both outputs are written even when the
        // result is false.
        float x = 7, y = 7;
        EXPECT_EQ(AutoscrollProportions(r, 20, c.p, &x, &y), c.result);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }
    // An offset rectangle, and a margin of 0 (no bands).
    float x = 7, y = 7;
    // The bands here are 10 wide. For x, 135 is halfway from 130 to 140; for y, -48 is 8 beyond
    // the inner edge at -40 towards -50, hence -0.8.
    EXPECT_TRUE(AutoscrollProportions(NSMakeRect(100, -50, 40, 40), 10, NSMakePoint(135, -48), &x, &y));
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, -0.8f);
    // The outputs still hold 0.5 and -0.8 from the call above, so the zeros below show that they
    // are reset.
    EXPECT_FALSE(AutoscrollProportions(r, 0, NSMakePoint(100, 100), &x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Either output may be null when only the result is wanted.
    EXPECT_TRUE(AutoscrollProportions(r, 20, NSMakePoint(50, 90), nullptr, nullptr));
}

TEST(AutoscrollProportion, OneBandOnEitherSide)
{
    struct Case {
        float inner, outer, v, out;
        bool result;
    };
    // The order of the two edges sets the sign. From 80 to 100 the depth is positive, 85 giving 5
    // / 20 = 0.25; from 20 down to 0 it is negative, 15 giving -0.25. An empty band has no width
    // to divide by and counts as not hit.
    const Case cases[] = {
        {80, 100, 85, 0.25f, true}, {80, 100, 80, 0, false},  {80, 100, 100, 1, true}, {20, 0, 15, -0.25f, true},
        {20, 0, 0, -1, true},       {20, 0, -0.5f, 0, false}, {50, 50, 50, 0, false}, // an empty band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inner) + " " + std::to_string(c.outer) + " " + std::to_string(c.v));
        float out = 7;
        EXPECT_EQ(AutoscrollProportion(c.inner, c.outer, c.v, &out), c.result);
        EXPECT_FLOAT_EQ(out, c.out);
    }
}

TEST(SmoothScrollEventOffset, TakesTouchpadAndFineWheelDeltasButNotWholeNotches)
{
    struct Case {
        const char* what;
        QPoint pixels;
        QPoint angle;
        Qt::ScrollPhase phase;
        bool smooth;
        NSPoint offset;
    };
    // Pixel deltas are taken as they are and win over the angle, even when the angle is a whole
    // notch of 120. Without them, an angle that is no multiple of 120 is divided by 12: 30 gives
    // 2.5 and -60 gives -5. Whole notches are refused, but a scroll phase makes even an event with
    // no deltas count as smooth.
    const Case cases[] = {
        {"pixel delta", {3, -7}, {24, -56}, Qt::ScrollUpdate, true, {3, -7}},
        {"pixel delta without phase", {0, 12}, {0, 120}, Qt::NoScrollPhase, true, {0, 12}},
        {"fine wheel", {0, 0}, {0, 30}, Qt::NoScrollPhase, true, {0, 2.5f}},
        {"fine horizontal wheel", {0, 0}, {-60, 0}, Qt::NoScrollPhase, true, {-5, 0}},
        {"touchpad end without deltas", {0, 0}, {0, 0}, Qt::ScrollEnd, true, {0, 0}},
        {"one notch", {0, 0}, {0, 120}, Qt::NoScrollPhase, false, {}},
        {"two notches down", {0, 0}, {0, -240}, Qt::NoScrollPhase, false, {}},
        {"a notch sideways", {0, 0}, {120, 0}, Qt::NoScrollPhase, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QWheelEvent e(QPointF(10, 10), QPointF(110, 210), c.pixels, c.angle, Qt::NoButton, Qt::NoModifier,
                            c.phase, false);
        // The offset starts at a value that no row expects, which shows that a refused event
        // leaves it untouched.
        NSPoint offset = NSMakePoint(99, 99);
        EXPECT_EQ(SmoothScrollEventOffset(e, &offset), c.smooth);
        EXPECT_EQ(offset, c.smooth ? c.offset : NSMakePoint(99, 99));
    }
}

TEST(EventTests, TabBacktabAndContextMenu)
{
    const QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    const QKeyEvent controlTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("\t"));
    const QKeyEvent tabUp(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    const QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier, QString());
    const QKeyEvent shiftTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ShiftModifier, QStringLiteral("\t"));
    // Some back-tabs are known only by their character, U+0019, so the key code here is
    // deliberately unknown.
    const QKeyEvent backtabCharacter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x19)));
    const QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    const QMouseEvent click = press({1, 1});
    // Qt on macOS reports the Control key as MetaModifier and the Command key as ControlModifier,
    // so this is the Control-click and the next one the Command-click.
    const QMouseEvent controlClick = press({1, 1}, Qt::LeftButton, Qt::MetaModifier);
    const QMouseEvent commandClick = press({1, 1}, Qt::LeftButton, Qt::ControlModifier);
    const QMouseEvent rightClick = press({1, 1}, Qt::RightButton);
    const QMouseEvent rightDoubleClick = mouse(QEvent::MouseButtonDblClick, {1, 1}, Qt::RightButton, Qt::RightButton);
    const QMouseEvent rightUp = release({1, 1}, Qt::RightButton);
    const QMouseEvent controlDrag = mouse(QEvent::MouseMove, {1, 1}, Qt::NoButton, Qt::LeftButton, Qt::MetaModifier);

    struct Case {
        const char* what;
        const QEvent* e;
        bool tab, backtab, contextMenu;
    };
    const Case cases[] = {
        {"Tab", &tab, true, false, false},
        {"Ctrl-Tab", &controlTab, true, false, false},
        {"Tab released", &tabUp, false, false, false},
        {"back-tab", &backtab, false, true, false},
        {"Shift-Tab", &shiftTab, false, true, false},
        {"U+0019", &backtabCharacter, false, true, false},
        {"a letter", &letter, false, false, false},
        {"left click", &click, false, false, false},
        {"Control-click", &controlClick, false, false, true},
        {"Command-click", &commandClick, false, false, false},
        {"right click", &rightClick, false, false, true},
        {"right double click", &rightDoubleClick, false, false, true},
        {"right release", &rightUp, false, false, false},
        {"Control-drag", &controlDrag, false, false, false},
        {"no event", nullptr, false, false, false},
    };
    // Each event goes through all three tests, so a key test also meets mouse events and the menu
    // test key events; they must check the type before reading more, and accept null.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsTabEvent(c.e), c.tab);
        EXPECT_EQ(IsBacktabEvent(c.e), c.backtab);
        EXPECT_EQ(IsContextMenuEvent(c.e), c.contextMenu);
    }
}

// The function judges one event per call and returns true only for the left button's release.
// Waiting for that release is therefore up to the caller, which passes it the events as they
// arrive.
TEST(ConsumeEventsUntilMouseUp, EndsAtTheLeftRelease)
{
    const QMouseEvent moved = drag({5, 5});
    const QMouseEvent rightUp = release({5, 5}, Qt::RightButton);
    const QMouseEvent leftUp = release({5, 5});
    const QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(ConsumeEventsUntilMouseUp(&moved));
    EXPECT_FALSE(ConsumeEventsUntilMouseUp(&rightUp));
    EXPECT_FALSE(ConsumeEventsUntilMouseUp(&key));
    EXPECT_FALSE(ConsumeEventsUntilMouseUp(nullptr));
    EXPECT_TRUE(ConsumeEventsUntilMouseUp(&leftUp));
}

TEST(MagnetizeMouseDownEventToBaseRect, PullsNearbyClicksOntoTheRectangle)
{
    // The rectangle spans x from 20 to 80 and y from 20 to 30, with y growing downwards.
    const NSRect base = NSMakeRect(20, 20, 60, 10);
    struct Case {
        const char* what;
        QPointF at;
        float distance;
        bool moved;
        QPointF to;
    };
    // A point goes to the nearest point of the rectangle if its straight-line distance is strictly
    // less than the limit. From (17, 16) to the corner (20, 20) it is 5, by 3 and 4, so 5.01
    // accepts it and 5 does not. The strict rule also explains the inside point: its distance is
    // 0, which is not less than 0.
    const Case cases[] = {
        {"inside", {50, 25}, 4, true, {50, 25}},
        {"inside, distance 0", {50, 25}, 0, false, {}},
        {"3 below", {50, 33}, 4, true, {50, 30}},
        {"4 below: not closer than 4", {50, 34}, 4, false, {}},
        {"3 left and 4 above: 5 away", {17, 16}, 5.01f, true, {20, 20}},
        {"5 away, distance 5", {17, 16}, 5, false, {}},
        {"far", {200, 200}, 10, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The extra held button and the modifier are there to show that they carry over to the
        // moved event.
        const QMouseEvent e =
            mouse(QEvent::MouseButtonPress, c.at, Qt::LeftButton, Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier);
        // The pointer is parked at a known place first, so that the checks can tell whether the
        // call moved it.
        QCursor::setPos(0, 0);
        const std::unique_ptr<QMouseEvent> moved = MagnetizeMouseDownEventToBaseRect(e, base, c.distance);
        ASSERT_EQ(moved != nullptr, c.moved);
        if (!moved) {
            EXPECT_EQ(QCursor::pos(), QPoint(0, 0));
            continue;
        }
        EXPECT_EQ(moved->type(), QEvent::MouseButtonPress);
        EXPECT_EQ(moved->scenePosition(), c.to);
        // All three positions shift by the same amount. A click at (50, 33) moves up by 3, taking
        // the widget position from (45, 26) to (45, 23) and the screen position from (150, 233) to
        // (150, 230).
        EXPECT_EQ(moved->position(), c.to - QPointF(5, 7));
        EXPECT_EQ(moved->globalPosition(), c.to + QPointF(100, 200));
        EXPECT_EQ(moved->button(), Qt::LeftButton);
        EXPECT_EQ(moved->buttons(), Qt::LeftButton | Qt::RightButton);
        EXPECT_EQ(moved->modifiers(), Qt::ShiftModifier);
        EXPECT_EQ(moved->timestamp(), e.timestamp());
        // The real pointer follows to the new screen position, so later moves start from where the
        // press now seems to be.
        EXPECT_EQ(QCursor::pos(), (c.to + QPointF(100, 200)).toPoint());
    }
    // Only left mouse-downs are moved; a double click is one.
    const QMouseEvent rightDown = press({50, 33}, Qt::RightButton);
    const QMouseEvent leftUp = release({50, 33});
    const QMouseEvent doubleClick = mouse(QEvent::MouseButtonDblClick, {50, 33}, Qt::LeftButton, Qt::LeftButton);
    // The click is 3 away with a limit of 10, so distance cannot be the cause of these refusals;
    // the button and the event type are.
    EXPECT_EQ(MagnetizeMouseDownEventToBaseRect(rightDown, base, 10), nullptr);
    EXPECT_EQ(MagnetizeMouseDownEventToBaseRect(leftUp, base, 10), nullptr);
    const std::unique_ptr<QMouseEvent> moved = MagnetizeMouseDownEventToBaseRect(doubleClick, base, 10);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->type(), QEvent::MouseButtonDblClick);
    EXPECT_EQ(moved->scenePosition(), QPointF(50, 30));
}

} // namespace
