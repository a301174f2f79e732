/*
 * Sends an address to the desktop, or to the innermost living recorder, which is found through one
 * static pointer that recorders save and restore.
 */
#include "platform/services/UrlOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>

namespace platform {
namespace {

ScopedUrlRecorder*& currentRecorder()
{
    static ScopedUrlRecorder* recorder = nullptr;
    return recorder;
}

} // namespace

bool openUrl(const QUrl& url)
{
    if (ScopedUrlRecorder* recorder = currentRecorder()) {
        // Invalid addresses are recorded too, although the answer for them is false.
        recorder->mUrls.append(url);
        return url.isValid() && !url.isEmpty() && recorder->mResult;
    }
    if (!url.isValid() || url.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QDesktopServices::openUrl(url);
}

ScopedUrlRecorder::ScopedUrlRecorder() : mPrevious(currentRecorder())
{
    currentRecorder() = this;
}

ScopedUrlRecorder::~ScopedUrlRecorder()
{
    currentRecorder() = mPrevious;
}

} // namespace platform
