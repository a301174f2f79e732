/*
 * Replaces the current file panel service and answers each panel from a queue, without showing
 * anything. Open panels, save panels and save sheets take the next answer regardless of which
 * method queued it, so answers must be queued in the order the panels appear. Each run builds a
 * request, resolves the answered names to absolute paths and stores the request together with its
 * result.
 */
#include "platform/services/ScriptedFilePanels.h"

#include "platform/services/AssertionHandler.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace platform {
namespace {

QString resolved(const QString& name, const QString& directory)
{
    // An absolute name ignores the folder; a relative one is joined to it. The file need not
    // exist.
    return QFileInfo(QDir(FilePanelService::startDirectory(directory)), name).absoluteFilePath();
}

QWidget* windowOf(QWidget* widget)
{
    return widget ? widget->window() : nullptr;
}

} // namespace

ScriptedFilePanels::ScriptedFilePanels() : mPrevious(FilePanelService::setCurrent(this))
{
}

ScriptedFilePanels::~ScriptedFilePanels()
{
    FilePanelService::setCurrent(mPrevious);
}

void ScriptedFilePanels::answerOpen(const QStringList& paths)
{
    mQueue.push_back({paths, true});
}

void ScriptedFilePanels::answerSave(const QString& name, bool replace)
{
    mQueue.push_back({QStringList{name}, replace});
}

void ScriptedFilePanels::answerCancel()
{
    // An answer without names means cancel, the same value nextAnswer gives for an empty queue.
    mQueue.push_back({});
}

const ScriptedFilePanels::Request& ScriptedFilePanels::last() const
{
    PLATFORM_ASSERT(!mRequests.empty(), "ScriptedFilePanels", QStringLiteral("no file panel was shown"));
    return mRequests.back();
}

ScriptedFilePanels::Answer ScriptedFilePanels::nextAnswer()
{
    if (mQueue.empty())
        return {};
    Answer answer = std::move(mQueue.front());
    mQueue.pop_front();
    return answer;
}

QStringList ScriptedFilePanels::runOpenPanel(const OpenPanelOptions& options, QWidget* parent)
{
    Request request;
    request.kind = Kind::Open;
    request.open = options;
    request.parent = windowOf(parent);
    const Answer answer = nextAnswer();
    for (const QString& name : answer.names) {
        request.result.append(resolved(name, options.directory));
        if (!options.allowsMultipleSelection)
            break;
    }
    mRequests.push_back(request);
    return request.result;
}

std::optional<QString> ScriptedFilePanels::saveResult(Kind kind, const SavePanelOptions& options, QWidget* parent)
{
    Request request;
    request.kind = kind;
    request.save = options;
    request.parent = windowOf(parent);
    const Answer answer = nextAnswer();
    std::optional<QString> path;
    if (!answer.names.isEmpty()) {
        const QString chosen =
            resolved(fileNameWithRequiredSuffix(answer.names.first(), options.requiredSuffix), options.directory);
        // Checked on the final path, after the suffix and folder are applied, since that is the
        // file that would be replaced.
        request.overwriteAsked = QFileInfo::exists(chosen);
        // With an existing file and replace false nothing is returned, but overwriteAsked stays
        // true, which tells this case from a plain cancel.
        if (!request.overwriteAsked || answer.replace) {
            path = chosen;
            request.result.append(chosen);
        }
    }
    mRequests.push_back(request);
    return path;
}

std::optional<QString> ScriptedFilePanels::runSavePanel(const SavePanelOptions& options, QWidget* parent)
{
    return saveResult(Kind::Save, options, parent);
}

void ScriptedFilePanels::beginSavePanelSheet(const SavePanelOptions& options, QWidget* parentWindow,
                                             SaveCompletion done)
{
    // The request is stored before the completion runs, so code called from there already sees it
    // through last().
    const std::optional<QString> path = saveResult(Kind::SaveSheet, options, parentWindow);
    if (done)
        done(path);
}

} // namespace platform
