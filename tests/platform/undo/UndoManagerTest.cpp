/*
 * Checks UndoManager through small values whose setters register their own inverse, so that undo
 * and redo can be judged by the value they leave. The first fixture turns grouping by event off,
 * and its tests open and close groups by hand. They cover replay order, action names, the level
 * limit, removal of actions, errors and the saved position. The second fixture turns event
 * grouping on and sends Qt events, to show when the manager opens and closes groups by itself.
 */
#include "platform/undo/UndoManager.h"

#include "platform/services/AssertionHandler.h"
#include "platform/services/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

using platform::InternalInconsistency;
using platform::UndoManager;

// A value whose setter registers its own inverse, as the document's workers do.
struct Value {
    explicit Value(UndoManager& manager) : manager(manager) {}

    UndoManager& manager;
    int value = 0;
    std::vector<int> sets; // every value set, in order

    void set(int newValue)
    {
        const int old = value;
        value = newValue;
        sets.push_back(newValue);
        // Replaying the closure calls set() again, which registers the opposite change. That is
        // how an undo builds its redo step and the other way round: going from 0 to 1 registers
        // set(0), and running that registers set(1). The closure holds this, so the Value must
        // stay alive while its steps can still be replayed.
        manager.registerUndo(this, [this, old] { set(old); });
    }
};

class UndoManagerTest : public ::testing::Test {
protected:
    // With event grouping off, registerUndo() needs a group opened by the caller, so nothing is
    // grouped behind a test's back.
    void SetUp() override { manager.setGroupsByEvent(false); }

    // One named top-level step setting the value.
    void step(int newValue, const QString& name = {}, Value* target = nullptr)
    {
        manager.beginUndoGrouping();
        (target ? *target : value).set(newValue);
        // The name is set while the group is open and so belongs to this step; an empty name
        // leaves the step unnamed.
        if (!name.isEmpty())
            manager.setActionName(name);
        manager.endUndoGrouping();
    }

    UndoManager manager;
    // Declared after manager, so it is destroyed first and its reference never dangles.
    Value value{manager};
};

TEST_F(UndoManagerTest, GroupReplaysInReverseAndRedoIsBuiltFromUndo)
{
    manager.beginUndoGrouping();
    value.set(1);
    value.set(2);
    value.set(3);
    manager.endUndoGrouping();
    ASSERT_TRUE(manager.canUndo());
    EXPECT_FALSE(manager.canRedo());

    manager.undo();
    EXPECT_EQ(value.value, 0);
    // The setters registered 0, 1 and 2 as old values; undo runs them newest first, giving 2, 1,
    // 0. Those calls register 3, 2 and 1, which redo again runs backwards, giving 1, 2, 3.
    EXPECT_EQ(value.sets, (std::vector<int>{1, 2, 3, 2, 1, 0}));
    EXPECT_FALSE(manager.canUndo());
    ASSERT_TRUE(manager.canRedo());

    manager.redo();
    EXPECT_EQ(value.value, 3);
    EXPECT_EQ(value.sets, (std::vector<int>{1, 2, 3, 2, 1, 0, 1, 2, 3}));
    EXPECT_FALSE(manager.canRedo());

    // The undo step rebuilt by redo is as good as the first.
    manager.undo();
    EXPECT_EQ(value.value, 0);
}

TEST_F(UndoManagerTest, StepsUndoNewestFirstAndANewRegistrationClearsRedo)
{
    step(1);
    step(2);
    step(3);
    manager.undo();
    manager.undo();
    EXPECT_EQ(value.value, 1);
    ASSERT_TRUE(manager.canRedo());

    // The two undos left steps 2 and 3 on the redo side. They started from a value of 1 that is
    // now 7, so the new registration discards them.
    step(7);
    EXPECT_FALSE(manager.canRedo());
    manager.redo(); // nothing to redo
    EXPECT_EQ(value.value, 7);
    manager.undo();
    EXPECT_EQ(value.value, 1);
    manager.undo();
    EXPECT_EQ(value.value, 0);
    EXPECT_FALSE(manager.canUndo());
}

