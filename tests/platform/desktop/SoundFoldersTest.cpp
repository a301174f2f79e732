/*
 * Builds a small tree of data folders on disk and compares the sound folders found in it, order
 * included, with the expected list.
 */
#include "platform/desktop/SoundFolders.h"

#include "tests/platform/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testfiles::writeTestFile;

TEST(SoundFolders, SoundsAndThemeFoldersInTheOrderOfTheDataFolders)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString system = root.filePath(QStringLiteral("usr/share"));
    const QString user = root.filePath(QStringLiteral("home/.local/share"));
    // Names in Directories are trimmed, so " 5.1 " finds the folder "5.1". The relative path
    // upwards and the absolute path must add nothing.
    writeTestFile(
        system + QStringLiteral("/sounds/freedesktop/index.theme"),
        "[Sound Theme]\nName=Default\nDirectories=stereo, 5.1 ,../escape,/abs\n\n[stereo]\nOutputProfile=stereo\n");
    QDir().mkpath(system + QStringLiteral("/sounds/freedesktop/stereo"));
    QDir().mkpath(system + QStringLiteral("/sounds/freedesktop/5.1"));
    writeTestFile(system + QStringLiteral("/sounds/Alpha/index.theme"),
                  "[Sound Theme]\nName=Alpha\n"); // "stereo" by default
    QDir().mkpath(system + QStringLiteral("/sounds/Alpha/stereo"));
    // Without an index.theme this is no theme, so its stereo folder is not listed.
    QDir().mkpath(system + QStringLiteral("/sounds/not-a-theme/stereo"));
    QDir().mkpath(user + QStringLiteral("/sounds"));

    // The missing folder is skipped and the repeated one counts once, at its first place. Themes
    // come in alphabetical order, but "stereo" stays before "5.1" as the index lists them.
    const QStringList folders =
        platform::freedesktopSoundFolders({system, root.filePath(QStringLiteral("missing")), user, system});
    EXPECT_EQ(folders,
              (QStringList{system + QStringLiteral("/sounds"), system + QStringLiteral("/sounds/Alpha/stereo"),
                           system + QStringLiteral("/sounds/freedesktop/stereo"),
                           system + QStringLiteral("/sounds/freedesktop/5.1"), user + QStringLiteral("/sounds")}));
}

} // namespace
