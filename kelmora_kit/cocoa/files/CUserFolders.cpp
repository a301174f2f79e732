/*
 * Maps each user folder to a Qt standard location; location() turns the empty string that Qt gives
 * for an undeterminable location into nullopt, so callers never receive an empty path.
 */
#include "kelmora_kit/cocoa/files/CUserFolders.h"

#include <QStandardPaths>

namespace {

std::optional<QString> location(QStandardPaths::StandardLocation which)
{
    const QString path = QStandardPaths::writableLocation(which);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

std::optional<QString> UserLibraryPath()
{
    return location(QStandardPaths::GenericDataLocation);
}

std::optional<QString> UserApplicationSupportPath()
{
    return location(QStandardPaths::GenericDataLocation);
}

std::optional<QString> UserPreferencesPath()
{
    return location(QStandardPaths::GenericConfigLocation);
}
