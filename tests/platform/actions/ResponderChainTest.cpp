/*
 * Checks how an action name finds its receiver: the chain runs from a window's focus widget up
 * through its parents, then to the window controller, the document and the application controller,
 * and the first that responds gets the action. The fixture builds one small widget tree and
 * registers recording targets that share a log, where a delivery appears as "name:action". The
 * tests choose who responds, send or validate an action, and compare the log, the sender and the
 * validation counts. The widget order depends on the focus, so a test that moves it changes the
 * expected chain.
 */
#include "platform/actions/ResponderChain.h"

#include "platform/actions/MenuAction.h"
#include "tests/platform/RecordingActionTarget.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using platform::ActionTarget;
using platform::MenuItemState;
using platform::ResponderChain;
using testsupport::ActionLog;
using testsupport::RecordingTarget;
using testsupport::TargetWidget;

// window
//   outer (target)
//     plain (no target)
//       leaf (target, has focus)
//   sibling (target)
// with a window controller, a document and the application controller.
class ResponderChainTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so log and window exist before the targets
    // that are given them, and each parent widget exists before its child.
    ResponderChainTest()
        : window(std::make_unique<QWidget>())
        , outer(new TargetWidget(QStringLiteral("outer"), log, window.get()))
        , plain(new QWidget(outer))
        , leaf(new TargetWidget(QStringLiteral("leaf"), log, plain))
        , sibling(new TargetWidget(QStringLiteral("sibling"), log, window.get()))
        , controller(QStringLiteral("controller"), log)
        , document(QStringLiteral("document"), log)
        , application(QStringLiteral("application"), log)
    {
        // The layouts don't change the chain, because each widget is already a child of the one
        // whose layout takes it.
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(outer);
        layout->addWidget(sibling);
        (new QVBoxLayout(outer))->addWidget(plain);
        (new QVBoxLayout(plain))->addWidget(leaf);
        // ResponderChain keeps these links itself, behind static calls, so each fixture has to
        // register its own targets before a test sends anything.
        ResponderChain::setWindowResponders(window.get(), &controller, &document);
        ResponderChain::setApplicationController(&application);
        // In a window that isn't shown, setFocus() makes leaf the window's focus widget without
        // giving it the keyboard. That is enough for the chain to start there.
        leaf->setFocus();
    }

    // Lets tables of cases name their targets as strings. An unknown name gives null, which the
    // loop over the cases would dereference, so names must match those given in the constructor.
    RecordingTarget* target(const QString& name)
    {
        for (RecordingTarget* candidate : all())
            if (candidate->name() == name)
                return candidate;
        return nullptr;
    }
    // Holds every target of the fixture, whether or not it is on the focus path; plain is absent
    // because it has none.
    std::vector<RecordingTarget*> all() { return {leaf, outer, sibling, &controller, &document, &application}; }

    // Declared first because the targets write to it; destruction runs in reverse, so it outlives
    // them.
    ActionLog log;
    // Owns the widgets behind the raw pointers below through Qt's parent links. The three targets
    // held by value are declared later and so go away before the window that still links to them.
    std::unique_ptr<QWidget> window;
    TargetWidget* outer;
    QWidget* plain;
    TargetWidget* leaf;
    TargetWidget* sibling;
    RecordingTarget controller;
    RecordingTarget document;
    RecordingTarget application;
};

TEST_F(ResponderChainTest, RespondersRunFromTheFocusWidgetToTheApplicationController)
{
    // plain has no target and sibling is no ancestor of leaf, so neither appears.
    const QList<ActionTarget*> expected{leaf, outer, &controller, &document, &application};
    EXPECT_EQ(ResponderChain::responders(window.get()), expected);
    // Any widget of the window names the same chain.
    EXPECT_EQ(ResponderChain::responders(plain), expected);

    // Moving the focus replaces only the widget part; the last three links belong to the window
    // and the application and stay.
    sibling->setFocus();
    EXPECT_EQ(ResponderChain::responders(window.get()),
              (QList<ActionTarget*>{sibling, &controller, &document, &application}));

    // With no window to start from, the application controller is the only link left.
    EXPECT_EQ(ResponderChain::responders(nullptr), QList<ActionTarget*>{&application});
}