TEST_F(UndoManagerTest, NestedGroupsFormOneStep)
{
    manager.beginUndoGrouping();
    value.set(1);
    manager.beginUndoGrouping();
    EXPECT_EQ(manager.groupingLevel(), 2);
    value.set(2);
    value.set(3);
    manager.endUndoGrouping();
    value.set(4);
    manager.endUndoGrouping();
    EXPECT_EQ(manager.groupingLevel(), 0);

    manager.undo();
    EXPECT_EQ(value.value, 0);
    // The inner group is replayed at its place within the outer one, so the order is the same as
    // without nesting.
    EXPECT_EQ(value.sets, (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 0}));
    EXPECT_FALSE(manager.canUndo());
    manager.redo();
    EXPECT_EQ(value.value, 4);
}

// Each misuse throws and leaves the state as it was: afterwards the two groups opened here are
// still open, and nothing can be undone.
TEST_F(UndoManagerTest, ProgrammingErrorsGoToTheAssertionHandler)
{
    platform::ScopedLogCapture log;
    EXPECT_THROW(manager.endUndoGrouping(), InternalInconsistency);
    EXPECT_THROW(manager.registerUndo(this, [] {}), InternalInconsistency); // no group, no event grouping
    // Enabling without an earlier disable would take the nesting count below zero.
    EXPECT_THROW(manager.enableUndoRegistration(), InternalInconsistency);
    EXPECT_THROW(manager.setLevelsOfUndo(-1), InternalInconsistency);
    manager.beginUndoGrouping();
    EXPECT_THROW(manager.registerUndo(this, nullptr), InternalInconsistency);
    EXPECT_THROW(manager.undoNestedGroup(), InternalInconsistency);
    manager.beginUndoGrouping();
    // Two levels are open. undo() and redo() close a single open group for the caller, but refuse
    // when groups are nested.
    EXPECT_THROW(manager.undo(), InternalInconsistency);
    EXPECT_THROW(manager.redo(), InternalInconsistency);
    EXPECT_EQ(manager.groupingLevel(), 2);
    EXPECT_FALSE(manager.canUndo());
}

TEST_F(UndoManagerTest, UndoDuringUndoIsAnError)
{
    manager.beginUndoGrouping();
    // This action calls undo() while its own step is being replayed.
    manager.registerUndo(this, [this] { manager.undo(); });
    manager.endUndoGrouping();
    platform::ScopedLogCapture log;
    EXPECT_THROW(manager.undo(), InternalInconsistency);
    // The undoing flag must be cleared even when the replay ends with an exception, or later
    // registrations would go to the wrong side.
    EXPECT_FALSE(manager.isUndoing());
}

TEST_F(UndoManagerTest, EmptyGroupsAreDropped)
{
    step(1);
    manager.undo();
    ASSERT_TRUE(manager.canRedo());

    manager.beginUndoGrouping();
    manager.beginUndoGrouping();
    manager.endUndoGrouping();
    manager.endUndoGrouping();
    EXPECT_FALSE(manager.canUndo());
    EXPECT_TRUE(manager.canRedo()); // an empty group registered nothing

    manager.disableUndoRegistration();
    // The value does become 5, but its inverse is ignored, so the group closes empty and is
    // dropped without touching redo.
    step(5);
    manager.enableUndoRegistration();
    EXPECT_FALSE(manager.canUndo());
    EXPECT_TRUE(manager.canRedo());

    // An undo that registers nothing leaves nothing to redo.
    step(2);
    // The inverse still runs and changes the value, but what it registers in turn is ignored, so
    // no redo step forms.
    manager.disableUndoRegistration();
    manager.undo();
    manager.enableUndoRegistration();
    // The undone step started from 5, the value left by the unregistered change above.
    EXPECT_EQ(value.value, 5);
    EXPECT_FALSE(manager.canRedo());
}

