/*
 * Checks the desktop picture and screen saver functions against a backend that records requests
 * instead of changing the desktop. The picture test follows a path through validation to the
 * backend and back as a result code. The screen saver test follows a module two ways, into the
 * user defaults and to the backend. Each test installs its own recorder through a scope object, so
 * calls do not carry over between tests.
 */
#include "kelmora_kit/cocoa/files/CUserFolders.h"
#include "kelmora_kit/cocoa/system/CDesktopPicture.h"
#include "kelmora_kit/cocoa/system/CScreenSaver.h"
#include "platform/desktop/NoDesktopSettings.h"
#include "platform/desktop/ScopedDesktopSettings.h"
#include "tests/kelmora_kit/TemporaryUserDefaults.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Host = platform::UserDefaults::Host;

// Turns each request into one line of text, so a test can compare kind, arguments, order and
// number of calls in a single list comparison.
class RecordingDesktop final : public platform::DesktopSettings {
public:
    Outcome setDesktopPicture(const QString& path) override
    {
        calls.append(QStringLiteral("picture ") + path);
        return outcome;
    }
    Outcome setScreenSaverModule(const QString& name, const QString& path) override
    {
        calls.append(QStringLiteral("saver ") + name + QLatin1Char(' ') + path);
        return outcome;
    }
    QStringList calls;
    // Returned by both setters. A test changes it to play a failing desktop; the call is recorded
    // all the same.
    Outcome outcome = Outcome::Done;
};

TEST(CDesktopPicture, GoesToTheDesktopsBackendAndAMissingFileSendsNothing)
{
    RecordingDesktop desktop;
    platform::ScopedDesktopSettings scope(desktop);
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("sea side.png"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_EQ(SetDesktopPicture(folder.filePath(QStringLiteral("missing.png")), 0),
              kelmora::kDesktopPictureParameterError);
    // A folder exists but is not a file, so it is refused like a missing path or a null string.
    EXPECT_EQ(SetDesktopPicture(folder.path(), 0), kelmora::kDesktopPictureParameterError);
    EXPECT_EQ(SetDesktopPicture(QString(), 0), kelmora::kDesktopPictureParameterError);
    EXPECT_TRUE(desktop.calls.isEmpty());

    // The second argument, 7, leaves no trace in the recorded call: only the path reaches the
    // backend.
    EXPECT_EQ(SetDesktopPicture(picture, 7), kelmora::kDesktopPictureNoError);
    EXPECT_EQ(desktop.calls, QStringList{QStringLiteral("picture ") + picture});
    desktop.outcome = platform::DesktopSettings::Outcome::Failed;
    EXPECT_EQ(SetDesktopPicture(picture, 0), kelmora::kDesktopPictureNotHandledError);

    platform::NoDesktopSettings none;
    platform::ScopedDesktopSettings noDesktop(none);
    EXPECT_EQ(SetDesktopPicture(picture, 0), kelmora::kDesktopPictureNoDesktopError);
}

TEST(CScreenSaver, TheModuleIsStoredForThisHostAndHandedToTheDesktop)
{
    kittest::TemporaryUserDefaults defaults;
    RecordingDesktop desktop;
    platform::ScopedDesktopSettings scope(desktop);
    // The temporary defaults start without a module, so the name found below can only come from
    // the setter.
    EXPECT_FALSE(CurrentScreenSaverModuleName().has_value());

    SetCurrentScreenSaverModule(QStringLiteral("Flurry"), QStringLiteral("/usr/lib/savers/Flurry.saver"));
    EXPECT_EQ(CurrentScreenSaverModuleName(), QStringLiteral("Flurry"));
    EXPECT_EQ(desktop.calls, QStringList{QStringLiteral("saver Flurry /usr/lib/savers/Flurry.saver")});
    // Written at once (the path with synchronisation), for this host only.
    auto other = defaults.otherProcess();
    const QString domain = QStringLiteral("com.apple.screensaver");
    // Comparing the whole map also proves that no further key was written to the domain.
    EXPECT_EQ(other->valuesInDomain(domain, Host::Current),
              (QVariantMap{{QStringLiteral("moduleName"), QStringLiteral("Flurry")},
                           {QStringLiteral("modulePath"), QStringLiteral("/usr/lib/savers/Flurry.saver")}}));
    EXPECT_TRUE(other->valuesInDomain(domain, Host::Any).isEmpty());

    EXPECT_EQ(UserScreenSaverModulesPath(), *UserLibraryPath() + QStringLiteral("/Screen Savers"));
}

} // namespace
