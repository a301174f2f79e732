#pragma once

#include "platform/desktop/DesktopSettings.h"

namespace platform {

// Makes DesktopSettings::current() answer another backend while it lives, so that tests never
// change the real desktop. Scopes nest.
class ScopedDesktopSettings {
public:
    explicit ScopedDesktopSettings(DesktopSettings& settings) : mPrevious(DesktopSettings::exchangeOverride(&settings))
    {
    }
    ~ScopedDesktopSettings() { DesktopSettings::exchangeOverride(mPrevious); }
    ScopedDesktopSettings(const ScopedDesktopSettings&) = delete;
    ScopedDesktopSettings& operator=(const ScopedDesktopSettings&) = delete;

private:
    DesktopSettings* mPrevious;
};

} // namespace platform
