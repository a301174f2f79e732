#pragma once

#include <QString>

#include <optional>

// The screen saver's module: kept as "moduleName" and "modulePath" of the preference domain
// "com.apple.screensaver" for this host, and handed to the desktop's backend
// (platform::DesktopSettings), which does nothing where the desktop has no modules.

void SetCurrentScreenSaverModule(const QString& name, const QString& path);
// The stored module name; nothing when none is stored.
std::optional<QString> CurrentScreenSaverModuleName();
// Whether a process named "ScreenSaverEngine" runs for the user.
bool IsScreenSaverEngineRunning();
// The user's library folder with "Screen Savers" appended; nothing when it is unknown.
std::optional<QString> UserScreenSaverModulesPath();