TEST_F(UndoManagerTest, UndoAndRedoCloseAnOpenGroupFirst)
{
    step(1);
    manager.beginUndoGrouping();
    value.set(2);
    EXPECT_TRUE(manager.canUndo());
    // The open group is closed and becomes the newest step, so only the change from 1 to 2 is
    // undone and step 1 remains.
    manager.undo();
    EXPECT_EQ(manager.groupingLevel(), 0);
    EXPECT_EQ(value.value, 1);

    manager.beginUndoGrouping(); // empty: dropped when redo closes it
    manager.redo();
    EXPECT_EQ(manager.groupingLevel(), 0);
    EXPECT_EQ(value.value, 2);
}

TEST_F(UndoManagerTest, UndoNestedGroupUndoesTheNewestStep)
{
    step(1);
    step(2);
    // With no group open, this undoes the newest top-level step just as undo() does, and that step
    // can be redone.
    manager.undoNestedGroup();
    EXPECT_EQ(value.value, 1);
    manager.redo();
    EXPECT_EQ(value.value, 2);
}

TEST_F(UndoManagerTest, ActionNamesTravelInBothDirections)
{
    step(1, "Type");
    step(2, "Bold");
    step(3); // unnamed
    struct Expect {
        const char* operation;
        QString undoTitle;
        QString redoTitle;
    };
    // A name moves with its step from one side to the other. The first undo takes back the unnamed
    // third step, so redo shows the bare "Redo"; the next takes back "Bold", which then appears on
    // the redo side.
    const std::vector<Expect> sequence = {
        {"start", "Undo", "Redo"},     {"undo", "Undo Bold", "Redo"},      {"undo", "Undo Type", "Redo Bold"},
        {"undo", "Undo", "Redo Type"}, {"redo", "Undo Type", "Redo Bold"}, {"redo", "Undo Bold", "Redo"},
    };
    for (const Expect& e : sequence) {
        // "start" matches neither branch, so the first row checks the titles before anything is
        // undone.
        if (std::string(e.operation) == "undo")
            manager.undo();
        else if (std::string(e.operation) == "redo")
            manager.redo();
        EXPECT_EQ(manager.undoMenuItemTitle(), e.undoTitle) << e.operation << " to " << value.value;
        EXPECT_EQ(manager.redoMenuItemTitle(), e.redoTitle) << e.operation << " to " << value.value;
    }
    EXPECT_EQ(manager.undoActionName(), "Bold");
    // The unnamed third step is waiting to be redone, so the name is empty although redo is
    // possible.
    EXPECT_EQ(manager.redoActionName(), "");
}

TEST_F(UndoManagerTest, NameSetDuringReplayNamesTheOppositeStep)
{
    // A worker that names its own step, so that the step redoing it is named too.
    std::function<void()> sort = [&] {
        // The inverse registers sort itself as the redo action, so redoing runs the whole worker
        // again, including its setActionName(). It refers to sort by reference, so sort must
        // outlive the replays below.
        manager.registerUndo(this, [&] { manager.registerUndo(this, sort); });
        manager.setActionName("Sort by Name");
    };
    manager.beginUndoGrouping();
    sort();
    manager.endUndoGrouping();
    // No group is open any more, so this renames the newest finished step.
    manager.setActionName("Renamed");
    EXPECT_EQ(manager.undoActionName(), "Renamed");
    manager.undo();
    EXPECT_EQ(manager.redoActionName(), "Renamed");
    manager.redo();
    // Undo handed "Renamed" on to the redo step, but during redo the worker sets its own name, and
    // that one wins.
    EXPECT_EQ(manager.undoActionName(), "Sort by Name");
}

