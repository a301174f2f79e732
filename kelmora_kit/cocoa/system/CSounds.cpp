/*
 * Reads the path of the alert sound from the user defaults and lists the sound files of the
 * freedesktop folders; the names are derived from the paths by dropping folder and extension.
 */
#include "kelmora_kit/cocoa/system/CSounds.h"

#include "kelmora_kit/cocoa/files/CPathLists.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/desktop/SoundFolders.h"

std::optional<QString> BeepPath()
{
    const QVariant path = platform::UserDefaults::standard().objectForKey(QStringLiteral("com.apple.sound.beep.sound"));
    // A missing value and one that is not a string both give nothing, and BeepName passes that on.
    if (path.typeId() != QMetaType::QString)
        return std::nullopt;
    return path.toString();
}

std::optional<QString> BeepName()
{
    const auto path = BeepPath();
    if (!path)
        return std::nullopt;
    return LastPathComponent(*path, true);
}

QStringList SoundFileExtensions()
{
    return {QStringLiteral("oga"), QStringLiteral("ogg"), QStringLiteral("wav")};
}

QStringList SoundDirectoryPaths()
{
    return platform::freedesktopSoundFolders(platform::systemThenUserDataFolders());
}

QStringList AvailableSoundFiles()
{
    return SortedPathsByLastPathComponent(
        FilesInDirectoriesWithExtensions(SoundDirectoryPaths(), SoundFileExtensions()));
}

QStringList AvailableSoundNames()
{
    return LastPathComponents(AvailableSoundFiles(), true);
}
