/*
 * Stores the chosen screen saver module in this host's preferences, hands it to the desktop
 * settings, and answers questions about the stored name, the running engine and the user's module
 * folder.
 */
#include "kelmora_kit/cocoa/system/CScreenSaver.h"

#include "kelmora_kit/cocoa/files/CUserFolders.h"
#include "kelmora_kit/cocoa/system/CProcessUtils.h"
#include "kelmora_kit/cocoa/system/CThreadSafeUserDefaults.h"
#include "platform/desktop/DesktopSettings.h"
#include "platform/text/PathStrings.h"

namespace {

const QString kScreenSaverDomain = QStringLiteral("com.apple.screensaver");
const QString kModuleNameKey = QStringLiteral("moduleName");
const QString kModulePathKey = QStringLiteral("modulePath");

} // namespace

void SetCurrentScreenSaverModule(const QString& name, const QString& path)
{
    const CThreadSafeUserDefaults& defaults = CThreadSafeUserDefaults::sharedInstance();
    // The first write is not synchronised; the second synchronises the whole domain and so takes
    // both values to the file together.
    defaults.setObjectForKeyForApplicationSynchronizingHostSpecific(name, kModuleNameKey, kScreenSaverDomain, false,
                                                                    true);
    defaults.setObjectForKeyForApplicationSynchronizingHostSpecific(path, kModulePathKey, kScreenSaverDomain, true,
                                                                    true);
    platform::DesktopSettings::current().setScreenSaverModule(name, path);
}

std::optional<QString> CurrentScreenSaverModuleName()
{
    const QVariant name = CThreadSafeUserDefaults::sharedInstance().objectForKeyForApplicationSynchronizingHostSpecific(
        kModuleNameKey, kScreenSaverDomain, false, true);
    // A missing key reads as an invalid QVariant, so it gives nothing, as does a value of any type
    // but string.
    if (name.typeId() != QMetaType::QString)
        return std::nullopt;
    return name.toString();
}

bool IsScreenSaverEngineRunning()
{
    // The name must match in full, case included.
    return IsApplicationRunningWithName(QStringLiteral("ScreenSaverEngine"));
}

std::optional<QString> UserScreenSaverModulesPath()
{
    const auto library = UserLibraryPath();
    if (!library)
        return std::nullopt;
    return platform::stringByAppendingPathComponent(*library, QStringLiteral("Screen Savers"));
}
