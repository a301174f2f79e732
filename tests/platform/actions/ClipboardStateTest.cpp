/*
 * Checks that the cached clipboard state follows the real clipboard and that a Paste item can be
 * enabled from it. The first test puts text, a private type, both and nothing on the clipboard and
 * compares the state after each step. The second passes the same state through a validator in the
 * responder chain to the menu item. Both use the application's one clipboard, so each step sets
 * the contents it needs.
 */
#include "platform/actions/ClipboardState.h"

#include "platform/actions/MenuAction.h"
#include "platform/actions/MenuBuilder.h"
#include "platform/actions/ResponderChain.h"
#include "tests/platform/RecordingActionTarget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using platform::ClipboardState;

const QString kPrivateType = QStringLiteral("application/x-kelmora-test-items");

QMimeData* privateData()
{
    // Not deleted here: the clipboard takes ownership in `setMimeData`.
    auto* data = new QMimeData;
    data->setData(kPrivateType, QByteArray("<plist/>"));
    return data;
}

TEST(ClipboardState, FollowsTheClipboardsChanges)
{
    ClipboardState& state = ClipboardState::shared();
    EXPECT_EQ(&ClipboardState::shared(), &state);
    // Attached before the first change so that the count at the end covers every step.
    QSignalSpy changes(&state, &ClipboardState::changed);
    QClipboard* clipboard = QGuiApplication::clipboard();

    clipboard->setText(QStringLiteral("Run\nRead\n"));
    EXPECT_TRUE(state.hasText());
    EXPECT_FALSE(state.hasFormat(kPrivateType));

    auto* both = privateData();
    both->setText(QStringLiteral("Run\n"));
    clipboard->setMimeData(both);
    EXPECT_TRUE(state.hasText());
    EXPECT_TRUE(state.hasFormat(kPrivateType));
    EXPECT_TRUE(state.hasFormat(kPrivateType.toUpper())) << "MIME types ignore case";

    // New data replaces the old as a whole, so the text set in the previous step must be gone.
    clipboard->setMimeData(privateData());
    EXPECT_FALSE(state.hasText());
    EXPECT_TRUE(state.hasFormat(kPrivateType));

    clipboard->clear();
    EXPECT_FALSE(state.hasText());
    EXPECT_FALSE(state.hasFormat(kPrivateType));
    EXPECT_TRUE(state.formats().isEmpty());
    // One signal for each step: the plain text, the combined data, the private data and the
    // clearing.
    EXPECT_EQ(changes.count(), 4);
}

TEST(ClipboardState, PasteIsEnabledWhileTheClipboardHoldsItsType)
{
    QWidget window;
    QMenuBar* bar = platform::makeMenuBar(&window, {{"Edit", {{"paste", "Paste", QKeySequence::Paste}}, "edit"}});
    testsupport::ActionLog log;
    // The document's validator reads the cached state only.
    struct PasteTarget : testsupport::RecordingTarget {
        using RecordingTarget::RecordingTarget;
        bool validateAction(const QString& action, platform::MenuItemState& item) override
        {
            // Both conditions must hold. `respondTo` below leaves the action enabled, so the
            // clipboard alone decides the result in this test.
            return RecordingTarget::validateAction(action, item) && ClipboardState::shared().hasFormat(kPrivateType);
        }
    } pasteTarget(QStringLiteral("paste target"), log);
    pasteTarget.respondTo("paste");
    platform::ResponderChain::setWindowResponders(&window, nullptr, &pasteTarget);

    auto* paste = bar->findChild<platform::MenuAction*>();
    QGuiApplication::clipboard()->setText(QStringLiteral("plain"));
    EXPECT_FALSE(paste->validate());
    QGuiApplication::clipboard()->setMimeData(privateData());
    EXPECT_TRUE(paste->validate());
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(paste->validate());
}

} // namespace
