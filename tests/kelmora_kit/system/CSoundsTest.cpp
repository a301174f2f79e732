/*
 * Checks which folders are searched for sounds, how the sounds found there are listed, and where
 * the beep comes from. The folder test builds a small sound theme and redirects the system data
 * folders to it, while the user's sounds go into the writable data location. The beep test needs
 * only temporary user defaults.
 */
#include "kelmora_kit/cocoa/system/CSounds.h"

#include "tests/kelmora_kit/TemporaryUserDefaults.h"
#include "tests/platform/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points the system data folders somewhere else while it lives.
class ScopedDataDirs {
public:
    // The old value is saved before the body overwrites it, so the destructor can put it back for
    // later tests.
    explicit ScopedDataDirs(const QString& folders) : mSaved(qgetenv("XDG_DATA_DIRS"))
    {
        qputenv("XDG_DATA_DIRS", folders.toUtf8());
    }
    ~ScopedDataDirs() { qputenv("XDG_DATA_DIRS", mSaved); }

private:
    QByteArray mSaved;
};

void touch(const QString& path)
{
    testfiles::writeTestFile(path);
}

TEST(CSounds, AvailableSoundsAreSortedByNameAcrossTheSystemsAndTheUsersFolders)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString system = root.filePath(QStringLiteral("share"));
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    touch(system + QStringLiteral("/sounds/freedesktop/index.theme"));
    touch(system + QStringLiteral("/sounds/freedesktop/stereo/bell.oga"));
    touch(system + QStringLiteral("/sounds/freedesktop/stereo/Complete.oga"));
    touch(system + QStringLiteral("/sounds/freedesktop/stereo/readme.txt"));
    touch(user + QStringLiteral("/sounds/alarm.wav"));
    touch(user + QStringLiteral("/sounds/Drip.ogg"));
    ScopedDataDirs dataDirs(system);

    EXPECT_EQ(SoundDirectoryPaths(),
              (QStringList{system + QStringLiteral("/sounds"), system + QStringLiteral("/sounds/freedesktop/stereo"),
                           user + QStringLiteral("/sounds")}));
    // Sorting ignores case and folder: by character code "Complete" and "Drip" would come first.
    // The text file and the theme index are left out.
    EXPECT_EQ(AvailableSoundNames(),
              (QStringList{QStringLiteral("alarm"), QStringLiteral("bell"), QStringLiteral("Complete"),
                           QStringLiteral("Drip")}));
    EXPECT_EQ(AvailableSoundFiles().first(), user + QStringLiteral("/sounds/alarm.wav"));
    // This folder is not under root, so it has to be removed by hand.
    QDir(user + QStringLiteral("/sounds")).removeRecursively();
}

TEST(CSounds, TheBeepIsTheUsersDefault)
{
    kittest::TemporaryUserDefaults defaults;
    // Without a stored default there is neither path nor name; the name is the file name without
    // its extension.
    EXPECT_FALSE(BeepPath().has_value());
    EXPECT_FALSE(BeepName().has_value());
    defaults.store().setObject(QStringLiteral("/usr/share/sounds/freedesktop/stereo/bell.oga"),
                               QStringLiteral("com.apple.sound.beep.sound"));
    EXPECT_EQ(BeepPath(), QStringLiteral("/usr/share/sounds/freedesktop/stereo/bell.oga"));
    EXPECT_EQ(BeepName(), QStringLiteral("bell"));
}

} // namespace
