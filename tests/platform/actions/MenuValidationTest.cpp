/*
 * Checks when menu items are validated and where their actions go, using a real active window with
 * a menu, a focusable view, a text field and a controller. Recording targets answer for the view
 * and the controller and write each performed action to a shared log, while a beep counter notices
 * refused shortcuts. Items are brought up to date in two ways: by showing their menu and by
 * pressing their key. Several tests change a target's answer in between, so that an item is out of
 * date when its key arrives.
 */
#include "platform/actions/MenuAction.h"
#include "platform/actions/MenuBuilder.h"
#include "platform/actions/ResponderChain.h"
#include "platform/services/Beep.h"
#include "tests/platform/RecordingActionTarget.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using platform::MenuAction;
using platform::MenuItemState;
using platform::MenuRow;
using platform::ResponderChain;
using testsupport::ActionLog;
using testsupport::RecordingTarget;
using testsupport::TargetWidget;

// An active window with an Edit menu, a focused view and a window controller.
class MenuValidationTest : public ::testing::Test {
protected:
    MenuValidationTest()
        : window(std::make_unique<QWidget>())
        , view(new TargetWidget(QStringLiteral("view"), log, window.get()))
        , controller(QStringLiteral("controller"), log)
    {
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(view);
        field = new QLineEdit(window.get());
        layout->addWidget(field);
        bar = platform::makeMenuBar(
            window.get(),
            {{"Edit",
              {
                  {"undo", "Undo", QKeySequence::Undo},
                  MenuRow::separator(),
                  {"copy", "Copy", QKeySequence::Copy},
                  {"toggleCompletion", "Toggle Completion", Qt::CTRL | Qt::Key_T},
                  {"toggleCountdownPast", "Count Down Past Days", {}, MenuRow::Checkable},
                  {"orphan", "Nobody Answers This", Qt::CTRL | Qt::Key_J},
                  MenuRow::menu("Sort", {{"sortTasksByName", "by Name", Qt::CTRL | Qt::Key_1}}, "sortMenu"),
              },
              "editMenu"}});
        editMenu = bar->findChild<QMenu*>("editMenu");
        // Makes the controller answer for the window. It comes after the focused view, which is
        // asked first.
        ResponderChain::setWindowResponders(window.get(), &controller, nullptr);
    }

    void SetUp() override
    {
        window->show();
        window->activateWindow();
        // Focus and window shortcuts need an active window, so the test stops here if it does not
        // become one. This is done in `SetUp` because gtest's fatal assertions cannot be used in a
        // constructor.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        view->setFocus();
    }

    MenuAction* item(const QString& action)
    {
        // Searches nested menus as well, so "sortTasksByName" is found from the bar. An unknown
        // action gives null.
        for (MenuAction* candidate : bar->findChildren<MenuAction*>())
            if (candidate->actionName() == action)
                return candidate;
        return nullptr;
    }