TEST_F(UndoManagerTest, LevelsOfUndoDropTheOldestSteps)
{
    manager.setLevelsOfUndo(50);
    EXPECT_EQ(manager.levelsOfUndo(), 50);
    for (int i = 1; i <= 51; ++i)
        step(i, QStringLiteral("Set %1").arg(i));
    int undone = 0;
    while (manager.canUndo()) {
        manager.undo();
        ++undone;
    }
    // The 51st step pushes out the first, so undoing stops at 1, and the last step undone is "Set
    // 2".
    EXPECT_EQ(undone, 50);
    EXPECT_EQ(value.value, 1); // the first step is gone
    EXPECT_EQ(manager.redoActionName(), "Set 2");

    // Lowering the limit trims at once, on both sides.
    for (int i = 0; i < 10; ++i)
        manager.redo();
    // Ten redos have brought the value to 11. A limit of 3 keeps the steps to 9, 10 and 11, so
    // undoing ends at 8.
    manager.setLevelsOfUndo(3);
    undone = 0;
    while (manager.canUndo()) {
        manager.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(value.value, 8);
    int redone = 0;
    while (manager.canRedo()) {
        manager.redo();
        ++redone;
    }
    // Forty steps were left on the redo side before the limit was lowered. Only the three just
    // undone remain, and they lead back to 11.
    EXPECT_EQ(redone, 3);
    EXPECT_EQ(value.value, 11);
}

TEST_F(UndoManagerTest, RemoveAllActions)
{
    step(1);
    step(2);
    manager.undo();
    manager.beginUndoGrouping();
    value.set(3);
    // This also empties the group that is still open, so the change to 3 can no longer be undone.
    manager.removeAllActions();
    EXPECT_FALSE(manager.canUndo());
    EXPECT_FALSE(manager.canRedo());
    EXPECT_EQ(manager.groupingLevel(), 1); // the caller's group stays open for its end
    value.set(4);
    manager.endUndoGrouping();
    // The group holds only the change from 3 to 4, made after the removal, so undo stops at 3.
    manager.undo();
    EXPECT_EQ(value.value, 3);
    EXPECT_FALSE(manager.canUndo());
}

TEST_F(UndoManagerTest, RemoveAllActionsWithTarget)
{
    Value other{manager};
    step(1); // value only: dropped
    manager.beginUndoGrouping();
    value.set(2);
    other.set(20);
    manager.endUndoGrouping();
    step(30, {}, &other);
    step(3);
    manager.undo(); // value 3 -> 2 waits on the redo side

    // Removal works on single registrations, not whole steps: step 1 disappears, the mixed group
    // keeps only the part for other, and the redo side becomes empty.
    manager.removeAllActionsWithTarget(&value);
    EXPECT_FALSE(manager.canRedo());
    manager.undo();
    EXPECT_EQ(other.value, 20);
    manager.undo();
    EXPECT_EQ(other.value, 0);
    EXPECT_EQ(value.value, 2); // its registrations are gone
    EXPECT_FALSE(manager.canUndo());
    manager.redo();
    manager.redo();
    EXPECT_EQ(other.value, 30);
    EXPECT_EQ(value.value, 2);
}

TEST_F(UndoManagerTest, ActionsRemovedDuringReplayDoNotRun)
{
    Value other{manager};
    bool otherRan = false;
    manager.beginUndoGrouping();
    manager.registerUndo(&other, [&] { otherRan = true; });
    manager.registerUndo(this, [&] { manager.removeAllActionsWithTarget(&other); }); // runs first
    value.set(1);                                                                    // runs before both
    manager.endUndoGrouping();
    // The removal reaches into the group being replayed. Actions run in reverse, so the one
    // registered first is still waiting when the second removes it.
    manager.undo();
    EXPECT_FALSE(otherRan);
    EXPECT_EQ(value.value, 0);
    manager.redo();
    EXPECT_EQ(value.value, 1);
}

TEST_F(UndoManagerTest, DisabledRegistrationCountsNestedCalls)
{
    step(1);
    manager.undo();
    manager.disableUndoRegistration();
    manager.disableUndoRegistration();
    // Two disables need two enables; after one, registration is still off.
    manager.enableUndoRegistration();
    EXPECT_FALSE(manager.isUndoRegistrationEnabled());
    manager.registerUndo(this, [] {}); // ignored, even without a group
    EXPECT_TRUE(manager.canRedo());    // and redo is kept
    manager.enableUndoRegistration();
    EXPECT_TRUE(manager.isUndoRegistrationEnabled());
    step(2);
    EXPECT_FALSE(manager.canRedo());
}

TEST_F(UndoManagerTest, ThrowingActionClearsTheManagerAndRethrows)
{
    step(1);
    manager.beginUndoGrouping();
    value.set(2);
    // Registered last, so it runs first and throws before the inverse of set(2) is reached. The
    // value therefore stays at 2.
    manager.registerUndo(this, [] { throw std::runtime_error("broken inverse"); });
    manager.endUndoGrouping();
    manager.markSavedPosition();
    int changes = 0;
    // Connected after markSavedPosition(), so the count covers only the failing undo, which must
    // still announce the cleared history.
    QObject::connect(&manager, &UndoManager::changed, [&] { ++changes; });

    EXPECT_THROW(manager.undo(), std::runtime_error);
    EXPECT_FALSE(manager.isUndoing());
    EXPECT_EQ(manager.groupingLevel(), 0);
    // A half-replayed step no longer matches the document, so both sides are emptied, including
    // the intact step 1.
    EXPECT_FALSE(manager.canUndo());
    EXPECT_FALSE(manager.canRedo());
    EXPECT_FALSE(manager.isAtSavedPosition());
    EXPECT_EQ(changes, 1);

    step(5);
    manager.undo();
    EXPECT_EQ(value.value, 2);
    // The saved position was lost with the history, and undoing the later step doesn't bring it
    // back.
    EXPECT_FALSE(manager.isAtSavedPosition());
}

// --- the edited state ---

TEST_F(UndoManagerTest, SavedPositionFollowsUndoAndRedo)
{
    // A new manager counts as saved before any step is made.
    EXPECT_TRUE(manager.isAtSavedPosition());
    step(1);
    EXPECT_FALSE(manager.isAtSavedPosition());
    manager.markSavedPosition();
    EXPECT_TRUE(manager.isAtSavedPosition());
    manager.undo();
    EXPECT_FALSE(manager.isAtSavedPosition());
    manager.redo();
    EXPECT_TRUE(manager.isAtSavedPosition());
    step(2);
    manager.undo();
    EXPECT_TRUE(manager.isAtSavedPosition());

    // An open group that holds a registration is already a change.
    manager.beginUndoGrouping();
    // Opening a group changes nothing by itself; the first registration in it does.
    EXPECT_TRUE(manager.isAtSavedPosition());
    value.set(3);
    EXPECT_FALSE(manager.isAtSavedPosition());
    manager.endUndoGrouping();
    EXPECT_FALSE(manager.isAtSavedPosition());
}

TEST_F(UndoManagerTest, SavedPositionOnADiscardedRedoSideIsLostForGood)
{
    step(1);
    manager.markSavedPosition();
    manager.undo();
    step(2);
    // One step lies behind the document, just as at the save, but it is a different step.
    // Comparing the number of steps alone would wrongly report the document as saved.
    EXPECT_FALSE(manager.isAtSavedPosition());
    manager.undo();
    EXPECT_FALSE(manager.isAtSavedPosition());
    manager.redo();
    EXPECT_FALSE(manager.isAtSavedPosition());
    manager.markSavedPosition();
    EXPECT_TRUE(manager.isAtSavedPosition());
}

TEST_F(UndoManagerTest, SavedPositionAndTheLevelLimit)
{
    struct Case {
        int stepsBeforeSave;
        int stepsAfterSave;
        bool backAtSaved; // after undoing all that can be undone
    };
    // The limit is 3. With no step before the save and four after it, the step to 1 is dropped and
    // undo ends at 1, not at the saved 0. With one before and three after, the dropped step lies
    // before the save, and undo ends exactly at the saved 1.
    const std::vector<Case> cases = {
        {0, 3, true},  // all kept
        {0, 4, false}, // the first step after the save dropped: the saved position is unreachable
        {1, 3, true},  // the saved step dropped, its position still the oldest reachable one
        {1, 4, false},
    };
    for (const Case& c : cases) {
        UndoManager limited;
        limited.setGroupsByEvent(false);
        limited.setLevelsOfUndo(3);
        Value v{limited};
        auto oneStep = [&](int n) {
            limited.beginUndoGrouping();
            v.set(n);
            limited.endUndoGrouping();
        };
        int n = 0;
        for (int i = 0; i < c.stepsBeforeSave; ++i)
            oneStep(++n);
        limited.markSavedPosition();
        for (int i = 0; i < c.stepsAfterSave; ++i)
            oneStep(++n);
        while (limited.canUndo())
            limited.undo();
        EXPECT_EQ(limited.isAtSavedPosition(), c.backAtSaved) << c.stepsBeforeSave << " " << c.stepsAfterSave;
        // Steps set 1, 2, 3 and so on, so the saved value equals stepsBeforeSave. This checks the
        // manager's answer against the value really reached.
        EXPECT_EQ(v.value == c.stepsBeforeSave, c.backAtSaved) << c.stepsBeforeSave << " " << c.stepsAfterSave;
        while (limited.canRedo())
            limited.redo();
        // Each case makes at least three steps after the save, so redoing them all ends away from
        // the saved position.
        EXPECT_FALSE(limited.isAtSavedPosition());
    }
}

TEST_F(UndoManagerTest, RemovingActionsKeepsTheSavedPositionOnlyWhereTheDocumentIs)
{
    Value other{manager};
    step(1);
    manager.markSavedPosition();
    step(10, {}, &other);
    manager.undo();
    // The step of other has been undone and waits on the redo side. The document stands at the
    // saved position, so removing that step leaves the position valid.
    manager.removeAllActionsWithTarget(&other);
    EXPECT_TRUE(manager.isAtSavedPosition());
    manager.undo();
    EXPECT_FALSE(manager.isAtSavedPosition());
    manager.redo();
    EXPECT_TRUE(manager.isAtSavedPosition());

    manager.removeAllActions();
    EXPECT_TRUE(manager.isAtSavedPosition());
    step(2);
    step(20, {}, &other);
    // Here the save lies two steps back. other keeps its 20 with no inverse left, so undoing step
    // 2 restores value but not the document as it was saved.
    manager.removeAllActionsWithTarget(&other); // saved elsewhere in the history: lost
    EXPECT_FALSE(manager.isAtSavedPosition());
    manager.undo();
    EXPECT_FALSE(manager.isAtSavedPosition());
    step(3);
    // Clearing the history doesn't turn an unsaved document into a saved one.
    manager.removeAllActions();
    EXPECT_FALSE(manager.isAtSavedPosition());
}

TEST_F(UndoManagerTest, ChangedFollowsEveryChangeOnceAfterAReplay)
{
    int changes = 0;
    bool savedWhenChanged = false;
    QObject::connect(&manager, &UndoManager::changed, [&] {
        ++changes;
        // Asked inside the handler, so the manager must have updated its position before it emits
        // changed.
        savedWhenChanged = manager.isAtSavedPosition();
    });
    manager.beginUndoGrouping();
    value.set(1);
    value.set(2);
    // One signal for each registration; opening the group sent none.
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(savedWhenChanged);
    manager.endUndoGrouping();
    manager.markSavedPosition();
    // Closing the group and marking the position add one signal together, and the handler already
    // saw the new mark.
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(savedWhenChanged);
    changes = 0;
    manager.undo();
    // The step replays two inverses but reports once, when the replay is complete, so listeners
    // don't see a state in between.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(savedWhenChanged);
    manager.redo();
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(savedWhenChanged);
    manager.removeAllActions();
    EXPECT_EQ(changes, 3);
}

// --- grouping by event ---

// Registers a step of two changes for every key press.
class TwoChangeWidget : public QWidget {
public:
    explicit TwoChangeWidget(Value& value) : mValue(value) {}

protected:
    void keyPressEvent(QKeyEvent*) override
    {
        // Two separate registrations in one handler; only grouping by event joins them into one
        // step.
        mValue.set(mValue.value + 1);
        mValue.set(mValue.value + 1);
    }

private:
    Value& mValue;
};

// Registers on a posted event, before and after a nested event it sends itself, and on that.
class NestedEventObject : public QObject {
public:
    explicit NestedEventObject(Value& value) : mValue(value) {}

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User) {
            mValue.set(mValue.value + 1);
            QEvent nested(QEvent::Type(QEvent::User + 1));
            // sendEvent() returns after the nested event has been handled, so its change of 10
            // falls between the changes of 1 and 100.
            QCoreApplication::sendEvent(this, &nested);
            mValue.set(mValue.value + 100);
            return true;
        }
        if (event->type() == QEvent::User + 1) {
            mValue.set(mValue.value + 10);
            return true;
        }
        return QObject::event(event);
    }

