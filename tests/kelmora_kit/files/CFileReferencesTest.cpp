#include "kelmora_kit/cocoa/files/CFileReferences.h"

#include "kelmora_kit/cocoa/files/CUserFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileReferences : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        root = QDir(folder.path()).canonicalPath();
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/sub")));
        file = root + QStringLiteral("/sub/file.txt");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir folder;
    QString root, file;
};

TEST_F(FileReferences, RefFollowsARenameInItsFolder)
{
    platform::FSRef ref;
    ASSERT_TRUE(FSRefFromPath(file, ref));
    EXPECT_EQ(PathFromFSRef(ref), file);

    ASSERT_TRUE(QFile::rename(file, root + QStringLiteral("/sub/renamed.txt")));
    EXPECT_EQ(PathFromFSRef(ref), root + QStringLiteral("/sub/renamed.txt"));

    ASSERT_TRUE(QFile::remove(root + QStringLiteral("/sub/renamed.txt")));
    EXPECT_FALSE(PathFromFSRef(ref));
}

TEST_F(FileReferences, RefOfNothingFails)
{
    platform::FSRef ref;
    EXPECT_FALSE(FSRefFromPath(root + QStringLiteral("/missing"), ref));
    EXPECT_FALSE(FSRefFromPath(QString(), ref));
    EXPECT_FALSE(PathFromFSRef(platform::FSRef{}));
}

TEST_F(FileReferences, SpecsNameFilesInFolders)
{
    platform::FSSpec spec;
    ASSERT_TRUE(FSSpecFromPath(file, spec));
    EXPECT_EQ(spec.folderPath, root + QStringLiteral("/sub"));
    EXPECT_EQ(spec.name, QStringLiteral("file.txt"));
    EXPECT_EQ(PathFromFSSpec(spec), file);

    platform::FSRef ref;
    ASSERT_TRUE(FSRefFromFSSpec(spec, ref));
    EXPECT_EQ(ref.path, file);
    platform::FSSpec again;
    ASSERT_TRUE(FSSpecFromFSRef(ref, again));
    EXPECT_EQ(again.name, spec.name);

    // The folder renamed in place is still found.
    ASSERT_TRUE(QDir(root).rename(QStringLiteral("sub"), QStringLiteral("moved")));
    EXPECT_EQ(PathFromFSSpec(spec), root + QStringLiteral("/moved/file.txt"));

    platform::FSSpec escaping = spec;
    escaping.name = QStringLiteral("../sub");
    EXPECT_FALSE(PathFromFSSpec(escaping));
    EXPECT_FALSE(FSSpecFromPath(root + QStringLiteral("/missing"), spec));
}

TEST_F(FileReferences, CreationDate)
{
    const auto created = FileCreationDate(file);
    if (created) { // file systems without birth times answer nothing
        EXPECT_EQ(created->timeSpec(), Qt::UTC);
        EXPECT_LE(std::abs(created->secsTo(QDateTime::currentDateTimeUtc())), 60);
    }
    EXPECT_FALSE(FileCreationDate(root + QStringLiteral("/missing")));
}

TEST(CUserFolders, FreedesktopLocations)
{
    const QString home = QDir::homePath();
    EXPECT_EQ(UserLibraryPath(), qEnvironmentVariable("XDG_DATA_HOME"));
    EXPECT_EQ(UserApplicationSupportPath(), qEnvironmentVariable("XDG_DATA_HOME"));
    EXPECT_EQ(UserPreferencesPath(), qEnvironmentVariable("XDG_CONFIG_HOME"));
    EXPECT_TRUE(UserLibraryPath()->startsWith(home));
}

} // namespace
