/*
 * Builds a tree of data folders in a temporary directory and checks which sound folders are found
 * in it and in what order. The tree mixes valid themes with entries that must be left out.
 */
#include "platform/desktop/SoundFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes = {})
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(SoundFolders, SoundsAndThemeFoldersInTheOrderOfTheDataFolders)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString system = root.filePath(QStringLiteral("usr/share"));
    const QString user = root.filePath(QStringLiteral("home/.local/share"));
    // The spaces around 5.1 must be trimmed, while the parent path and the absolute path must not
    // show up in the result.
    writeFile(system + QStringLiteral("/sounds/freedesktop/index.theme"),
              "[Sound Theme]\nName=Default\nDirectories=stereo, 5.1 ,../escape,/abs\n\n[stereo]\nOutputProfile=stereo\n");
    QDir().mkpath(system + QStringLiteral("/sounds/freedesktop/stereo"));
    QDir().mkpath(system + QStringLiteral("/sounds/freedesktop/5.1"));
    writeFile(system + QStringLiteral("/sounds/Alpha/index.theme"), "[Sound Theme]\nName=Alpha\n"); // "stereo" by default
    QDir().mkpath(system + QStringLiteral("/sounds/Alpha/stereo"));
    // Has a "stereo" folder but no index.theme, so it must not be listed.
    QDir().mkpath(system + QStringLiteral("/sounds/not-a-theme/stereo"));
    QDir().mkpath(user + QStringLiteral("/sounds"));

    const QStringList folders = platform::freedesktopSoundFolders(
        {system, root.filePath(QStringLiteral("missing")), user, system});
    // The repeated system folder counts once and the missing one adds nothing. Themes come by
    // name, but "stereo" precedes "5.1" as in the Directories line.
    EXPECT_EQ(folders, (QStringList{system + QStringLiteral("/sounds"), system + QStringLiteral("/sounds/Alpha/stereo"),
                                    system + QStringLiteral("/sounds/freedesktop/stereo"),
                                    system + QStringLiteral("/sounds/freedesktop/5.1"), user + QStringLiteral("/sounds")}));
}

} // namespace
