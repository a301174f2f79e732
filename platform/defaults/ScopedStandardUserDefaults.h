#pragma once

#include "platform/defaults/UserDefaults.h"

namespace platform {

// Makes UserDefaults::standard() answer another store while it lives (tests point the
// application's preferences at a store in a temporary folder). Scopes nest.
class ScopedStandardUserDefaults {
public:
    explicit ScopedStandardUserDefaults(UserDefaults& store);
    ~ScopedStandardUserDefaults();
    ScopedStandardUserDefaults(const ScopedStandardUserDefaults&) = delete;
    ScopedStandardUserDefaults& operator=(const ScopedStandardUserDefaults&) = delete;

private:
    UserDefaults* mPrevious;
};

} // namespace platform
