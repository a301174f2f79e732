#pragma once

#include "platform/services/AlertPresenter.h"

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

namespace platform {

// An alert presenter for tests: it makes itself current while it lives, records every alert
// and answers from a queue of responses (or button titles), then with a fallback response.
// Modal alerts are answered at once; sheets at once or when the test calls answerSheet().
class ScriptedAlertPresenter final : public AlertPresenter {
public:
    enum class SheetAnswering { Immediately, OnRequest };

    struct Presentation {
        Alert alert;
        bool sheet = false;
        QPointer<QWidget> parent;              // the window it was shown over
        std::optional<AlertResponse> response; // empty while a sheet waits
    };

    explicit ScriptedAlertPresenter(SheetAnswering sheets = SheetAnswering::Immediately);
    ~ScriptedAlertPresenter() override;

    void enqueue(AlertResponse response);
    // The button with that title answers the next alert; an alert without it is reported to the
    // assertion handler.
    void enqueueButton(const QString& title);
    // Answers alerts once the queue is empty (AlertResponse::Default unless set); an alert
    // without that button gets its cancel response.
    void setFallbackResponse(AlertResponse response) { mFallback = response; }
    std::size_t queuedAnswerCount() const { return mQueue.size(); }

    const std::vector<Presentation>& presentations() const { return mPresentations; }
    std::size_t presentationCount() const { return mPresentations.size(); }
    // The latest presentation; reported to the assertion handler when there is none.
    const Presentation& last() const;
    void clearPresentations();

    // Sheets waiting for an answer (OnRequest). A sheet whose window was destroyed is dropped
    // unanswered, as a real one is.
    std::size_t pendingSheetCount();
    // Answers the oldest waiting sheet from the queue, or with response; false when none waits.
    bool answerSheet();
    bool answerSheet(AlertResponse response);

    AlertResponse runModal(const Alert& alert, QWidget* parent) override;
    void beginSheet(const Alert& alert, QWidget* parentWindow, Completion done) override;

private:
    struct PendingSheet {
        std::size_t presentation;
        bool hadParent;
        Completion done;
    };

    AlertResponse nextResponse(const Alert& alert);
    void dropOrphanedSheets();
    bool answerFirstSheet(std::optional<AlertResponse> response);

    SheetAnswering mSheets;
    AlertResponse mFallback = AlertResponse::Default;
    std::deque<std::variant<AlertResponse, QString>> mQueue;
    std::vector<Presentation> mPresentations;
    std::deque<PendingSheet> mPending;
    AlertPresenter* mPrevious;
};

} // namespace platform
