/*
 * Checks that a focused text field answers the editing actions of the menu itself and leaves the
 * others to the window's document. The menu items look for their receiver through the responder
 * chain, so a change of focus, selection, clipboard or undo history changes which items are
 * enabled and who performs them. The document responds to all the editing actions, so an entry in
 * the log means that no field took the action. The clipboard is shared by the whole process, so
 * its content has to be set or cleared before a test relies on it.
 */
#include "platform/actions/TextEditingTarget.h"

#include "platform/actions/MenuAction.h"
#include "platform/actions/MenuBuilder.h"
#include "platform/actions/ResponderChain.h"
#include "platform/actions/StandardActions.h"
#include "tests/platform/RecordingActionTarget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using platform::MenuAction;
using platform::ResponderChain;
namespace actions = platform::StandardActions;

// enabledItems() reports in this order, so the expected lists below have to follow it.
const QStringList kEditActions{actions::undo,     actions::redo,  actions::cut,
                               actions::copy,     actions::paste, actions::deleteSelection,
                               actions::selectAll};

// A window with the standard Edit menu, a line edit, a plain text editor, and a document that
// answers every editing action too.
class TextEditingTargetTest : public ::testing::Test {
protected:
    TextEditingTargetTest() : window(std::make_unique<QWidget>()), document(QStringLiteral("document"), log)
    {
        auto* layout = new QVBoxLayout(window.get());
        line = new QLineEdit(window.get());
        plain = new QPlainTextEdit(window.get());
        layout->addWidget(line);
        layout->addWidget(plain);
        // Each action name also serves as its item's title, which the undo test relies on when it
        // compares the title with actions::undo.
        std::vector<platform::MenuRow> rows;
        for (const QString& action : kEditActions)
            rows.emplace_back(action, action);
        bar = platform::makeMenuBar(window.get(), {{"Edit", rows}});
        for (const QString& action : kEditActions)
            document.respondTo(action);
        // There is no window controller, so what the fields don't take goes on to document.
        ResponderChain::setWindowResponders(window.get(), nullptr, &document);
        // Text left over from an earlier test would enable paste.
        QGuiApplication::clipboard()->clear();
    }

    // Gives null for an action that has no item in the bar. The callers dereference the result, so
    // they may pass only names from kEditActions.
    MenuAction* item(const QString& action)
    {
        for (MenuAction* candidate : bar->findChildren<MenuAction*>())
            if (candidate->actionName() == action)
                return candidate;
        return nullptr;
    }

    // The enabled items, in menu order.
    QStringList enabledItems()
    {
        // validate() is called afresh for each item, so the list shows the state of the focused
        // field at this moment.
        QStringList enabled;
        for (const QString& action : kEditActions)
            if (item(action)->validate())
                enabled << action;
        return enabled;
    }

    // Declared before document, which writes to it, and therefore destroyed after it.
    testsupport::ActionLog log;
    std::unique_ptr<QWidget> window;
    QLineEdit* line = nullptr;
    QPlainTextEdit* plain = nullptr;
    testsupport::RecordingTarget document;
    QMenuBar* bar = nullptr;
};

TEST_F(TextEditingTargetTest, ItemsFollowTheStateOfTheFocusedField)
{
    // prepare receives a new, empty field that already has the focus, with the clipboard cleared;
    // enabled is what the menu must then offer.
    struct Case {
        const char* label;
        std::function<void(QLineEdit&)> prepare;
        QStringList enabled;
    };
    const std::vector<Case> cases{
        {"empty", [](QLineEdit&) {}, {"selectAll"}},
        {"selection",
         [](QLineEdit& field) {
             // setText() clears the undo history, so undo stays disabled here, unlike in the typed
             // case.
             field.setText("Run");
             field.selectAll();
         },
         {"cut", "copy", "delete", "selectAll"}},
        {"selection and text to paste",
         [](QLineEdit& field) {
             field.setText("Run");
             field.selectAll();
             QGuiApplication::clipboard()->setText("Read");
         },
         {"cut", "copy", "paste", "delete", "selectAll"}},
        {"read-only",
         [](QLineEdit& field) {
             field.setText("Run");
             field.selectAll();
             // Rules out cut, paste and delete although there is a selection and text to paste;
             // copying and selecting leave the text alone.
             field.setReadOnly(true);
             QGuiApplication::clipboard()->setText("Read");
         },
         {"copy", "selectAll"}},
        {"password",
         [](QLineEdit& field) {
             // Hidden text must not reach the clipboard, so cut and copy are off, while paste and
             // delete still work on the selection.
             field.setEchoMode(QLineEdit::Password);
             field.setText("secret");
             field.selectAll();
             QGuiApplication::clipboard()->setText("Read");
         },
         {"paste", "delete", "selectAll"}},
        {"typed",
         [](QLineEdit& field) {
             field.setFocus();
             // Key events, unlike setText(), leave a step to undo. Nothing is selected afterwards,
             // so cut, copy and delete stay off.
             QTest::keyClicks(&field, "ab");
         },
         {"undo", "selectAll"}},
    };
    // Only the field answers.
    ResponderChain::setWindowResponders(window.get(), nullptr, nullptr);
    for (const Case& c : cases) {
        // A new field for each case keeps text, echo mode and undo steps from carrying over. Its
        // destructor takes it out of the window and the layout at the end of the pass.
        QLineEdit field(window.get());
        window->layout()->addWidget(&field);
        field.setFocus();
        QGuiApplication::clipboard()->clear();
        c.prepare(field);
        EXPECT_EQ(enabledItems(), c.enabled) << c.label;
    }
}

