#pragma once

#include <QList>
#include <QUrl>

namespace platform {

// Opens the address in the user's default application for it (a web page in the browser).
// Answers false for an invalid address or when nothing could open it. Main thread only.
bool openUrl(const QUrl& url);

// Records the addresses given to openUrl while it lives, instead of opening them. Scopes nest.
class ScopedUrlRecorder {
public:
    ScopedUrlRecorder();
    ~ScopedUrlRecorder();
    ScopedUrlRecorder(const ScopedUrlRecorder&) = delete;
    ScopedUrlRecorder& operator=(const ScopedUrlRecorder&) = delete;

    const QList<QUrl>& urls() const { return mUrls; }
    void clear() { mUrls.clear(); }
    // What openUrl answers for a valid address while recording; true unless set.
    void setOpenResult(bool result) { mResult = result; }

private:
    friend bool openUrl(const QUrl& url);

    QList<QUrl> mUrls;
    bool mResult = true;
    ScopedUrlRecorder* mPrevious;
};

} // namespace platform