private:
    Value& mValue;
};

class UndoManagerEventTest : public UndoManagerTest {
protected:
    // Replaces the inherited SetUp(), which would have turned event grouping off; manager and
    // value are still those of the base fixture.
    void SetUp() override { manager.setGroupsByEvent(true); }
};

TEST_F(UndoManagerEventTest, OneKeyPressMakesOneStep)
{
    ASSERT_TRUE(manager.groupsByEvent());
    TwoChangeWidget widget(value);
    QTest::keyClick(&widget, Qt::Key_A);
    QTest::keyClick(&widget, Qt::Key_B);
    // The group opened by the first registration in a key press is closed by the time keyClick()
    // returns, so the second key starts a new step.
    EXPECT_EQ(manager.groupingLevel(), 0);
    EXPECT_EQ(value.value, 4);
    manager.undo();
    EXPECT_EQ(value.value, 2);
    manager.undo();
    EXPECT_EQ(value.value, 0);
    EXPECT_FALSE(manager.canUndo());
}

TEST_F(UndoManagerEventTest, PostedEventClosesItsGroupWhenTheOutermostCallReturns)
{
    NestedEventObject object(value);
    // postEvent() takes ownership of the event, so it must be allocated with new.
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&object, QEvent::User);
    EXPECT_EQ(manager.groupingLevel(), 0);
    // 1 + 10 + 100. If the end of the nested event closed the group, the last 100 would form a
    // step of its own and the single undo below would stop at 11.
    EXPECT_EQ(value.value, 111);
    manager.undo();
    EXPECT_EQ(value.value, 0);
    EXPECT_FALSE(manager.canUndo());
}

