/*
 * Shows alerts through platform::beginAlertSheet and platform::runModalAlert and answers them as a
 * user would, then checks which AlertResponse comes back. A sheet returns at once and answers
 * through a callback, so a test finds the box under the window and clicks it afterwards. A modal
 * alert blocks its caller, so a timer has to act from inside its event loop. Other tests check
 * lifetimes: boxes are freed after their answer, and windows may go away before, during or because
 * of it.
 */
#include "platform/services/AlertPresenter.h"

#include "platform/services/Log.h"
#include "tests/platform/SampleAlerts.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

// The standard presenter's message boxes, driven headless through their buttons and keys.

namespace {

using alerttest::unsavedQuestion;

using platform::Alert;
using platform::AlertResponse;
using platform::AlertStyle;

// Compares the exact text, and gives null if no button has it.
QPushButton* buttonTitled(QMessageBox* box, const QString& title)
{
    for (QAbstractButton* button : box->buttons())
        if (button->text() == title)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

// Processes events until the condition holds or a bound of rounds passes.
bool processEventsUntil(const std::function<bool()>& condition)
{
    // The condition is tested before the first wait, so one that already holds costs no time.
    // Otherwise up to 200 rounds of 5 ms pass, about one second.
    for (int round = 0; round < 200 && !condition(); ++round)
        QTest::qWait(5);
    return condition();
}

// An object given to deleteLater stays alive until an event loop handles its deletion. These tests
// check for the freed box without returning to a loop, so they have the pending deletions carried
// out here.
void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class StandardAlertPresenter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests look for real QMessageBox objects, so another presenter left installed would
        // make them meaningless. The addresses are compared, and a mismatch keeps the test body
        // from running.
        ASSERT_EQ(&platform::AlertPresenter::current(), &platform::AlertPresenter::standard());
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        window->show();
        // Owned by window. Alerts are given this inner widget to show that the box attaches to the
        // window around it. The pointer dangles once window is reset.
        content = new QWidget(window.get());
    }

    void TearDown() override
    {
        window.reset();
        flushDeletions();
    }

    // Finds a box only while it is a child of window, which has to exist. A box that waits for its
    // deferred deletion still counts as a child.
    QMessageBox* sheetBox() const { return window->findChild<QMessageBox*>(); }

    std::unique_ptr<QWidget> window;
    QWidget* content = nullptr;
};

TEST_F(StandardAlertPresenter, SheetIsAWindowModalMessageBoxOnTheParentWindow)
{
    std::optional<AlertResponse> heard;
    platform::beginAlertSheet(unsavedQuestion(), content, [&](AlertResponse r) { heard = r; });
    QMessageBox* box = sheetBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), window.get());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->text(), QStringLiteral("Do you want to save the changes?"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("Your changes will be lost if you don't save them."));
    EXPECT_EQ(box->buttons().size(), 3);
    EXPECT_EQ(box->defaultButton(), buttonTitled(box, QStringLiteral("Save")));
    EXPECT_EQ(box->escapeButton(), buttonTitled(box, QStringLiteral("Cancel")));
    EXPECT_FALSE(heard.has_value()) << "a sheet returns before it is answered";
    // Closing the box without a click counts as its escape button, Cancel, and the answer arrives
    // before reject returns.
    box->reject();
    EXPECT_EQ(heard, AlertResponse::Alternate);
}

TEST_F(StandardAlertPresenter, SheetAnswersTheClickedButtonOrKey)
{
    struct Case {
        const char* name;
        QString button; // clicked; empty: the key is typed
        Qt::Key key;
        AlertResponse expected;
    };
    const Case cases[] = {
        {"Save", QStringLiteral("Save"), Qt::Key_unknown, AlertResponse::Default},
        {"Cancel", QStringLiteral("Cancel"), Qt::Key_unknown, AlertResponse::Alternate},
        {"Don't Save", QStringLiteral("Don't Save"), Qt::Key_unknown, AlertResponse::Other},
        {"Escape", {}, Qt::Key_Escape, AlertResponse::Alternate},
        {"Return", {}, Qt::Key_Return, AlertResponse::Default},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        std::optional<AlertResponse> heard;
        platform::beginAlertSheet(unsavedQuestion(), content, [&](AlertResponse r) {
            ++calls;
            heard = r;
        });
        // A QPointer turns null when the box is destroyed, which the check at the end of the round
        // needs; a plain pointer would dangle.
        QPointer<QMessageBox> box = sheetBox();
        ASSERT_NE(box, nullptr);
        if (!c.button.isEmpty()) {
            QPushButton* button = buttonTitled(box, c.button);
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QTest::keyClick(box, c.key);
        }
        EXPECT_EQ(heard, c.expected);
        EXPECT_EQ(calls, 1);
        // Also needed for the next round: a box still waiting for deletion would remain under
        // window, and sheetBox could return it instead of the new one.
        flushDeletions();
        EXPECT_TRUE(box.isNull()) << "the box is freed after its answer";
    }
}

