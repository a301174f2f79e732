#pragma once

#include "platform/services/FilePanelService.h"

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <deque>
#include <vector>

namespace platform {

// File panels for tests: the service makes itself current while it lives, records every panel
// and answers from a queue; an empty queue cancels. Sheets are answered at once. Relative names
// in answers are taken in the panel's start folder.
class ScriptedFilePanels final : public FilePanelService {
public:
    enum class Kind { Open, Save, SaveSheet };

    struct Request {
        Kind kind = Kind::Open;
        OpenPanelOptions open;    // for Kind::Open
        SavePanelOptions save;    // for the save kinds
        QPointer<QWidget> parent; // the window the panel was shown over
        bool overwriteAsked = false;
        QStringList result; // absolute paths; empty when cancelled
    };

    ScriptedFilePanels();
    ~ScriptedFilePanels() override;

    // The user picks these files in the next open panel (the first one only when the panel
    // allows one).
    void answerOpen(const QStringList& paths);
    // The user types this name in the next save panel. The required suffix is added; when the
    // file then exists the replace question is recorded and answered with replace (false:
    // the panel is cancelled).
    void answerSave(const QString& name, bool replace = true);
    void answerCancel();
    std::size_t queuedAnswerCount() const { return mQueue.size(); }

    const std::vector<Request>& requests() const { return mRequests; }
    // The latest request; reported to the assertion handler when there is none.
    const Request& last() const;

    QStringList runOpenPanel(const OpenPanelOptions& options, QWidget* parent) override;
    std::optional<QString> runSavePanel(const SavePanelOptions& options, QWidget* parent) override;
    void beginSavePanelSheet(const SavePanelOptions& options, QWidget* parentWindow, SaveCompletion done) override;

private:
    struct Answer {
        QStringList names; // empty: cancel
        bool replace = true;
    };

    Answer nextAnswer();
    std::optional<QString> saveResult(Kind kind, const SavePanelOptions& options, QWidget* parent);

    std::deque<Answer> mQueue;
    std::vector<Request> mRequests;
    FilePanelService* mPrevious;
};

} // namespace platform
