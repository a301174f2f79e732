/*
 * Serves the current instant from one shared source that scopes swap in and put back, so they must
 * end in reverse order of creation. An empty source selects the system clock.
 */
#include "kelmora_kit/cocoa/dates/CurrentInstant.h"

#include <utility>

namespace kelmora {
namespace {

ScopedInstantSource::Source& installedSource()
{
    static ScopedInstantSource::Source source;
    return source;
}

} // namespace

QDateTime currentInstant()
{
    const auto& source = installedSource();
    return source ? source() : QDateTime::currentDateTimeUtc();
}

ScopedInstantSource::ScopedInstantSource(Source source) : mPrevious(std::exchange(installedSource(), std::move(source)))
{
}

ScopedInstantSource::~ScopedInstantSource()
{
    installedSource() = std::move(mPrevious);
}

// The source captures this, so it reads later changes to mNow.
ManualClock::ManualClock(QDateTime start) : mNow(std::move(start)), mScope([this] { return mNow; })
{
}

} // namespace kelmora
