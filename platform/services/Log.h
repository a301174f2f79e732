#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The diagnostics log: one line each to standard error and the system log.
class Log {
public:
    static void write(const QString& line);
};

// Collects the lines written while it lives, for tests; lines still go to standard error.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const QStringList& lines() const { return mLines; }
    bool contains(const QString& text) const;

private:
    friend class Log;
    QStringList mLines;
    ScopedLogCapture* mPrevious;
};

} // namespace platform
