/*
 * Checks that a file exists at the path, passes its absolute path to the desktop backend and
 * translates the outcome into a result code.
 */
#include "kelmora_kit/cocoa/system/CDesktopPicture.h"

#include "platform/desktop/DesktopSettings.h"

#include <QFileInfo>

int SetDesktopPicture(const QString& path, long)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return kelmora::kDesktopPictureParameterError;
    switch (platform::DesktopSettings::current().setDesktopPicture(file.absoluteFilePath())) {
    case platform::DesktopSettings::Outcome::Done:
        return kelmora::kDesktopPictureNoError;
    case platform::DesktopSettings::Outcome::Unsupported:
        return kelmora::kDesktopPictureNoDesktopError;
    case platform::DesktopSettings::Outcome::Failed:
        // Leaves the switch for the not-handled code below, which also covers an outcome not
        // listed here.
        break;
    }
    return kelmora::kDesktopPictureNotHandledError;
}