TEST_F(ResponderChainTest, WithoutAFocusWidgetTheChainStartsAtTheWindow)
{
    // The window is itself a target here and has no child to focus, so it becomes the first link.
    // The null document is left out of the list, not returned as a null entry.
    auto bare = std::make_unique<TargetWidget>(QStringLiteral("bare"), log);
    ResponderChain::setWindowResponders(bare.get(), &controller, nullptr);
    EXPECT_EQ(ResponderChain::responders(bare.get()), (QList<ActionTarget*>{bare.get(), &controller, &application}));
}

TEST_F(ResponderChainTest, TheFirstResponderThatRespondsReceivesTheAction)
{
    struct Case {
        QStringList responding;
        QString expected; // empty: nobody takes it
    };
    const std::vector<Case> cases{
        {{"leaf", "outer", "controller", "document", "application"}, "leaf"},
        {{"outer", "controller", "document", "application"}, "outer"},
        {{"controller", "document", "application"}, "controller"},
        {{"document", "application"}, "document"},
        {{"application"}, "application"},
        {{"sibling", "application"}, "application"}, // not on the focus path
        {{"sibling"}, ""},
        {{}, ""},
    };
    // Numbers the actions so that each case has its own name. What respondTo() grants stays in
    // force, so with a shared name leaf, which responds in the first case, would also take the
    // action in all the later ones.
    int index = 0;
    for (const Case& c : cases) {
        const QString action = QStringLiteral("action%1").arg(index++);
        for (const QString& name : c.responding)
            target(name)->respondTo(action);
        log.clear();
        const bool handled = ResponderChain::sendAction(action, nullptr, window.get());
        EXPECT_EQ(handled, !c.expected.isEmpty()) << action.toStdString();
        const QStringList expectedLog = c.expected.isEmpty() ? QStringList{} : QStringList{c.expected + ':' + action};
        EXPECT_EQ(log, expectedLog) << action.toStdString();
        // Looking up the target must agree with the delivery: for the second case the log reads
        // "outer:action1" and the lookup gives outer. When nobody responds, the log is empty and
        // the lookup gives null.
        ActionTarget* expectedTarget = c.expected.isEmpty() ? nullptr : target(c.expected);
        EXPECT_EQ(ResponderChain::targetForAction(action, window.get()), expectedTarget) << action.toStdString();
    }
}

TEST_F(ResponderChainTest, ValidationAsksTheTargetThatWouldReceiveTheAction)
{
    const QString action = QStringLiteral("paste");
    // outer would refuse the item and document would accept it. The search ends at the first
    // target that responds, not the first that agrees, so the refusal stands and document isn't
    // asked.
    outer->respondTo(action, false);
    document.respondTo(action, true);
    MenuItemState item{action, QStringLiteral("Paste"), QStringLiteral("Paste"), false, nullptr};
    EXPECT_FALSE(ResponderChain::validateAction(action, item, window.get()));
    EXPECT_EQ(outer->validations, 1);
    EXPECT_EQ(document.validations, 0);

    // Once outer no longer responds, the same question travels on, and document's count goes from
    // 0 to 1.
    outer->stopResponding(action);
    EXPECT_TRUE(ResponderChain::validateAction(action, item, window.get()));
    EXPECT_EQ(document.validations, 1);

    document.stopResponding(action);
    EXPECT_FALSE(ResponderChain::validateAction(action, item, window.get())) << "nobody responds";
}

