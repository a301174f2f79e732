/*
 * Checks that choosing a screen saver module both stores it in the user defaults and passes it to
 * the desktop backend. Temporary defaults and a recording backend take the place of the real ones
 * for the length of the test.
 */
#include "kelmora_kit/cocoa/system/CScreenSaver.h"

#include "kelmora_kit/cocoa/files/CUserFolders.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/desktop/ScopedDesktopSettings.h"
#include "tests/kelmora_kit/TemporaryUserDefaults.h"
#include "tests/kelmora_kit/system/RecordingDesktop.h"

#include <gtest/gtest.h>

namespace {

using Host = platform::UserDefaults::Host;
using kittest::RecordingDesktop;

TEST(CScreenSaver, TheModuleIsStoredForThisHostAndHandedToTheDesktop)
{
    kittest::TemporaryUserDefaults defaults;
    RecordingDesktop desktop;
    platform::ScopedDesktopSettings scope(desktop);
    EXPECT_FALSE(CurrentScreenSaverModuleName().has_value());

    SetCurrentScreenSaverModule(QStringLiteral("Flurry"), QStringLiteral("/usr/lib/savers/Flurry.saver"));
    EXPECT_EQ(CurrentScreenSaverModuleName(), QStringLiteral("Flurry"));
    EXPECT_EQ(desktop.calls, QStringList{QStringLiteral("saver Flurry /usr/lib/savers/Flurry.saver")});
    // Written at once (the path with synchronisation), for this host only.
    auto other = defaults.otherProcess();
    const QString domain = QStringLiteral("com.apple.screensaver");
    // Read through a second view of the defaults, so a value held only in the writer's memory
    // would not be found. Name and path must be the only entries, and the domain for any host must
    // stay empty.
    EXPECT_EQ(other->valuesInDomain(domain, Host::Current),
              (QVariantMap{{QStringLiteral("moduleName"), QStringLiteral("Flurry")},
                           {QStringLiteral("modulePath"), QStringLiteral("/usr/lib/savers/Flurry.saver")}}));
    EXPECT_TRUE(other->valuesInDomain(domain, Host::Any).isEmpty());

    EXPECT_EQ(UserScreenSaverModulesPath(), *UserLibraryPath() + QStringLiteral("/Screen Savers"));
}

} // namespace