TEST_F(UndoManagerEventTest, UndoClosesTheEventGroupFirst)
{
    // No event is being delivered here, so the group opened by this first registration stays open
    // and takes in the second one.
    value.set(1);
    value.set(2);
    EXPECT_EQ(manager.groupingLevel(), 1);
    manager.setActionName("Typing");
    manager.undo();
    EXPECT_EQ(manager.groupingLevel(), 0);
    EXPECT_EQ(value.value, 0);
    EXPECT_EQ(manager.redoActionName(), "Typing");
}

TEST_F(UndoManagerEventTest, GroupsLeftOpenAtTheEndOfAnEventAreClosed)
{
    value.set(1);
    // The level is now two: the event's group and this one, which the test leaves without its end.
    manager.beginUndoGrouping();
    value.set(2);
    platform::ScopedLogCapture log;
    QObject receiver;
    QEvent event(QEvent::User);
    // Delivering an event to an unrelated object is enough to end the event. Both levels are
    // closed with a log message, and their changes form one step.
    QCoreApplication::sendEvent(&receiver, &event);
    EXPECT_EQ(manager.groupingLevel(), 0);
    EXPECT_TRUE(log.contains("Undo groups left open at the end of an event were closed"));
    manager.undo();
    EXPECT_EQ(value.value, 0);
}

TEST_F(UndoManagerEventTest, ManagersWithoutEventGroupingKeepTheirGroups)
{
    manager.setGroupsByEvent(false);
    manager.beginUndoGrouping();
    value.set(1);
    QObject receiver;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &event);
    // The end of an event touches only managers that group by event; here the caller's group waits
    // for its own end call.
    EXPECT_EQ(manager.groupingLevel(), 1);
    manager.endUndoGrouping();
}

} // namespace
