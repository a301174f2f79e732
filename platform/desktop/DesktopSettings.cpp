/*
 * Hands out the desktop settings backend: the override if one is installed, else one built on
 * first use.
 */
#include "platform/desktop/DesktopSettings.h"

#include "platform/desktop/GSettingsDesktopSettings.h"

#include <atomic>
#include <memory>

namespace platform {
namespace {
std::atomic<DesktopSettings*> gOverride{nullptr};
} // namespace

DesktopSettings& DesktopSettings::current()
{
    if (DesktopSettings* settings = gOverride.load(std::memory_order_acquire))
        return *settings;
    // Released and never deleted, so the reference stays valid even during static destruction.
    static DesktopSettings* const backend = GSettingsDesktopSettings::forCurrentDesktop().release();
    return *backend;
}

DesktopSettings* DesktopSettings::exchangeOverride(DesktopSettings* settings)
{
    return gOverride.exchange(settings, std::memory_order_acq_rel);
}

} // namespace platform
