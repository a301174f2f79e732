/*
 * The constructor keeps the override it displaces and the destructor restores it, so nested scopes
 * must end innermost first.
 */
#include "platform/defaults/ScopedStandardUserDefaults.h"

namespace platform {

ScopedStandardUserDefaults::ScopedStandardUserDefaults(UserDefaults& store)
    : mPrevious(UserDefaults::exchangeStandardOverride(&store))
{
}

ScopedStandardUserDefaults::~ScopedStandardUserDefaults()
{
    UserDefaults::exchangeStandardOverride(mPrevious);
}

} // namespace platform
