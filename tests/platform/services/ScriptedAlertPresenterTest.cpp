/*
 * Checks the presenter that stands in for the user when code shows alerts. Constructing one makes
 * it the current presenter, and its destruction brings back the one before. Modal alerts take the
 * next queued answer, or the fallback when the queue is empty. Sheets are answered the same way
 * before begin returns, or, in OnRequest mode, wait until the test calls answerSheet. Each
 * presentation is recorded for later inspection, and an answer naming a button the alert lacks
 * throws.
 */
#include "platform/services/ScriptedAlertPresenter.h"

#include "platform/services/AssertionHandler.h"
#include "tests/platform/SampleAlerts.h"

#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

namespace {

using alerttest::unsavedQuestion;
using alerttest::versionAlert;

using platform::Alert;
using platform::AlertPresenter;
using platform::AlertResponse;
using platform::AlertStyle;
using platform::ScriptedAlertPresenter;

TEST(ScriptedAlertPresenter, InstallsItselfAndRestoresThePreviousPresenter)
{
    AlertPresenter& standard = AlertPresenter::standard();
    EXPECT_EQ(&AlertPresenter::current(), &standard);
    {
        ScriptedAlertPresenter outer;
        EXPECT_EQ(&AlertPresenter::current(), &outer);
        {
            ScriptedAlertPresenter inner;
            EXPECT_EQ(&AlertPresenter::current(), &inner);
            // Goes to the innermost presenter alone; the outer one must still have recorded
            // nothing.
            platform::runModalAlert(versionAlert());
            EXPECT_EQ(inner.presentationCount(), 1u);
        }
        EXPECT_EQ(&AlertPresenter::current(), &outer);
        EXPECT_EQ(outer.presentationCount(), 0u);
    }
    EXPECT_EQ(&AlertPresenter::current(), &standard);
}

TEST(ScriptedAlertPresenter, RecordsModalAlertsAndAnswersFromTheQueueThenTheFallback)
{
    ScriptedAlertPresenter alerts;
    QWidget window;
    // The alert is given a child widget, but the record must name its top-level window.
    auto* child = new QWidget(&window);
    // Responses and button titles share one queue. The first two alerts use it up, Cancel
    // resolving to Alternate; the third gets the initial fallback, Default, and the fourth the
    // changed one, Other.
    alerts.enqueue(AlertResponse::Other);
    alerts.enqueueButton(QStringLiteral("Cancel"));

    EXPECT_EQ(platform::runModalAlert(unsavedQuestion(), child), AlertResponse::Other);
    EXPECT_EQ(platform::runModalAlert(unsavedQuestion()), AlertResponse::Alternate);
    EXPECT_EQ(platform::runModalAlert(unsavedQuestion()), AlertResponse::Default);
    alerts.setFallbackResponse(AlertResponse::Other);
    EXPECT_EQ(platform::runModalAlert(unsavedQuestion()), AlertResponse::Other);
    // The fallback button is missing: the alert's cancel response.
    EXPECT_EQ(platform::runModalAlert(versionAlert()), AlertResponse::Default);
    EXPECT_EQ(alerts.queuedAnswerCount(), 0u);

    ASSERT_EQ(alerts.presentationCount(), 5u);
    const auto& first = alerts.presentations().front();
    EXPECT_EQ(first.alert, unsavedQuestion());
    EXPECT_EQ(first.alert.buttonTitles(),
              (QStringList{QStringLiteral("Save"), QStringLiteral("Cancel"), QStringLiteral("Don't Save")}));
    EXPECT_FALSE(first.sheet);
    EXPECT_EQ(first.parent, &window);
    EXPECT_EQ(first.response, AlertResponse::Other);
    EXPECT_EQ(alerts.last().alert.style, AlertStyle::Critical);
    EXPECT_EQ(alerts.last().alert.title, QStringLiteral("Incompatible File Version"));
    EXPECT_EQ(alerts.last().parent, nullptr);
}

TEST(ScriptedAlertPresenter, AnswerForAMissingButtonIsReported)
{
    ScriptedAlertPresenter alerts;
    alerts.enqueueButton(QStringLiteral("Don't Save"));
    EXPECT_THROW(platform::runModalAlert(versionAlert()), platform::InternalInconsistency);
    alerts.enqueue(AlertResponse::Alternate);
    EXPECT_THROW(platform::runModalAlert(versionAlert()), platform::InternalInconsistency);
    // Asking for the last presentation when there has been none is an error too, not a null
    // result.
    EXPECT_THROW(ScriptedAlertPresenter().last(), platform::InternalInconsistency);
}

TEST(ScriptedAlertPresenter, SheetsAnsweredImmediatelyCallBackBeforeBeginReturns)
{
    ScriptedAlertPresenter alerts;
    QWidget window;
    alerts.enqueueButton(QStringLiteral("Don't Save"));
    std::optional<AlertResponse> heard;
    // The callback writes to a local by reference, which is fine here because it runs before this
    // call returns.
    platform::beginAlertSheet(unsavedQuestion(), new QWidget(&window), [&](AlertResponse r) { heard = r; });
    EXPECT_EQ(heard, AlertResponse::Other);
    ASSERT_EQ(alerts.presentationCount(), 1u);
    EXPECT_TRUE(alerts.last().sheet);
    EXPECT_EQ(alerts.last().parent, &window);
    EXPECT_EQ(alerts.last().response, AlertResponse::Other);
    EXPECT_EQ(alerts.pendingSheetCount(), 0u);
}

TEST(ScriptedAlertPresenter, SheetsOnRequestWaitForTheTest)
{
    ScriptedAlertPresenter alerts(ScriptedAlertPresenter::SheetAnswering::OnRequest);
    QWidget window;
    std::vector<std::pair<int, AlertResponse>> heard;
    // Waiting sheets leave this answer alone, so it is still queued for the modal alert further
    // down.
    alerts.enqueue(AlertResponse::Alternate);
    platform::beginAlertSheet(unsavedQuestion(), &window, [&](AlertResponse r) { heard.emplace_back(1, r); });
    platform::beginAlertSheet(unsavedQuestion(), &window, [&](AlertResponse r) { heard.emplace_back(2, r); });
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(alerts.pendingSheetCount(), 2u);
    // The record is made when the sheet begins; its response stays empty until the sheet is
    // answered.
    EXPECT_FALSE(alerts.last().response.has_value());

    // Modal alerts still answer at once, from the same queue.
    EXPECT_EQ(platform::runModalAlert(unsavedQuestion()), AlertResponse::Alternate);

    // Sheets are answered oldest first. The explicit response goes to the first one; the second
    // call gives none and finds the queue empty, so the fallback, Default, is used.
    EXPECT_TRUE(alerts.answerSheet(AlertResponse::Other));
    EXPECT_TRUE(alerts.answerSheet());
    EXPECT_FALSE(alerts.answerSheet());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_pair(1, AlertResponse::Other));
    EXPECT_EQ(heard[1], std::make_pair(2, AlertResponse::Default));
    EXPECT_EQ(alerts.presentations()[0].response, AlertResponse::Other);
    EXPECT_EQ(alerts.presentations()[1].response, AlertResponse::Default);
    // With no sheet waiting, even an explicit answer returns false and leaves the callbacks alone.
    EXPECT_FALSE(alerts.answerSheet(AlertResponse::Other));
}