// Answers the target-range commands by overriding the virtuals instead of adding actions.
class OverridingTarget : public ActionTarget {
public:
    // Matches by suffix, so editTargetRange is claimed while goToToday passes by.
    bool respondsToAction(const QString& action) const override { return action.endsWith("TargetRange"); }
    void performAction(const QString& action, QObject*) override { performed << action; }
    QStringList performed;
};

TEST_F(ResponderChainTest, ATargetMayAnswerByOverridingTheVirtuals)
{
    OverridingTarget forwarding;
    // Takes the document's place. controller stays ahead of it but was given no action, so it lets
    // the name through.
    ResponderChain::setWindowResponders(window.get(), &controller, &forwarding);
    MenuItemState item{"editTargetRange", "Edit Target Range...", "Edit Target Range...", false, nullptr};
    // OverridingTarget overrides nothing for validation, so the inherited answer decides here.
    EXPECT_TRUE(ResponderChain::validateAction("editTargetRange", item, window.get())) << "enabled by default";
    EXPECT_TRUE(ResponderChain::sendAction("editTargetRange", nullptr, window.get()));
    EXPECT_FALSE(ResponderChain::sendAction("goToToday", nullptr, window.get()));
    EXPECT_EQ(forwarding.performed, QStringList{"editTargetRange"});
}

TEST_F(ResponderChainTest, SendActionFromCodeStartsInTheSendersWindow)
{
    const QString action = QStringLiteral("saveAllDocuments");
    // Both respond, so the log tells which chain was used: controller comes first in the window's
    // chain, and application is reached only when no window was found.
    controller.respondTo(action);
    application.respondTo(action);

    // A widget of the window: that window's chain, with the widget as sender.
    EXPECT_TRUE(ResponderChain::sendAction(action, sibling));
    EXPECT_EQ(log, QStringList{"controller:saveAllDocuments"});
    EXPECT_EQ(controller.lastSender, sibling);

    // An object outside any window, with no window active: the application controller.
    log.clear();
    QObject plainSender;
    // The next send depends on this: with an active window the chain would start there, as the
    // later part shows.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_TRUE(ResponderChain::sendAction(action, &plainSender));
    EXPECT_EQ(log, QStringList{"application:saveAllDocuments"});
    EXPECT_EQ(application.lastSender, &plainSender);

    // The same object while the window is active: the active window's chain.
    window->show();
    window->activateWindow();
    // The window system grants activation some time after the request. Sending before that would
    // still reach the application controller and not the window's chain.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    log.clear();
    EXPECT_TRUE(ResponderChain::sendAction(action, &plainSender));
    EXPECT_EQ(log, QStringList{"controller:saveAllDocuments"});

    // Nobody takes it: false, nothing else happens.
    log.clear();
    EXPECT_FALSE(ResponderChain::sendAction(QStringLiteral("unknownAction"), &plainSender));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ResponderChainTest, AContextMenuItemBelongsToTheWindowItPopsUpFrom)
{
    const QString action = QStringLiteral("toggleCompletion");
    leaf->respondTo(action);
    // A menu is a top-level popup in Qt, so its own window() is the menu itself. The way to the
    // real window leads on from item to menu to leaf, the widget the menu was made for.
    auto* menu = new QMenu(leaf);
    auto* item = new QAction(QStringLiteral("Toggle"), menu);
    menu->addAction(item);
    EXPECT_EQ(ResponderChain::windowForSender(item), window.get());
    EXPECT_EQ(ResponderChain::windowForSender(menu), window.get());
    // No window is passed: the item as sender is enough to find the chain that starts at leaf.
    EXPECT_TRUE(ResponderChain::sendAction(action, item));
    EXPECT_EQ(log, QStringList{"leaf:toggleCompletion"});
}

