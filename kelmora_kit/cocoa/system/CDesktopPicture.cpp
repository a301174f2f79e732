#include "kelmora_kit/cocoa/system/CDesktopPicture.h"

#include "platform/desktop/DesktopSettings.h"

#include <QFileInfo>

int SetDesktopPicture(const QString& path, long)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return kDesktopPictureParameterError;
    switch (platform::DesktopSettings::current().setDesktopPicture(file.absoluteFilePath())) {
    case platform::DesktopSettings::Outcome::Done:
        return kDesktopPictureNoError;
    case platform::DesktopSettings::Outcome::Unsupported:
        return kDesktopPictureNoDesktopError;
    case platform::DesktopSettings::Outcome::Failed:
        break;
    }
    return kDesktopPictureNotHandledError;
}