TEST(ScriptedAlertPresenter, ExplicitAnswerForAMissingButtonIsReported)
{
    ScriptedAlertPresenter alerts(ScriptedAlertPresenter::SheetAnswering::OnRequest);
    QWidget window;
    platform::beginAlertSheet(versionAlert(), &window, [](AlertResponse) {});
    // The version alert has no other button, so the mistake surfaces in the call that answers, not
    // when the sheet began.
    EXPECT_THROW(alerts.answerSheet(AlertResponse::Other), platform::InternalInconsistency);
}

TEST(ScriptedAlertPresenter, SheetOfADestroyedWindowIsDroppedUnanswered)
{
    ScriptedAlertPresenter alerts(ScriptedAlertPresenter::SheetAnswering::OnRequest);
    auto doomed = std::make_unique<QWidget>();
    QWidget survivor;
    std::vector<int> heard;
    platform::beginAlertSheet(versionAlert(), doomed.get(), [&](AlertResponse) { heard.push_back(1); });
    // A sheet without a parent has no window to lose, so it must stay pending.
    platform::beginAlertSheet(versionAlert(), nullptr, [&](AlertResponse) { heard.push_back(2); });
    platform::beginAlertSheet(versionAlert(), &survivor, [&](AlertResponse) { heard.push_back(3); });
    // Takes the first sheet away without running its callback, so the count drops from three to
    // two and the next answer goes to sheet 2.
    doomed.reset();
    EXPECT_EQ(alerts.pendingSheetCount(), 2u);
    EXPECT_TRUE(alerts.answerSheet());
    EXPECT_TRUE(alerts.answerSheet());
    EXPECT_FALSE(alerts.answerSheet());
    EXPECT_EQ(heard, (std::vector<int>{2, 3}));
}

TEST(ScriptedAlertPresenter, CallbackMayPresentTheNextAlert)
{
    ScriptedAlertPresenter alerts;
    alerts.enqueue(AlertResponse::Default);
    alerts.enqueue(AlertResponse::Alternate);
    std::vector<AlertResponse> heard;
    // The second sheet begins while the first callback is still running. The presenter must have
    // finished with the first answer by then, so that the nested call takes the next one,
    // Alternate, and adds its own record.
    platform::beginAlertSheet(unsavedQuestion(), nullptr, [&](AlertResponse first) {
        heard.push_back(first);
        platform::beginAlertSheet(unsavedQuestion(), nullptr, [&](AlertResponse second) { heard.push_back(second); });
    });
    EXPECT_EQ(heard, (std::vector<AlertResponse>{AlertResponse::Default, AlertResponse::Alternate}));
    EXPECT_EQ(alerts.presentationCount(), 2u);
}

} // namespace