    // Opens and closes a menu, as a user looking at it.
    void look(QMenu* menu)
    {
        // `popup` returns at once, where `exec` would wait for the user. Showing the menu is what
        // triggers validation; hiding it and waiting for the window gives later key presses an
        // active window again.
        menu->popup(QPoint(0, 0));
        menu->hide();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Declared before the view and the controller, which keep a reference to it: members are built
    // in this order and destroyed in reverse.
    ActionLog log;
    std::unique_ptr<QWidget> window;
    // Owned by the window as its child, like the field and the menu bar, so none of them is
    // deleted here.
    TargetWidget* view;
    QLineEdit* field = nullptr;
    RecordingTarget controller;
    QMenuBar* bar = nullptr;
    QMenu* editMenu = nullptr;
};

TEST_F(MenuValidationTest, ShowingAMenuValidatesItsItems)
{
    controller.respondTo("undo");
    controller.respondTo("copy", false);
    controller.respondTo("toggleCompletion", true);
    controller.respondTo("toggleCountdownPast");
    controller.respondTo("sortTasksByName", false);
    bool countdownOn = true;
    QString undoName = "Sort by Name";
    // The validator changes the state it is given, and the item takes over the title and check
    // mark from it. Whether the item is enabled comes from the flag passed to `respondTo`.
    controller.onValidate = [&](MenuItemState& state) {
        if (state.action == "toggleCountdownPast")
            state.checked = countdownOn;
        if (state.action == "undo")
            state.title = undoName.isEmpty() ? state.defaultTitle : "Undo " + undoName;
    };
    look(editMenu);

    EXPECT_TRUE(item("undo")->isEnabled());
    EXPECT_EQ(item("undo")->title(), "Undo Sort by Name");
    EXPECT_EQ(item("undo")->text(), "Undo Sort by Name");
    EXPECT_FALSE(item("copy")->isEnabled());
    EXPECT_TRUE(item("toggleCompletion")->isEnabled());
    EXPECT_TRUE(item("toggleCountdownPast")->isChecked());
    EXPECT_FALSE(item("orphan")->isEnabled()) << "nobody responds";
    // The controller refuses this action, yet the item is still enabled, because just the Edit
    // menu has been shown and not its Sort submenu.
    EXPECT_TRUE(item("sortTasksByName")->isEnabled()) << "a submenu validates when it shows";

    // What the validator was given: the item, its table title and its current state.
    controller.onValidate = [&](MenuItemState& state) {
        // On the second showing the state starts from what the first one left: the changed title
        // and the check mark. `defaultTitle` still holds the table's "Undo", so a validator can
        // always go back to it.
        if (state.action == "undo") {
            EXPECT_EQ(state.item, item("undo"));
            EXPECT_EQ(state.title, "Undo Sort by Name");
            EXPECT_EQ(state.defaultTitle, "Undo");
            state.title = "Undo Rename R&D";
        }
        if (state.action == "toggleCountdownPast") {
            EXPECT_TRUE(state.checked);
            state.checked = false;
        }
    };
    controller.setActionEnabled("copy", true);
    look(editMenu);
    EXPECT_EQ(item("undo")->title(), "Undo Rename R&D");
    EXPECT_EQ(item("undo")->text(), "Undo Rename R&&D") << "an ampersand is no mnemonic";
    EXPECT_TRUE(item("copy")->isEnabled());
    EXPECT_FALSE(item("toggleCountdownPast")->isChecked());

    controller.onValidate = {};
    // Showing the submenu itself finally validates its item, and the refusal given at the start
    // takes effect.
    look(bar->findChild<QMenu*>("sortMenu"));
    EXPECT_FALSE(item("sortTasksByName")->isEnabled());
    EXPECT_TRUE(log.isEmpty()) << "validation performs nothing";
}

TEST_F(MenuValidationTest, AShortcutValidatesItsItemBeforeItIsMatched)
{
    struct Case {
        QString action;
        Qt::Key key;
    };
    // A standard key and a fixed one.
    for (const Case& c : {Case{"copy", Qt::Key_C}, Case{"toggleCompletion", Qt::Key_T}}) {
        SCOPED_TRACE(c.action.toStdString());
        controller.respondTo(c.action, false);
        // Showing the menu while the action is refused leaves the item disabled. The assertion
        // below makes sure of this out-of-date state, without which the next step would prove
        // nothing.
        look(editMenu);
        ASSERT_FALSE(item(c.action)->isEnabled());

        // Stale disabled, now enabled: the shortcut fires once.
        controller.setActionEnabled(c.action, true);
        {
            // A new counter for each block, so beeps from one key press are not counted for the
            // next.
            platform::ScopedBeepCounter beeps;
            log.clear();
            QTest::keyClick(view, c.key, Qt::ControlModifier);
            EXPECT_EQ(log, QStringList{"controller:" + c.action});
            EXPECT_TRUE(item(c.action)->isEnabled());
            EXPECT_EQ(beeps.count(), 0);
        }

        // Stale enabled, now disabled: nothing fires, the key beeps once.
        controller.setActionEnabled(c.action, false);
        {
            platform::ScopedBeepCounter beeps;
            log.clear();
            // The menu is not shown again: the shortcut that has just fired left the item enabled,
            // which is the opposite out-of-date state. The key must still ask first and find the
            // action refused.
            QTest::keyClick(view, c.key, Qt::ControlModifier);
            EXPECT_TRUE(log.isEmpty());
            EXPECT_FALSE(item(c.action)->isEnabled());
            EXPECT_EQ(beeps.count(), 1);
        }
    }
}

TEST_F(MenuValidationTest, AShortcutNobodyAnswersDoesNotFire)
{
    platform::ScopedBeepCounter beeps;
    // No target was given "orphan", so there is nobody to ask. That counts as a refusal: the item
    // becomes disabled and the key beeps.
    QTest::keyClick(view, Qt::Key_J, Qt::ControlModifier);
    EXPECT_FALSE(item("orphan")->isEnabled());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(beeps.count(), 1);

    // A key bound to no item is left alone.
    beeps.reset();
    // Ctrl+K is in no row of the table, so there is no item to refuse it and no beep.
    QTest::keyClick(view, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(beeps.count(), 0);
}

TEST_F(MenuValidationTest, AShortcutValidatesOnlyTheItemsBoundToItsKey)
{
    controller.respondTo("copy");
    controller.respondTo("toggleCompletion");
    controller.respondTo("undo");
    QStringList validated;
    controller.onValidate = [&](MenuItemState& state) { validated << state.action; };
    QTest::keyClick(view, Qt::Key_T, Qt::ControlModifier);
    // "copy" and "undo" would be answered too but are not asked. A single entry also shows that
    // one key press validates its item once.
    EXPECT_EQ(validated, QStringList{"toggleCompletion"});
    EXPECT_EQ(log, QStringList{"controller:toggleCompletion"});
}

TEST_F(MenuValidationTest, AShortcutGoesToTheFocusedResponderFirst)
{
    controller.respondTo("toggleCompletion");
    view->respondTo("toggleCompletion", false);
    // The view is asked and refuses: the item is disabled although the controller would take it.
    {
        platform::ScopedBeepCounter beeps;
        // The first responder that knows the action decides. A refusal from the view ends the
        // search, so the controller is not tried and the key beeps.
        QTest::keyClick(view, Qt::Key_T, Qt::ControlModifier);
        EXPECT_TRUE(log.isEmpty());
        EXPECT_EQ(beeps.count(), 1);
    }
    view->setActionEnabled("toggleCompletion", true);
    QTest::keyClick(view, Qt::Key_T, Qt::ControlModifier);
    // Once the view accepts, it alone performs the action, although the controller responds to it
    // as well.
    EXPECT_EQ(log, QStringList{"view:toggleCompletion"});
    EXPECT_EQ(view->lastSender, item("toggleCompletion"));
}

TEST_F(MenuValidationTest, ATextFieldKeepsItsOwnEditingKeys)
{
    controller.respondTo("copy");
    field->setText("some text");
    field->selectAll();
    field->setFocus();
    platform::ScopedBeepCounter beeps;
    // A focused line edit claims its standard editing keys before shortcuts are matched, so the
    // menu's Copy item does not fire although the controller would accept it.
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(log.isEmpty()) << "the field copies, not the controller";
    EXPECT_EQ(beeps.count(), 0);
    // Keys the field does not take still reach the menu.
    controller.respondTo("toggleCompletion");
    // Ctrl+T means nothing to a line edit, so the key goes on to the menu and from there to the
    // controller.
    QTest::keyClick(field, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(log, QStringList{"controller:toggleCompletion"});
}

TEST_F(MenuValidationTest, ChoosingAnItemSendsItsActionWithTheItemAsSender)
{
    controller.respondTo("copy");
    // Triggers the item directly, without showing a menu or pressing a key, so this covers the
    // sending of the action alone.
    item("copy")->trigger();
    EXPECT_EQ(log, QStringList{"controller:copy"});
    EXPECT_EQ(controller.lastSender, item("copy"));
}

} // namespace
