/*
 * Stands in as the current alert presenter and turns each alert into a record plus an answer.
 * Modal alerts are answered inside runModal, while sheets first join a waiting list that is worked
 * off oldest first, at once or on request. Unless a sheet is given its response directly, both
 * kinds draw on nextResponse, so they share one queue and use it up in the order in which they are
 * answered, which for waiting sheets can differ from the order shown.
 */
#include "platform/services/ScriptedAlertPresenter.h"

#include "platform/services/AssertionHandler.h"

#include <utility>

namespace platform {

ScriptedAlertPresenter::ScriptedAlertPresenter(SheetAnswering sheets)
    : mSheets(sheets), mPrevious(AlertPresenter::setCurrent(this))
{
}

ScriptedAlertPresenter::~ScriptedAlertPresenter()
{
    // Nested presenters must be destroyed in reverse order of construction, since this reinstates
    // whichever one was current before.
    AlertPresenter::setCurrent(mPrevious);
}

void ScriptedAlertPresenter::enqueue(AlertResponse response)
{
    mQueue.emplace_back(response);
}

void ScriptedAlertPresenter::enqueueButton(const QString& title)
{
    mQueue.emplace_back(title);
}

const ScriptedAlertPresenter::Presentation& ScriptedAlertPresenter::last() const
{
    PLATFORM_ASSERT(!mPresentations.empty(), "ScriptedAlertPresenter", QStringLiteral("no alert was presented"));
    return mPresentations.back();
}

void ScriptedAlertPresenter::clearPresentations()
{
    // Waiting sheets hold indices into mPresentations, so emptying it under them would leave those
    // indices past the end.
    PLATFORM_ASSERT(mPending.empty(), "ScriptedAlertPresenter",
                    QStringLiteral("clearing the record while sheets wait for an answer"));
    mPresentations.clear();
}

AlertResponse ScriptedAlertPresenter::nextResponse(const Alert& alert)
{
    if (mQueue.empty())
        return alert.hasButton(mFallback) ? mFallback : alert.cancelResponse();
    // The answer leaves the queue before it is checked, so one that does not fit the alert is used
    // up too.
    const auto answer = std::move(mQueue.front());
    mQueue.pop_front();
    if (const auto* response = std::get_if<AlertResponse>(&answer)) {
        PLATFORM_ASSERT(alert.hasButton(*response), "ScriptedAlertPresenter",
                        QStringLiteral("the alert \"%1\" has no such button").arg(alert.title));
        return *response;
    }
    const QString& title = std::get<QString>(answer);
    const auto response = alert.responseForButton(title);
    PLATFORM_ASSERT(response.has_value(), "ScriptedAlertPresenter",
                    QStringLiteral("the alert \"%1\" has no button \"%2\"").arg(alert.title, title));
    return *response;
}

AlertResponse ScriptedAlertPresenter::runModal(const Alert& alert, QWidget* parent)
{
    // Recorded before an answer is chosen, so an assertion raised in nextResponse finds the alert
    // already listed, still without a response.
    mPresentations.push_back({alert, false, parent ? parent->window() : nullptr, std::nullopt});
    const std::size_t index = mPresentations.size() - 1;
    const AlertResponse response = nextResponse(alert);
    mPresentations[index].response = response;
    return response;
}

void ScriptedAlertPresenter::beginSheet(const Alert& alert, QWidget* parentWindow, Completion done)
{
    QWidget* window = parentWindow ? parentWindow->window() : nullptr;
    mPresentations.push_back({alert, true, window, std::nullopt});
    // The flag keeps a sheet begun without a window apart from one whose window has been
    // destroyed, as the QPointer is null in both cases.
    mPending.push_back({mPresentations.size() - 1, window != nullptr, std::move(done)});
    if (mSheets == SheetAnswering::Immediately)
        answerFirstSheet(std::nullopt);
}

void ScriptedAlertPresenter::dropOrphanedSheets()
{
    std::erase_if(mPending, [this](const PendingSheet& sheet) {
        return sheet.hadParent && !mPresentations[sheet.presentation].parent;
    });
}

std::size_t ScriptedAlertPresenter::pendingSheetCount()
{
    dropOrphanedSheets();
    return mPending.size();
}

bool ScriptedAlertPresenter::answerSheet()
{
    return answerFirstSheet(std::nullopt);
}

bool ScriptedAlertPresenter::answerSheet(AlertResponse response)
{
    return answerFirstSheet(response);
}

bool ScriptedAlertPresenter::answerFirstSheet(std::optional<AlertResponse> response)
{
    dropOrphanedSheets();
    if (mPending.empty())
        return false;
    PendingSheet sheet = std::move(mPending.front());
    mPending.pop_front();
    Presentation& presentation = mPresentations[sheet.presentation];
    if (response) {
        PLATFORM_ASSERT(presentation.alert.hasButton(*response), "ScriptedAlertPresenter",
                        QStringLiteral("the alert \"%1\" has no such button").arg(presentation.alert.title));
    } else {
        response = nextResponse(presentation.alert);
    }
    presentation.response = response;
    // The completion runs last, with its sheet already off the list: it may begin another sheet,
    // which can regrow mPresentations and invalidate the reference used above.
    Completion done = std::move(sheet.done);
    if (done)
        done(*response);
    return true;
}

} // namespace platform
