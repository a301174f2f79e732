/*
 * Counts beep requests in one process-wide atomic counter and sounds them unless a shared flag
 * silences them. Scoped counters save a starting count and the earlier flag.
 */
#include "platform/services/Beep.h"

#include <QApplication>
#include <QThread>

#include <atomic>

namespace platform {
namespace {

std::atomic<int>& beepCounter()
{
    static std::atomic<int> counter{0};
    return counter;
}

std::atomic<bool>& beepSilenced()
{
    static std::atomic<bool> silenced{false};
    return silenced;
}

} // namespace

void beep()
{
    // Counting comes first, so silenced beeps and those without a QApplication still count.
    beepCounter().fetch_add(1, std::memory_order_relaxed);
    if (beepSilenced().load(std::memory_order_relaxed))
        return;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    if (QThread::currentThread() == app->thread())
        QApplication::beep();
    else
        QMetaObject::invokeMethod(
            app, [] { QApplication::beep(); }, Qt::QueuedConnection);
}

int beepCount()
{
    return beepCounter().load(std::memory_order_relaxed);
}

ScopedBeepCounter::ScopedBeepCounter() : mStart(beepCount()), mWasSilenced(beepSilenced().exchange(true))
{
}

ScopedBeepCounter::~ScopedBeepCounter()
{
    // Restoring the saved flag keeps an outer scope silent when an inner one ends.
    beepSilenced().store(mWasSilenced);
}

int ScopedBeepCounter::count() const
{
    return beepCount() - mStart;
}

void ScopedBeepCounter::reset()
{
    mStart = beepCount();
}

} // namespace platform
