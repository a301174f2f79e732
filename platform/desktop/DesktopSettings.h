#pragma once

#include <QString>

namespace platform {

// The desktop's own settings that a program may change: the desktop picture and the screen
// saver. Each desktop has its backend; where the desktop offers a setting to nobody, the
// backend does nothing and says so.
class DesktopSettings {
public:
    enum class Outcome {
        Done,
        Unsupported, // the desktop has no such setting for programs
        Failed,      // the desktop did not take it
    };

    virtual ~DesktopSettings() = default;

    virtual Outcome setDesktopPicture(const QString& imagePath) = 0;
    virtual Outcome setScreenSaverModule(const QString& name, const QString& path) = 0;

    // The backend of the running desktop, chosen at the first call (see
    // GSettingsDesktopSettings::forCurrentDesktop); ScopedDesktopSettings replaces it in tests.
    static DesktopSettings& current();

private:
    friend class ScopedDesktopSettings;
    static DesktopSettings* exchangeOverride(DesktopSettings* settings);
};

} // namespace platform