TEST_F(StandardAlertPresenter, CallbackMayDestroyTheParentWindow)
{
    std::optional<AlertResponse> heard;
    platform::beginAlertSheet(unsavedQuestion(), content, [&](AlertResponse r) {
        heard = r;
        // Destroys the box's parent while the click on the box is still being handled, so whatever
        // runs after the callback cannot count on either of them.
        window.reset();
    });
    QPointer<QMessageBox> box = sheetBox();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(buttonTitled(box, QStringLiteral("Don't Save")), Qt::LeftButton);
    EXPECT_EQ(heard, AlertResponse::Other);
    EXPECT_EQ(window, nullptr);
    flushDeletions();
    EXPECT_TRUE(box.isNull());
}

TEST_F(StandardAlertPresenter, SheetDiesUnansweredWithItsWindow)
{
    bool called = false;
    platform::beginAlertSheet(unsavedQuestion(), content, [&](AlertResponse) { called = true; });
    QPointer<QMessageBox> box = sheetBox();
    ASSERT_NE(box, nullptr);
    // Qt deletes children together with their parent, so the box is gone at once and no flush is
    // needed.
    window.reset();
    EXPECT_TRUE(box.isNull());
    EXPECT_FALSE(called);
}

TEST_F(StandardAlertPresenter, TextWithMarkupShowsAsItIs)
{
    Alert alert{.style = AlertStyle::Critical,
                .title = QStringLiteral("<b>bold</b> title"),
                .message = QStringLiteral("<i>file</i>.trevance\n\nsecond paragraph")};
    platform::beginAlertSheet(alert, window.get(), [](AlertResponse) {});
    QMessageBox* box = sheetBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->escapeButton(), box->defaultButton()) << "a lone OK also answers Escape";
    // Counts the labels that were checked. Without the count the test would also pass if no label
    // held the title or the message.
    int plainLabels = 0;
    for (QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text() == alert.title || label->text() == alert.message) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
            ++plainLabels;
        }
    }
    EXPECT_EQ(plainLabels, 2);
    box->accept();
}

TEST_F(StandardAlertPresenter, ModalAlertRunsUntilAButtonEndsIt)
{
    const Alert offer{.style = AlertStyle::Informational,
                      .title = QStringLiteral("Help Available"),
                      .message = QStringLiteral("Would you like to display it now?"),
                      .defaultButton = QStringLiteral("Yes"),
                      .alternateButton = QStringLiteral("No")};
    QPointer<QMessageBox> seen;
    // Copied while the box is on screen, because the box no longer exists when runModalAlert
    // returns.
    Qt::WindowModality modality = Qt::NonModal;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Early ticks may come before the box is shown; they do nothing and the next one tries
        // again.
        if (!box || !box->isVisible())
            return;
        // Stopped before the click so that no later tick acts on a box that is closing.
        poll.stop();
        seen = box;
        modality = box->windowModality();
        QTest::mouseClick(buttonTitled(box, QStringLiteral("No")), Qt::LeftButton);
    });
    // Has to start before the call below, which does not return until the box is answered.
    poll.start(5);
    const AlertResponse response = platform::runModalAlert(offer, content);
    EXPECT_EQ(response, AlertResponse::Alternate);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_TRUE(seen.isNull()) << "the modal box is gone when runModal returns";
    EXPECT_TRUE(processEventsUntil([] { return QApplication::activeModalWidget() == nullptr; }));
}

TEST_F(StandardAlertPresenter, AlertOffTheApplicationThreadIsLoggedAndCancelled)
{
    // In place before the worker starts, so that the lines of both calls are caught.
    platform::ScopedLogCapture log;
    std::optional<AlertResponse> modal;
    std::optional<AlertResponse> sheet;
    std::thread worker([&] {
        modal = platform::runModalAlert(unsavedQuestion());
        platform::beginAlertSheet(unsavedQuestion(), nullptr, [&](AlertResponse r) { sheet = r; });
    });
    // After the join both answers can be read without a race. No events are processed in between,
    // so the sheet's callback cannot have waited for the application's loop.
    worker.join();
    EXPECT_EQ(modal, AlertResponse::Alternate);
    EXPECT_EQ(sheet, AlertResponse::Alternate);
    // One line for the modal alert and one for the sheet.
    EXPECT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("Do you want to save the changes?")));
}

TEST_F(StandardAlertPresenter, ModalAlertSurvivesTheDestructionOfItsWindow)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            return;
        poll.stop();
        // Takes the window away while runModalAlert is still waiting. The call has to return with
        // the cancel answer instead of waiting for a click that can no longer come.
        window.reset();
    });
    poll.start(5);
    EXPECT_EQ(platform::runModalAlert(unsavedQuestion(), content), AlertResponse::Alternate);
    EXPECT_EQ(window, nullptr);
}

} // namespace
