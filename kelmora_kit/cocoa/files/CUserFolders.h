#pragma once

#include <QString>

#include <optional>

// The user's folders, on their freedesktop equivalents (none is created here): the library folder is the user's data folder ($XDG_DATA_HOME, by default ~/.local/share),
// application support is that same folder, preferences are the user's configuration folder
// ($XDG_CONFIG_HOME, by default ~/.config). Nothing when the location is unknown.
std::optional<QString> UserLibraryPath();
std::optional<QString> UserApplicationSupportPath();
std::optional<QString> UserPreferencesPath();
