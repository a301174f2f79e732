#pragma once

#include <QDateTime>

#include <functional>

namespace kelmora {

// The current instant (UTC) that timed checks read: the system clock unless a test installed
// its own source. Main thread only.
QDateTime currentInstant();

// Replaces the source of the current instant while it lives. Scopes nest.
class ScopedInstantSource {
public:
    using Source = std::function<QDateTime()>;

    explicit ScopedInstantSource(Source source);
    ~ScopedInstantSource();
    ScopedInstantSource(const ScopedInstantSource&) = delete;
    ScopedInstantSource& operator=(const ScopedInstantSource&) = delete;

private:
    Source mPrevious;
};

// A settable clock for tests: installs itself as the source while it lives.
class ManualClock {
public:
    explicit ManualClock(QDateTime start);

    QDateTime now() const { return mNow; }
    void set(const QDateTime& instant) { mNow = instant; }
    void advance(double seconds) { mNow = mNow.addMSecs(static_cast<qint64>(seconds * 1000.0)); }

private:
    QDateTime mNow;
    ScopedInstantSource mScope;
};

} // namespace kelmora