TEST_F(ResponderChainTest, AWidgetTargetStandsInForAPlainWidget)
{
    const QString action = QStringLiteral("copy");
    RecordingTarget stand(QStringLiteral("stand-in"), log);
    stand.respondTo(action);
    // outer responds as well, so the log shows which of the two is asked first.
    outer->respondTo(action);
    ResponderChain::setWidgetTarget(plain, &stand);
    EXPECT_EQ(ResponderChain::targetForWidget(plain), &stand);
    EXPECT_TRUE(ResponderChain::sendAction(action, nullptr, window.get()));
    EXPECT_EQ(log, QStringList{"stand-in:copy"});

    // Null removes the link, and the same action then moves on to outer.
    ResponderChain::setWidgetTarget(plain, nullptr);
    log.clear();
    EXPECT_TRUE(ResponderChain::sendAction(action, nullptr, window.get()));
    EXPECT_EQ(log, QStringList{"outer:copy"});
}

TEST_F(ResponderChainTest, TargetsThatGoAwayLeaveTheChain)
{
    const QString action = QStringLiteral("performClose");
    auto standIn = std::make_unique<RecordingTarget>(QStringLiteral("stand-in"), log);
    auto windowController = std::make_unique<RecordingTarget>(QStringLiteral("wc"), log);
    auto appController = std::make_unique<RecordingTarget>(QStringLiteral("app"), log);
    standIn->respondTo(action);
    windowController->respondTo(action);
    appController->respondTo(action);
    ResponderChain::setWidgetTarget(plain, standIn.get());
    ResponderChain::setWindowResponders(window.get(), windowController.get(), &document);
    ResponderChain::setApplicationController(appController.get());

    // The three targets are destroyed without being unregistered. Each link must then read as
    // null, never as a dangling pointer, while document, set in the same call as the window
    // controller, stays.
    standIn.reset();
    windowController.reset();
    appController.reset();
    EXPECT_EQ(ResponderChain::targetForWidget(plain), nullptr);
    EXPECT_EQ(ResponderChain::windowController(window.get()), nullptr);
    EXPECT_EQ(ResponderChain::document(window.get()), &document);
    EXPECT_EQ(ResponderChain::applicationController(), nullptr);
    EXPECT_EQ(ResponderChain::responders(window.get()), (QList<ActionTarget*>{leaf, outer, &document}));
    // leaf, outer and document remain in the chain but were never given performClose, so nobody
    // takes it.
    EXPECT_FALSE(ResponderChain::sendAction(action, nullptr, window.get()));
}

TEST_F(ResponderChainTest, AWindowThatGoesAwayTakesItsLinksWithIt)
{
    auto* other = new QWidget;
    ResponderChain::setWindowResponders(other, &controller, &document);
    EXPECT_EQ(ResponderChain::windowController(other), &controller);
    // Kept as an address to look the links up by; after the delete it must not be dereferenced.
    const QWidget* const gone = other;
    delete other;
    EXPECT_EQ(ResponderChain::windowController(gone), nullptr);
    EXPECT_EQ(ResponderChain::document(gone), nullptr);
}

TEST_F(ResponderChainTest, AnActionMayDestroyTheWindowOfItsMenuItem)
{
    const QString action = QStringLiteral("performClose");
    auto* doomed = new QWidget;
    RecordingTarget closer(QStringLiteral("closer"), log);
    closer.respondTo(action);
    // Deletes the window in the middle of the delivery, and with it the menu and the item whose
    // trigger() is still running. After the handler returns, nothing on that call path may touch
    // any of them.
    closer.onPerform = [doomed](const QString&) { delete doomed; };
    ResponderChain::setWindowResponders(doomed, &closer, nullptr);
    auto* menu = new QMenu(doomed);
    // QPointer becomes null when its object is destroyed, which lets the test see that the item
    // died during its own trigger().
    QPointer<platform::MenuAction> item = new platform::MenuAction(action, QStringLiteral("Close"), doomed, menu);
    menu->addAction(item);
    item->trigger();
    EXPECT_TRUE(item.isNull());
    EXPECT_EQ(log, QStringList{"closer:performClose"});
}

} // namespace
