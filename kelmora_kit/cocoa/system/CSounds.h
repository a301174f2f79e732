#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The alert sound and the sounds available to choose from, in the freedesktop sound folders.

// The user default "com.apple.sound.beep.sound" (the alert sound's path); nothing when unset.
std::optional<QString> BeepPath();
// Its last path component without extension.
std::optional<QString> BeepName();

// The file extensions of playable sounds: those of the freedesktop sound theme formats.
QStringList SoundFileExtensions();
// The existing sound folders: the system's, then the user's (platform::freedesktopSoundFolders).
QStringList SoundDirectoryPaths();
// The sound files of those folders, sorted by file name without regard to case.
QStringList AvailableSoundFiles();
// Their file names without extension, in that order.
QStringList AvailableSoundNames();
