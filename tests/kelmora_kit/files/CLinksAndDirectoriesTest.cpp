/*
 * Checks, on real entries in a temporary folder, how a symbolic link is made or redirected and how
 * a chain of directories is made. FileSystemCase owns the folder and serves two groups of tests
 * through alias names, so they share its helpers while each test still gets its own instance and
 * folder. A test prepares files, links and folders with Qt calls, runs the function under test,
 * then reads the disk again instead of relying on the returned flag alone.
 */
#include "kelmora_kit/cocoa/files/CLinksAndDirectories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileSystemCase : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path(const QString& name) const { return folder.filePath(name); }
    // Returns void because a fatal ASSERT needs a void function; a failure here leaves this
    // helper, not the calling test. The local QFile closes on return, so the bytes are on disk
    // before the next step.
    static void writeFile(const QString& path, const QByteArray& bytes = "data")
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Hidden and System widen the listing to dot-names and dangling links, so a leftover temporary
    // entry would show up. Sorting by name lets the list be compared as a whole.
    QStringList entries() const
    {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    QTemporaryDir folder;
};

using SymbolicLinks = FileSystemCase;

TEST_F(SymbolicLinks, CreatesWhenNothingIsThere)
{
    EXPECT_TRUE(EnsureSymbolicLinkAtPathPointsToPath(path("link"), QStringLiteral("/some/target")));
    EXPECT_EQ(QFileInfo(path("link")).symLinkTarget(), QStringLiteral("/some/target"));
    // The parent folder does not exist, which must give false.
    EXPECT_FALSE(EnsureSymbolicLinkAtPathPointsToPath(path("missing/link"), QStringLiteral("/t")));
}

TEST_F(SymbolicLinks, KeepsALinkThatAlreadyPointsThere)
{
    // QFile::link takes the target first and the link second, the reverse of the function under
    // test.
    ASSERT_TRUE(QFile::link(QStringLiteral("/some/target"), path("link")));
    EXPECT_TRUE(EnsureSymbolicLinkAtPathPointsToPath(path("link"), QStringLiteral("/some/target")));
    EXPECT_EQ(QFileInfo(path("link")).symLinkTarget(), QStringLiteral("/some/target"));
}

TEST_F(SymbolicLinks, ReplacesALinkElsewhereAtomicallyAndLeavesNoTemporaryEntry)
{
    writeFile(path("old-target"));
    ASSERT_TRUE(QFile::link(path("old-target"), path("link")));
    EXPECT_TRUE(EnsureSymbolicLinkAtPathPointsToPath(path("link"), path("new-target")));
    EXPECT_EQ(QFileInfo(path("link")).symLinkTarget(), path("new-target"));
    EXPECT_TRUE(QFileInfo::exists(path("old-target"))); // the old link's target is untouched
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("link"), QStringLiteral("old-target")}));

    // A dangling link is a link elsewhere too.
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling")));
    EXPECT_TRUE(EnsureSymbolicLinkAtPathPointsToPath(path("dangling"), path("old-target")));
    EXPECT_EQ(QFileInfo(path("dangling")).symLinkTarget(), path("old-target"));
}

TEST_F(SymbolicLinks, NeverReplacesFilesOrFolders)
{
    writeFile(path("file"), "keep me");
    EXPECT_FALSE(EnsureSymbolicLinkAtPathPointsToPath(path("file"), path("elsewhere")));
    QFile file(path("file"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));

    ASSERT_TRUE(QDir().mkpath(path("tree/inner")));
    writeFile(path("tree/inner/precious"));
    EXPECT_FALSE(EnsureSymbolicLinkAtPathPointsToPath(path("tree"), path("elsewhere")));
    EXPECT_TRUE(QFileInfo::exists(path("tree/inner/precious")));

    // A link to a folder is a link: replacing it leaves the folder's contents alone.
    ASSERT_TRUE(QFile::link(path("tree"), path("tree-link")));
    EXPECT_TRUE(EnsureSymbolicLinkAtPathPointsToPath(path("tree-link"), path("elsewhere")));
    EXPECT_TRUE(QFileInfo::exists(path("tree/inner/precious")));
}

using DeepCreateDirectory = FileSystemCase;

TEST_F(DeepCreateDirectory, CreatesTheWholeChain)
{
    EXPECT_TRUE(DeepCreateDirectoryAtPath(path("a/b/c")));
    EXPECT_TRUE(QFileInfo(path("a/b/c")).isDir());
    EXPECT_TRUE(DeepCreateDirectoryAtPath(path("a/b/c"))); // all there already
    // A doubled and a trailing slash add no component: this names a/b/d, of which a/b already
    // exists.
    EXPECT_TRUE(DeepCreateDirectoryAtPath(path("a//b/d/")));
    EXPECT_TRUE(QFileInfo(path("a/b/d")).isDir());
}

TEST_F(DeepCreateDirectory, FailsAtAFileAndKeepsWhatItMade)
{
    ASSERT_TRUE(DeepCreateDirectoryAtPath(path("x")));
    writeFile(path("x/file"));
    EXPECT_FALSE(DeepCreateDirectoryAtPath(path("x/file/y")));
    EXPECT_FALSE(QFileInfo::exists(path("x/file/y")));
    // A plain file as the last component is a failure too, although something exists at that path.
    EXPECT_FALSE(DeepCreateDirectoryAtPath(path("x/file")));
    EXPECT_TRUE(QFileInfo(path("x")).isDir());
}

TEST_F(DeepCreateDirectory, FollowsLinksToFolders)
{
    ASSERT_TRUE(QDir().mkpath(path("real")));
    ASSERT_TRUE(QFile::link(path("real"), path("alias")));
    EXPECT_TRUE(DeepCreateDirectoryAtPath(path("alias/sub")));
    EXPECT_TRUE(QFileInfo(path("real/sub")).isDir());
    // A null path has nothing to create and reports failure.
    EXPECT_FALSE(DeepCreateDirectoryAtPath(QString()));
}

} // namespace