TEST_F(TextEditingTargetTest, TheFocusedFieldCarriesOutTheMenusEditingCommands)
{
    line->setText("Run");
    line->setFocus();
    item(actions::selectAll)->trigger();
    item(actions::copy)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Run");

    // The items are the same as before; only the focus moved, and paste now reaches the editor.
    plain->setFocus();
    item(actions::paste)->trigger();
    EXPECT_EQ(plain->toPlainText(), "Run");
    item(actions::selectAll)->trigger();
    ASSERT_TRUE(item(actions::deleteSelection)->validate());
    item(actions::deleteSelection)->trigger();
    EXPECT_EQ(plain->toPlainText(), "");
    ASSERT_TRUE(item(actions::undo)->validate());
    // Takes back the deletion, which also gives the editor a step to redo.
    item(actions::undo)->trigger();
    EXPECT_EQ(plain->toPlainText(), "Run");
    ASSERT_TRUE(item(actions::redo)->validate());
    EXPECT_TRUE(log.isEmpty()) << "the document heard nothing";

    // Without a text field in focus, the document answers.
    auto* other = new QWidget(window.get());
    other->setFocusPolicy(Qt::StrongFocus);
    // This widget offers no editing target, so copy goes on to the document even though both text
    // fields are still in the window.
    other->setFocus();
    item(actions::copy)->trigger();
    EXPECT_EQ(log, QStringList{"document:copy"});
}

TEST_F(TextEditingTargetTest, AFieldTakesUndoOnlyWhileItHasItsOwnStepToUndo)
{
    // The document renames the item whenever it validates it, so the title shows whether the field
    // or the document answered.
    document.onValidate = [](platform::MenuItemState& state) { state.title = "Undo Rename Task"; };
    line->setFocus();
    // Nothing typed: the document's undo, with its name.
    EXPECT_TRUE(item(actions::undo)->validate());
    EXPECT_EQ(item(actions::undo)->title(), "Undo Rename Task");
    item(actions::undo)->trigger();
    EXPECT_EQ(log, QStringList{"document:undo"});

    // Typing in the field: the field undoes it, under the plain title.
    log.clear();
    QTest::keyClicks(line, "ab");
    EXPECT_TRUE(item(actions::undo)->validate());
    // The document's title must not stick to the item once the field answers.
    EXPECT_EQ(item(actions::undo)->title(), actions::undo);
    // Both letters were typed in one run and form a single step, so one undo empties the field.
    item(actions::undo)->trigger();
    EXPECT_EQ(line->text(), "");
    EXPECT_TRUE(log.isEmpty());
    // Now the field can redo; undo is the document's again.
    item(actions::redo)->trigger();
    EXPECT_EQ(line->text(), "ab");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(TextEditingTargetTest, OnlyTextWidgetsGetATarget)
{
    QWidget plainWidget;
    EXPECT_EQ(platform::TextEditingTarget::forWidget(&plainWidget), nullptr);
    platform::TextEditingTarget* target = platform::TextEditingTarget::forWidget(line);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(platform::TextEditingTarget::forWidget(line), target) << "made once";
    // Names outside the editing set are not claimed, which lets them travel on along the chain.
    EXPECT_FALSE(target->respondsToAction("sortTasksByName"));
}

} // namespace
