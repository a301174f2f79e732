/*
 * Writes each line to standard error and the system log, then to the innermost live capture.
 * Captures form a stack through mPrevious, so they must end in reverse order of creation.
 */
#include "platform/services/Log.h"

#include <QCoreApplication>

#include <syslog.h>

#include <cstdio>

namespace platform {
namespace {
ScopedLogCapture* gCapture = nullptr;
} // namespace

void Log::write(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    // The fixed format keeps percent signs in the line literal.
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
    ::syslog(LOG_USER | LOG_NOTICE, "%s", bytes.constData());
    if (gCapture)
        gCapture->mLines.append(line);
}

ScopedLogCapture::ScopedLogCapture() : mPrevious(gCapture)
{
    gCapture = this;
}

ScopedLogCapture::~ScopedLogCapture()
{
    gCapture = mPrevious;
}

// The text must lie within a single line.
bool ScopedLogCapture::contains(const QString& text) const
{
    for (const QString& line : mLines)
        if (line.contains(text))
            return true;
    return false;
}

} // namespace platform
